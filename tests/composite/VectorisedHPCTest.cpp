// The HPC layer's vectorised correction and inversion against its scalar forms: for corrections
// whose first guess holds, whose inversion needs the root search, whose root lies beyond the first
// search interval, and whose inversion fails for part of the values (H folds back), on SSE2 and on
// AVX2, realistic and hostile inputs (NaNs, infinities, huge and subnormal values, random bit
// patterns) convert to exactly the bits of the scalar conversion one value at a time; a failed
// element holds 0 (its input in place), and the call raises the collected error exactly when an
// element failed. The index range and the int list likewise, against the scalar int form.
//
// The layer sits on an identity transformator (raw = index = mass), so MassToRaw shows H and
// RawToMass its inverse, each through the layer's array forms.
#include <gtest/gtest.h>

#include <omp.h>

#include <climits>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Transformation/CalibrationTransformatorHPCImpl.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreation.h"
#include "support/AffineTransformator.h"
#include "support/FakeHPCPolynomial.h"
#include "support/VectorisedInputs.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using QelTest::AffineTransformator;
using QelTest::ExpectEveryBitOnBothInstructionSets;
using QelTest::FakeHPCPolynomial;
using QelTest::HostileInputs;

namespace {

constexpr std::size_t kInputs = 250000;

struct Correction {
    const char* name;
    std::vector<double> coefficients;
    double minMass, maxMass;
    double searchWidth;
    bool use;
    double low, high; // where the realistic inputs lie
};

const Correction kCorrections[] = {
    // |p' p| far below 1e-5: the first guess holds inside the range.
    {"weak", {0.01, 1e-5}, 100.0, 3000.0, 1.0, true, 0.0, 4000.0},
    // p(1000) = 2.4, p'(1000) = 1.8e-3: every value inside the range needs the root search.
    {"strong", {0.5, 2e-3, -1e-7}, 100.0, 3000.0, 1.0, true, 0.0, 4000.0},
    {"strong, wide search", {0.5, 2e-3, -1e-7}, 100.0, 3000.0, 50.0, true, 0.0, 4000.0},
    // Corrections of about -1 to -5 m/z: the root lies beyond the first interval (half-width 1)
    // and is found by the second search on the magnitudes of the end corrections.
    {"negative", {-0.8, -1.5e-3}, 100.0, 3000.0, 1.0, true, 0.0, 4000.0},
    // p(m) = 1 + 0.04 m (100 - m) on [0, 100]: H folds back above m = 62.5 and its roots lie far
    // from the values, beyond the search half-width 2 (twice the end corrections of 1), for values
    // from about 2.5 on: those fail.
    {"folding", {1.0, 4.0, -0.04}, 0.0, 100.0, 1.0, true, -50.0, 4.0},
    {"switched off", {0.5, 2e-3, -1e-7}, 100.0, 3000.0, 1.0, false, 0.0, 4000.0},
    // A degree above those evaluated in one pass.
    {"degree five",
     {0.1, 1e-3, 1e-7, -1e-10, 1e-14, -1e-18},
     100.0,
     3000.0,
     1.0,
     true,
     0.0,
     4000.0},
};

CVUKPtr<ICalibrationTransformatorHPC> MakeLayer(const Correction& c) {
    auto identity = AffineTransformator::Make();
    // Its one failing raw value would be among the hostile inputs; no value equals NaN.
    CVUKDynPtr<AffineTransformator>(identity)->failingRaw_ =
        std::numeric_limits<double>::quiet_NaN();
    auto layer = CreateComponentWithArgs<ICalibrationTransformatorHPC>(
        GetCalibrationTransformatorHPCGuid(), identity,
        FakeHPCPolynomial::Make(c.coefficients, c.minMass, c.maxMass));
    layer->SetSearchWidth(c.searchWidth);
    layer->SetUse(c.use);
    return layer;
}

/// One conversion of the layer in its scalar and array forms.
struct Conversion {
    const char* name;
    std::function<double(ICalibrationTransformatorHPC&, double)> scalar;
    std::function<void(ICalibrationTransformatorHPC&, const std::vector<double>&,
                       std::vector<double>&)>
        into;
    std::function<void(ICalibrationTransformatorHPC&, std::vector<double>&)> inPlace; // or empty
};

ICalibrationTransformator& Transformator(ICalibrationTransformatorHPC& layer) {
    return layer;
}

const Conversion kConversions[] = {
    {"ApplyHPC",
     [](ICalibrationTransformatorHPC& t, double x) { return t.ApplyHPC(x); },
     [](ICalibrationTransformatorHPC& t, const std::vector<double>& in, std::vector<double>& out) {
         t.ApplyHPC(in, out);
     },
     {}},
    {"InvertHPC",
     [](ICalibrationTransformatorHPC& t, double x) { return t.InvertHPC(x); },
     [](ICalibrationTransformatorHPC& t, const std::vector<double>& in, std::vector<double>& out) {
         t.InvertHPC(in, out);
     },
     {}},
    {"MassToIndex",
     [](ICalibrationTransformatorHPC& t, double x) { return Transformator(t).MassToIndex(x); },
     [](ICalibrationTransformatorHPC& t, const std::vector<double>& in, std::vector<double>& out) {
         Transformator(t).MassToIndex(in, out);
     },
     [](ICalibrationTransformatorHPC& t, std::vector<double>& v) {
         Transformator(t).MassToIndex(v);
     }},
    {"IndexToMass",
     [](ICalibrationTransformatorHPC& t, double x) { return Transformator(t).IndexToMass(x); },
     [](ICalibrationTransformatorHPC& t, const std::vector<double>& in, std::vector<double>& out) {
         Transformator(t).IndexToMass(in, out);
     },
     [](ICalibrationTransformatorHPC& t, std::vector<double>& v) {
         Transformator(t).IndexToMass(v);
     }},
};

/// The scalar result for x, or for a failing element 0 (in place what the decoratee made of it:
/// only inversions fail, after the decoratee's IndexToMass); counts failures.
double Expected(const Conversion& conversion, ICalibrationTransformatorHPC& t, double x,
                bool inPlace, std::size_t& failures) {
    try {
        return conversion.scalar(t, x);
    } catch (const std::logic_error&) {
        ++failures;
        return inPlace ? t.GetDecoratee()->IndexToMass(x) : 0.0;
    }
}

class VectorisedHPC : public QelTest::InstructionSets, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Corrections, VectorisedHPC,
                         ::testing::Range(0, static_cast<int>(std::size(kCorrections))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = kCorrections[info.param].name;
                             for (char& ch : name)
                                 if (ch == ' ' || ch == ',')
                                     ch = '_';
                             return name;
                         });

