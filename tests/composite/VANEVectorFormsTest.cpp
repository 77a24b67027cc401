// The VANE layers' vector forms against their scalar conversions: for each layer (with and without
// range extension, the VANE2 layer in both calibration modes), each array form and in place, on
// SSE2 and on AVX2, inputs (realistic values, values whose roots lie beyond the search range or
// outside the bracket, zeros of both signs, NaNs, infinities, huge and subnormal values, random bit
// patterns) convert to exactly the bits of the scalar conversion one value at a time, as do index
// ranges and int lists (across zero and at the ends of the int range), which also fail as the
// element loop fails; and the VANE2 width scan finds the same width on every instruction set and
// team.
//
// Fixtures over an identity transformator (raw = index):
//   VANE2: rawFunction(s) = 10 s + 0.01 s^2 on [0, 100], massFunction(m) = 1.01 m on [0, 1e4],
//          offset 1000; without extension the search range is rawFunction(999 - 1000 ..
//          1999 - 1000 + 1) = [-10, 10011]... (continued linearly below 0);
//   VANE3: F(u) = 10 + 2 u + 0.003 u^2 on [0, 100], offset 1000;
//   VANE1: F(t) = 2 sqrt(t) on [0, 10000], offset 100 (no lanes: the scalar law throughout).
#include <gtest/gtest.h>
#include <omp.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Transformation/CalibrationTransformatorVANE2Impl.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "Transformation/Utilities/Transformations/VectorBlocks.h"
#include "registry/TypedCreationHelpers.h"
#include "support/AffineTransformator.h"
#include "support/VectorisedInputs.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using QelTest::AffineTransformator;

