// The vectorised array loops against the scalar laws: for every law (TOF, TOF2, Linear, Tessara,
// FTMS), conversion and array form, on SSE2 and on AVX2, a million inputs (random bit patterns,
// realistic values, zeros of both signs, NaNs, infinities, huge and subnormal values, inputs that
// make the law fail) convert to exactly the bits of the scalar conversion one value at a time; a
// failed element holds 0 (its input in place), and the call raises the collected error exactly when
// an element failed.
#include "EngineFixtures.h"
#include "FTMSFixtures.h"
#include "PlainFamilyFixtures.h"
#include "support/VectorisedInputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using namespace EngineTest;
using QelTest::ExpectEveryBitOnBothInstructionSets;
using QelTest::FirstDifference;
using QelTest::HostileInputs;
using QelTest::InstructionSets;
using QelTest::RaisesCollected;

constexpr std::size_t kInputs = 1000000;

/// Realistic values in [low, high] and hostile ones. Raising an error is slow, so only some
/// thousand elements fail.
std::vector<double> Inputs(double low, double high, std::uint64_t seed) {
    return HostileInputs(low, high, seed, kInputs);
}

/// Whole indices: random over the int range with its ends, and in [low, high].
std::vector<int> WholeInputs(int low, int high, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> near(low, high);
    std::vector<int> inputs(kInputs);
    for (int& i : inputs) {
        const std::uint64_t pick = random() % 64;
        if (pick == 0)
            i = static_cast<int>(static_cast<std::uint32_t>(random()));
        else if (pick == 1)
            i = random() % 2 ? INT_MAX : INT_MIN;
        else
            i = near(random);
    }
    return inputs;
}

/// One conversion of the transformator interface in its scalar and array forms.
struct Conversion {
    const char* name;
    bool fromIndex;
    std::function<double(ICalibrationTransformator&, double)> scalar;
    std::function<void(ICalibrationTransformator&, const std::vector<double>&,
                       std::vector<double>&)>
        into;
    std::function<void(ICalibrationTransformator&, std::vector<double>&)> inPlace;
};

#define QEL_CONVERSION(NAME, FROM_INDEX)                                                                 \
    Conversion {                                                                                         \
#NAME, FROM_INDEX, [](ICalibrationTransformator& t, double x) { return t.NAME(x); },                   \
            [](ICalibrationTransformator& t, const std::vector<double>& in,                        \
               std::vector<double>& out) { t.NAME(in, out); },                                     \
            [](ICalibrationTransformator& t, std::vector<double>& values) { t.NAME(values); } \
    }

const Conversion kConversions[] = {
    QEL_CONVERSION(MassToRaw, false),   QEL_CONVERSION(RawToMass, false),
    QEL_CONVERSION(MassToIndex, false), QEL_CONVERSION(IndexToMass, true),
    QEL_CONVERSION(IndexToRaw, true),   QEL_CONVERSION(RawToIndex, false)};