TEST_P(VectorisedHPC, ArrayFormsEqualTheScalarFormsInEveryBit) {
    const Correction& c = kCorrections[GetParam()];
    auto layer = MakeLayer(c);
    ASSERT_TRUE(layer);
    std::uint64_t seed = 7 + 16 * static_cast<std::uint64_t>(GetParam());
    for (const Conversion& conversion : kConversions) {
        const std::vector<double> inputs = HostileInputs(c.low, c.high, seed++, kInputs);
        for (bool inPlace : {false, true}) {
            if (inPlace && !conversion.inPlace)
                continue;
            std::size_t failures = 0;
            std::vector<double> expected(kInputs);
            for (std::size_t k = 0; k < kInputs; ++k)
                expected[k] = Expected(conversion, *layer, inputs[k], inPlace, failures);
            ExpectEveryBitOnBothInstructionSets(
                inputs, expected, failures, inPlace,
                [&](std::vector<double>& result) {
                    if (inPlace)
                        conversion.inPlace(*layer, result);
                    else
                        conversion.into(*layer, inputs, result);
                },
                std::string(c.name) + " " + conversion.name);
        }
    }
}

TEST_P(VectorisedHPC, WholeNumberFormsEqualTheScalarFormInEveryBit) {
    // The index range and the int list against the scalar int form: realistic indices across
    // zero, and both ends of the int range; a failed element holds 0 and the call raises the
    // collected error.
    const Correction& c = kCorrections[GetParam()];
    auto layer = MakeLayer(c);
    ICalibrationTransformator& t = *layer;
    const int first = static_cast<int>(c.low) - 300;
    const int last = static_cast<int>(c.high) + 300;
    std::vector<int> list;
    for (int i = first; i <= last; i += 3)
        list.push_back(i);
    for (int i : {INT_MIN, INT_MIN + 1, -1, 0, INT_MAX - 1, INT_MAX})
        list.push_back(i);
    std::size_t failures = 0;
    const auto expected = [&](int i) {
        try {
            return t.IndexToMass(i);
        } catch (const std::logic_error&) {
            ++failures;
            return 0.0;
        }
    };
    std::vector<double> rangeExpected, listExpected;
    for (int i = first; i <= last; ++i)
        rangeExpected.push_back(expected(i));
    const std::size_t rangeFailures = failures;
    for (int i : list)
        listExpected.push_back(expected(i));
    const std::size_t listFailures = failures - rangeFailures;
    for (InstructionSet set : kBoth) {
        UseInstructionSet(set);
        std::vector<double> range(3, 7.0), fromList(3, 7.0);
        EXPECT_EQ(QelTest::RaisesCollected([&] { t.IndexToMass(first, last, range); }),
                  rangeFailures > 0)
            << c.name << " " << Name(set);
        EXPECT_EQ(QelTest::RaisesCollected([&] { t.IndexToMass(list, fromList); }),
                  listFailures > 0)
            << c.name << " " << Name(set);
        EXPECT_EQ(QelTest::FirstDifference(range, rangeExpected), -1) << c.name << " " << Name(set);
        EXPECT_EQ(QelTest::FirstDifference(fromList, listExpected), -1)
            << c.name << " " << Name(set);
    }
}