namespace {

constexpr std::size_t kInputs = 60000;

CVUKPtr<ICalibrationTransformatorVANE> VANE2(bool extend, int mode) {
    auto p = CreateCalibrationPolynomialVANE2();
    auto collection = CreateObjectCollection();
    collection->Add(
        CVUKPtr<IObject>(CreateCalibrationPolynomialSimple({0.0, 10.0, 0.01}, 100.0, 0.0, 100.0)));
    p->SetPolynomialCollection(collection);
    p->SetValue0(100.0);
    p->SetIntValue0(3);
    p->SetPolynomial0(CreateCalibrationPolynomialSimple({0.0, 1.01}, 100.0, 0.0, 1e4));
    p->SetOffset(1000.0);
    p->SetExtendRange(_Bool(extend));
    p->SetFirstIndex(1000);
    p->SetLastIndex(2000);
    auto layer = CreateCalibrationTransformatorVANE2(p, AffineTransformator::Make());
    layer->SetCalibMode(mode);
    return layer;
}

CVUKPtr<ICalibrationTransformatorVANE> VANE3(bool extend) {
    auto p = CreateCalibrationPolynomialVANE3();
    p->SetParameter1(0.0);
    p->SetParameter2(100.0);
    p->SetCoefficients({10.0, 2.0, 0.003});
    p->SetOffset(1000.0);
    p->SetFirstIndex(1010);
    p->SetLastIndex(1250);
    p->SetExtendRange(_Bool(extend));
    return CreateComponentWithArgs<ICalibrationTransformatorVANE>(
        GetCalibrationTransformatorVANE3Guid(), p, AffineTransformator::Make());
}

CVUKPtr<ICalibrationTransformatorVANE> VANE1(bool extend) {
    auto p = CreateCalibrationPolynomialVANE1();
    p->SetPolynomialCoefficients({0.0, 2.0});
    p->SetValue0(1.0);
    p->SetParameter0(1.0);
    p->SetValue1(0.0);
    p->SetValue2(10000.0);
    p->SetOffset(100.0);
    p->SetFirstIndex(104);
    p->SetLastIndex(5000);
    p->SetExtendRange(_Bool(extend));
    return CreateCalibrationTransformatorVANE1(p, AffineTransformator::Make());
}

struct Layer {
    const char* name;
    std::function<CVUKPtr<ICalibrationTransformatorVANE>()> make;
    double rawLow, rawHigh;   // realistic raws (and indices)
    double massLow, massHigh; // realistic masses
};

const Layer kLayers[] = {
    {"VANE2 extending", [] { return VANE2(true, 0); }, 990.0, 4000.0, 0.0, 3e4},
    {"VANE2 extending, mode 2", [] { return VANE2(true, 2); }, 990.0, 4000.0, 0.0, 3e4},
    {"VANE2", [] { return VANE2(false, 0); }, 990.0, 4000.0, 0.0, 3e4},
    {"VANE3 extending", [] { return VANE3(true); }, 1000.0, 1600.0, 0.0, 4e4},
    {"VANE3", [] { return VANE3(false); }, 1000.0, 1600.0, 0.0, 4e4},
    {"VANE1 extending", [] { return VANE1(true); }, 90.0, 12000.0, 0.0, 250.0},
};

std::vector<double> Inputs(double low, double high, std::uint64_t seed) {
    return QelTest::HostileInputs(low, high, seed, kInputs);
}

struct Conversion {
    const char* name;
    bool fromMass;
    std::function<double(ICalibrationTransformator&, double)> scalar;
    std::function<void(ICalibrationTransformator&, const std::vector<double>&,
                       std::vector<double>&)>
        into;
};

const Conversion kConversions[] = {
    {"RawToMass", false, [](ICalibrationTransformator& t, double x) { return t.RawToMass(x); },
     [](ICalibrationTransformator& t, const std::vector<double>& in, std::vector<double>& out) {
         t.RawToMass(in, out);
     }},
    {"RawToMass in place", false,
     [](ICalibrationTransformator& t, double x) { return t.RawToMass(x); },
     [](ICalibrationTransformator& t, const std::vector<double>& in, std::vector<double>& out) {
         out = in;
         t.RawToMass(out);
     }},
    {"IndexToMass", false, [](ICalibrationTransformator& t, double x) { return t.IndexToMass(x); },
     [](ICalibrationTransformator& t, const std::vector<double>& in, std::vector<double>& out) {
         t.IndexToMass(in, out);
     }},
    {"MassToRaw", true, [](ICalibrationTransformator& t, double x) { return t.MassToRaw(x); },
     [](ICalibrationTransformator& t, const std::vector<double>& in, std::vector<double>& out) {
         t.MassToRaw(in, out);
     }},
    {"MassToRaw in place", true,
     [](ICalibrationTransformator& t, double x) { return t.MassToRaw(x); },
     [](ICalibrationTransformator& t, const std::vector<double>& in, std::vector<double>& out) {
         out = in;
         t.MassToRaw(out);
     }},
    {"MassToIndex", true, [](ICalibrationTransformator& t, double x) { return t.MassToIndex(x); },
     [](ICalibrationTransformator& t, const std::vector<double>& in, std::vector<double>& out) {
         t.MassToIndex(in, out);
     }},
};

class VANEVectorForms : public ::testing::TestWithParam<std::size_t> {
protected:
    void TearDown() override { UseInstructionSet(InstructionSet::kAVX2); }
};

TEST_P(VANEVectorForms, EqualTheScalarConversionInEveryBit) {
    const Layer& l = kLayers[GetParam()];
    auto layer = l.make();
    ASSERT_TRUE(layer) << l.name;
    std::uint64_t seed = 1 + 16 * static_cast<std::uint64_t>(GetParam());
    for (const Conversion& c : kConversions) {
        const std::vector<double> inputs = c.fromMass ? Inputs(l.massLow, l.massHigh, seed++)
                                                      : Inputs(l.rawLow, l.rawHigh, seed++);
        std::vector<double> expected(inputs.size());
        for (std::size_t k = 0; k < inputs.size(); ++k)
            expected[k] = c.scalar(*layer, inputs[k]);
        for (InstructionSet set : {InstructionSet::kSSE2, InstructionSet::kAVX2}) {
            UseInstructionSet(set);
            // Every length up to a few blocks, so that partly filled lane groups and blocks occur.
            for (std::size_t n : {std::size_t{1}, std::size_t{7}, std::size_t{100},
                                  std::size_t{261}, inputs.size()}) {
                const std::vector<double> in(inputs.begin(), inputs.begin() + n);
                std::vector<double> out;
                c.into(*layer, in, out);
                ASSERT_EQ(out.size(), n);
                std::size_t differing = 0;
                std::size_t first = n;
                for (std::size_t k = 0; k < n; ++k)
                    if (std::bit_cast<std::uint64_t>(out[k]) !=
                        std::bit_cast<std::uint64_t>(expected[k])) {
                        ++differing;
                        first = std::min(first, k);
                    }
                EXPECT_EQ(differing, 0u)
                    << l.name << " " << c.name << " n=" << n
                    << (set == InstructionSet::kAVX2 ? " AVX2" : " SSE2") << ": input "
                    << (first < n ? in[first] : 0.0) << " gives " << (first < n ? out[first] : 0.0)
                    << ", scalar " << (first < n ? expected[first] : 0.0);
            }
        }
    }
}

TEST_P(VANEVectorForms, WholeNumberFormsEqualTheScalarConversionInEveryBit) {
    // The index range (each index rounded as the scalar int form rounds it: -3 converts -2) and
    // the int list (converted as the real index, as the decoratee's list form takes it), with
    // ranges on both sides of the range form's threshold of 8, at both ends of the int range and
    // across zero; and a decoratee failing on one index: the collected error with that slot 0
    // from 8 indices on, the decoratee's own error and the output ending before it below.
    const Layer& l = kLayers[GetParam()];
    auto layer = l.make();
    ASSERT_TRUE(layer) << l.name;
    auto& decoratee = dynamic_cast<AffineTransformator&>(*layer->GetDecoratee());
    const int low = static_cast<int>(l.rawLow);
    struct Range {
        int first, last;
    };
    const Range ranges[] = {
        {low, low + 6},           {low, low + 7},           {-50, 49},
        {low - 300, low + 60000}, {INT_MAX - 260, INT_MAX}, {INT_MIN, INT_MIN + 260}};
    std::vector<int> list;
    for (const Range& r : ranges)
        for (std::int64_t i = r.first; i <= r.last; i += 3)
            list.push_back(static_cast<int>(i));
    std::vector<double> listExpected;
    for (int i : list)
        listExpected.push_back(layer->IndexToMass(static_cast<double>(i)));
    const auto rangeExpected = [&](const Range& r) {
        std::vector<double> expected;
        for (std::int64_t i = r.first; i <= r.last; ++i)
            expected.push_back(layer->IndexToMass(static_cast<int>(i)));
        return expected;
    };
    for (InstructionSet set : {InstructionSet::kSSE2, InstructionSet::kAVX2}) {
        UseInstructionSet(set);
        const char* name = set == InstructionSet::kAVX2 ? " AVX2" : " SSE2";
        for (const Range& r : ranges) {
            std::vector<double> masses(3, 7.0);
            layer->IndexToMass(r.first, r.last, masses);
            EXPECT_EQ(QelTest::FirstDifference(masses, rangeExpected(r)), -1)
                << l.name << " range from " << r.first << name;
        }
        std::vector<double> masses(3, 7.0);
        layer->IndexToMass(list, masses);
        EXPECT_EQ(QelTest::FirstDifference(masses, listExpected), -1) << l.name << name;

        for (const Range& r : {ranges[0], ranges[1], ranges[3]}) {
            // The index of slot 3 as the range form rounds it (a negative one moves up by one).
            const int failing = r.first + 3 < 0 ? r.first + 4 : r.first + 3;
            std::vector<double> expected = rangeExpected(r);
            const bool serial = r.last - r.first + 1 < 8;
            if (serial)
                expected.resize(3);
            else
                expected[3] = 0.0;
            decoratee.failingIndex_ = failing;
            try {
                layer->IndexToMass(r.first, r.last, masses);
                ADD_FAILURE() << l.name << " raised nothing" << name;
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), serial ? "fake failure"
                                              : "a transformation failed, most likely due to bad "
                                                "calibration constants")
                    << l.name << name;
            }
            decoratee.failingIndex_ = std::numeric_limits<double>::quiet_NaN();
            EXPECT_EQ(QelTest::FirstDifference(masses, expected), -1)
                << l.name << " failing range from " << r.first << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, VANEVectorForms, ::testing::Range<std::size_t>(0, 6));

} // namespace