/// The calibrations, each with the range most inputs come from: mass and raw inputs in
/// [low, high], index inputs in [indexLow, indexHigh].
struct Calibration {
    const char* name;
    std::function<CVUKPtr<ICalibrationTransformator>()> make;
    double low, high, indexLow, indexHigh;
};
const Calibration kCalibrations[] = {
    // TOF: realistic laws on raw = 5000 + 0.25 i (raw -1e5 .. 1e5 at i = -420000 .. 380000).
    {"TOF linear", [] { return MakeTOF(Law::Linear, 1000, 100, 0, 5000, 0.25); }, -1e5, 1e5,
     -420000, 380000},
    {"TOF quadratic", [] { return MakeTOF(Law::Quadratic, 1000, 100, 0.1, 5000, 0.25); }, -1e5, 1e5,
     -420000, 380000},
    // Negative coefficients; the quadratic law fails for raw values within 250 of c0.
    {"TOF linear negative", [] { return MakeTOF(Law::Linear, -3, -2.5, 0, -7, -1.5); }, -100, 100,
     -72, 62},
    {"TOF quadratic negative", [] { return MakeTOF(Law::Quadratic, 1000, -100, 0.1, 5000, 0.25); },
     -1e6, 1e6, -4020000, 3980000},
    // Works for raw values in [6, 14] only (c0 = 10, c1 = 4, c2 = -0.25: D = 14 - r above c0,
    // r - 6 below), on an axis that puts a million indices there (raw = 6 + 8e-6 i).
    {"TOF quadratic failing", [] { return MakeTOF(Law::Quadratic, 10, 4, -0.25, 6, 8e-6); }, 5.999,
     14.001, -125, 1000125},
    // TOF2: the TOF laws on the shifted mass, and the cubic law with its fixed refinement; the
    // failing cubic law starts from the failing quadratic root above.
    {"TOF2 linear", [] { return MakeTOF2(TOF2Law::Linear, 0.5, 1000, 100, 0, 0, 5000, 0.25); },
     -1e5, 1e5, -420000, 380000},
    {"TOF2 quadratic",
     [] { return MakeTOF2(TOF2Law::Quadratic, 0.5, 1000, 100, 0.1, 0, 5000, 0.25); }, -1e5, 1e5,
     -420000, 380000},
    {"TOF2 cubic", [] { return MakeTOF2(TOF2Law::Cubic, 0.5, 1000, 100, 0.1, 1e-5, 5000, 0.25); },
     -1e5, 1e5, -420000, 380000},
    {"TOF2 cubic failing", [] { return MakeTOF2(TOF2Law::Cubic, 0, 10, 4, -0.25, 0.01, 6, 8e-6); },
     5.999, 14.001, -125, 1000125},
    // Linear: mass = c0 + c1 raw on raw = 5000 + 0.25 i.
    {"Linear", [] { return MakeLinear(-5, 0.01, 5000, 0.25); }, -1e5, 1e5, -420000, 380000},
    // Tessara on raw = (100 + i) / 10; the quadratic law's mass-to-raw inverse fails below mass
    // c0 - c1^2 / (4 c2) = 1 - 625 = -624.
    {"Tessara linear", [] { return MakeTessara(TessaraLaw::Linear, 1, 0.05, 0, 100, 10); }, -630,
     1e5, -1100, 999900},
    {"Tessara quadratic", [] { return MakeTessara(TessaraLaw::Quadratic, 1, 0.05, 1e-6, 100, 10); },
     -630, 1e5, -1100, 999900},
    // FTMS: P(u) = (2u + 10) + 0.5 u^2, inverted for raw values from 8 on (D = 4 - 2 (10 - y));
    // indices clamped to the 1e6 points of the axis.
    {"FTMS15 near root", [] { return MakeFTMS15(10, 2, 0.5, true, 0, 1e6, 1000000); }, 7.99, 1e4,
     -10, 1000010},
    {"FTMS15 far root", [] { return MakeFTMS15(10, 2, 0.5, false, 0, 1e6, 1000000); }, 7.99, 1e4,
     -10, 1000010},
    {"FTMS36", [] { return MakeFTMS36(10, -2, 0.5, true, 0, 1e6, 1000000); }, 7.99, 1e4, -10,
     1000010},
    {"FTMS04", [] { return MakeFTMS04(-50, 2e5, 0, 0, 1e6, 1000000); }, 100, 4000, -10, 1000010},
    {"FTMS2", [] { return MakeFTMS2(1000000); }, -10, 1000010, -10, 1000010},
};