TEST_F(VectorisedHPC, InsideAParallelRegionTheFirstFailureStopsWithItsOwnError) {
    // In place, the blocks before the failure keep the vector results (the scalar bits), the
    // failed element and those after it their inputs.
    auto layer = MakeLayer(kCorrections[4]); // folding: 50 has no root near it
    ICalibrationTransformator& t = *layer;
    for (InstructionSet set : kBoth) {
        UseInstructionSet(set);
        std::vector<double> values[2];
        std::string errors[2];
#pragma omp parallel num_threads(2)
        {
            const int me = omp_get_thread_num();
            values[me].assign(700, 0.0);
            for (std::size_t k = 0; k < values[me].size(); ++k)
                values[me][k] = -1.0 + 0.004 * static_cast<double>(k);
            values[me][300] = 50.0;
            try {
                t.RawToMass(values[me]);
            } catch (const std::logic_error& e) {
                errors[me] = e.what();
            }
        }
        for (int me = 0; me < 2; ++me) {
            EXPECT_EQ(errors[me], "hpc polynomial could not be inverted in a unique way")
                << Name(set);
            for (std::size_t k : {0u, 1u, 255u, 256u, 299u})
                EXPECT_EQ(QelTest::Bits(values[me][k]),
                          QelTest::Bits(layer->InvertHPC(-1.0 + 0.004 * static_cast<double>(k))))
                    << Name(set) << " " << k;
            EXPECT_EQ(values[me][300], 50.0);
            EXPECT_EQ(values[me][301], -1.0 + 0.004 * 301.0);
            EXPECT_EQ(values[me][699], -1.0 + 0.004 * 699.0);
        }
    }
}

} // namespace