namespace {

TEST(VANE2WidthScan, SameOnEveryInstructionSetAndTeam) {
    // massFunction(m) = 1.01 m - 2e-6 m^2 + 3e-11 m^3 over a range sampled evenly (1e5 samples of
    // [0, 1e8 + 10]): the largest deviation from the identity, as a plain loop over the samples
    // finds it.
    auto p = CreateCalibrationPolynomialVANE2();
    auto collection = CreateObjectCollection();
    collection->Add(
        CVUKPtr<IObject>(CreateCalibrationPolynomialSimple({0.0, 10.0}, 100.0, 0.0, 1e4)));
    p->SetPolynomialCollection(collection);
    p->SetValue0(100.0);
    p->SetIntValue0(3);
    const std::vector<double> coefficients{0.0, 1.01, -2e-6, 3e-11};
    p->SetPolynomial0(CreateCalibrationPolynomialSimple(coefficients, 100.0, 0.0, 5e7));
    p->SetExtendRange(_Bool(true));
    const VELN::HRV::RealPowerPolynomial g({0.0, 5e7}, coefficients, 0.0, 1.0);
    const double start = 0.0;
    const double end = 1e8 + 10.0;
    const double step = (end - start) / 1e5;
    double expected = 0.0;
    for (std::int64_t i = 0; i < 100001; ++i) {
        const double x = start + step * static_cast<double>(i);
        if (!(x < end))
            break;
        const double d = std::fabs(g.Value(x) - x);
        if (d > expected)
            expected = d;
    }
    ASSERT_GT(expected, 0.0);
    const int threads = omp_get_max_threads();
    for (InstructionSet set : {InstructionSet::kSSE2, InstructionSet::kAVX2}) {
        UseInstructionSet(set);
        for (int team : {1, threads}) {
            omp_set_num_threads(team);
            auto layer = CreateCalibrationTransformatorVANE2(p, AffineTransformator::Make());
            EXPECT_EQ(dynamic_cast<CalibrationTransformatorVANE2&>(*layer).GetMassSearchWidth(),
                      4.0 * expected)
                << team;
        }
    }
    omp_set_num_threads(threads);
    UseInstructionSet(InstructionSet::kAVX2);
}

} // namespace