/// One test per calibration, so that they run side by side.
class Laws : public InstructionSets, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Vectorised, Laws,
                         ::testing::Range(0, static_cast<int>(std::size(kCalibrations))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = kCalibrations[info.param].name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

/// What the array forms must give for input x: the scalar result, or for a failing element 0
/// (the input in place); counts the failures.
double Expected(const Conversion& conversion, ICalibrationTransformator& t, double x, bool inPlace,
                std::size_t& failures) {
    try {
        return conversion.scalar(t, x);
    } catch (const std::logic_error&) {
        ++failures;
        return inPlace ? x : 0.0;
    }
}

TEST_P(Laws, VectorAndInPlaceFormsEqualTheScalarLawInEveryBit) {
    const Calibration& c = kCalibrations[GetParam()];
    std::uint64_t seed = 1 + 16 * static_cast<std::uint64_t>(GetParam());
    auto law = c.make();
    ASSERT_TRUE(law) << c.name;
    for (const Conversion& conversion : kConversions) {
        const std::vector<double> inputs = conversion.fromIndex
                                               ? Inputs(c.indexLow, c.indexHigh, seed++)
                                               : Inputs(c.low, c.high, seed++);
        for (bool inPlace : {false, true}) {
            std::size_t failures = 0;
            std::vector<double> expected(kInputs);
            for (std::size_t k = 0; k < kInputs; ++k)
                expected[k] = Expected(conversion, *law, inputs[k], inPlace, failures);
            ExpectEveryBitOnBothInstructionSets(
                inputs, expected, failures, inPlace,
                [&](std::vector<double>& result) {
                    if (inPlace)
                        conversion.inPlace(*law, result);
                    else
                        conversion.into(*law, inputs, result);
                },
                std::string(c.name) + " " + conversion.name);
        }
    }
}

TEST_P(Laws, IntegerListsAndRangesEqualTheScalarLawInEveryBit) {
    const Calibration& c = kCalibrations[GetParam()];
    std::uint64_t seed = 1000 + static_cast<std::uint64_t>(GetParam());
    auto law = c.make();
    ASSERT_TRUE(law) << c.name;
    const std::vector<int> whole =
        WholeInputs(static_cast<int>(c.indexLow), static_cast<int>(c.indexHigh), seed++);
    std::size_t massFailures = 0, rawFailures = 0;
    std::vector<double> masses(kInputs), raws(kInputs);
    const Conversion& indexToMass = kConversions[3];
    const Conversion& indexToRaw = kConversions[4];
    for (std::size_t k = 0; k < kInputs; ++k) {
        masses[k] = Expected(indexToMass, *law, whole[k], false, massFailures);
        raws[k] = Expected(indexToRaw, *law, whole[k], false, rawFailures);
    }
    // Ranges: a million indices from the lowest realistic one (through the failing regions of
    // the failing law), and the last ones below INT_MAX.
    const int start = static_cast<int>(c.indexLow);
    const std::pair<int, int> ranges[] = {{start, start + 999999}, {INT_MAX - 999, INT_MAX}};
    for (InstructionSet set : kBoth) {
        UseInstructionSet(set);
        std::vector<double> result;
        EXPECT_EQ(RaisesCollected([&] { law->IndexToMass(whole, result); }), massFailures > 0);
        EXPECT_EQ(FirstDifference(result, masses), -1) << c.name << " " << Name(set);
        EXPECT_EQ(RaisesCollected([&] { law->IndexToRaw(whole, result); }), rawFailures > 0);
        EXPECT_EQ(FirstDifference(result, raws), -1) << c.name << " " << Name(set);
        for (const auto& range : ranges) {
            // Plain copies: clang before 16 cannot capture structured bindings in a lambda.
            const auto first = range.first;
            const auto last = range.second;
            std::size_t failures = 0;
            std::vector<double> expected;
            for (std::int64_t i = first; i <= last; ++i)
                expected.push_back(
                    Expected(indexToMass, *law, static_cast<double>(i), false, failures));
            EXPECT_EQ(RaisesCollected([&] { law->IndexToMass(first, last, result); }),
                      failures > 0);
            EXPECT_EQ(FirstDifference(result, expected), -1)
                << c.name << " " << Name(set) << " from " << first;
        }
    }
}

TEST_F(InstructionSets, ShortArraysStopAtTheFirstFailureOnEitherInstructionSet) {
    // Below the collected path's threshold the first failure raises its own error: failed and
    // later slots hold 0 (their input in place), a range ends before the failed index.
    auto tof = MakeTOF(Law::Quadratic, 10, 4, -0.25); // fails for raw > 14
    for (InstructionSet set : kBoth) {
        UseInstructionSet(set);
        std::vector<double> raws(60, 12.0);
        raws[37] = 20.0;
        std::vector<double> out;
        EXPECT_THROW(tof->RawToMass(raws, out), std::logic_error);
        ASSERT_EQ(out.size(), 60u);
        EXPECT_EQ(out[36], tof->RawToMass(12.0)) << Name(set);
        EXPECT_EQ(out[37], 0.0);
        EXPECT_EQ(out[59], 0.0);
        std::vector<double> values = raws;
        EXPECT_THROW(tof->RawToMass(values), std::logic_error);
        EXPECT_EQ(values[36], tof->RawToMass(12.0)) << Name(set);
        EXPECT_EQ(values[37], 20.0);
        EXPECT_EQ(values[38], 12.0);
        std::vector<double> masses;
        EXPECT_THROW(tof->IndexToMass(10, 16, masses), std::logic_error); // 15 fails
        EXPECT_EQ(masses.size(), 5u) << Name(set);
        EXPECT_EQ(masses[4], tof->IndexToMass(14));
    }
}

} // namespace
