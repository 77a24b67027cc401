// The PSD layer's array forms against its scalar conversions in every bit, on SSE2 and on AVX2.
// Forward forms (index or raw to mass, into another vector, in place, integer lists and ranges)
// equal the scalar conversion one value at a time; inverse forms (mass to index, raw or nearest
// index) equal the warm-started chain of scalar solves, each element after the first solved from
// the previous element's result. Inputs: realistic values in runs, mixed with random bit patterns
// and special values (zeros of both signs, NaNs, infinities, huge and subnormal values), so that
// blocks go through the lanes, through the scalar fallback for non-finite results, and through
// both. Layers: polynomials of one to eight coefficients (lanes) and of twelve (scalar form),
// ranges reaching below zero, in the wrong order or narrowed around Parameter0, and no polynomial.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "Transformation/CalibrationTransformatorPSDImpl.h"
#include "Transformation/Utilities/Transformations/VectorBlocks.h"
#include "registry/TypedCreationHelpers.h"
#include "support/AffineTransformator.h"
#include "support/VectorisedInputs.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using QelTest::AffineTransformator;

namespace {

using Doubles = std::vector<double>;
using Layer = CVUKPtr<ICalibrationTransformatorPSD>;

using PSDInstructionSets = QelTest::InstructionSets;
using QelTest::FirstDifference;

/// The raw value the decoratee fails on (throws std::logic_error), out of every input's way.
constexpr double kFailingRaw = -4.25e7;

/// mass = massPerRaw * raw, raw = index.
CVUKPtr<ICalibrationTransformator> Decoratee(double massPerRaw = 1.0) {
    auto decoratee = AffineTransformator::Make(massPerRaw);
    dynamic_cast<AffineTransformator&>(*decoratee).failingRaw_ = kFailingRaw;
    return decoratee;
}

Layer Make(std::vector<double> c, double v0, double v1, double p0, double first, double last,
           double massPerRaw = 1.0) {
    return CreateCalibrationTransformatorPSD(
        Decoratee(massPerRaw), CreateCalibrationPolynomialPSDClassic(c, v0, v1, p0, first, last));
}

struct LayerCase {
    const char* name;
    std::function<Layer()> make;
    double low, high; ///< where the realistic inputs lie (index, raw and mass alike)
};

const LayerCase kLayers[] = {
    {"three coefficients",
     [] {
         return Make({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0, 100.0, 10000.0);
     },
     50.0, 20000.0},
    {"three coefficients over a scaled axis",
     [] {
         return Make({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0, 10000.0, 110000.0, 0.25);
     },
     1000.0, 1e5},
    {"one coefficient", [] { return Make({3.0}, 1.0, 1.0, 1.0, 100.0, 200.0); }, 50.0, 300.0},
    {"eight coefficients",
     [] {
         return Make({1.0, 2.0, 3.0, 0.01, 1e-4, 1e-6, 1e-8, 1e-10}, 1.0, 1.0, 1.0, 100.0, 5000.0);
     },
     10.0, 8000.0},
    {"twelve coefficients",
     [] {
         return Make({1.0, 2.0, 3.0, 0.01, 1e-4, 1e-6, 1e-8, 1e-10, 1e-12, 1e-14, 1e-16, 1e-18},
                     1.0, 1.0, 1.0, 100.0, 5000.0);
     },
     10.0, 8000.0},
    {"range from below zero",
     [] {
         return Make({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0, 0.0, 100.0);
     },
     -1.0, 200.0},
    {"range in the wrong order",
     [] {
         return Make({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0, 5000.0, 100.0);
     },
     50.0, 6000.0},
    {"range narrowed around Parameter0",
     [] {
         return Make({0.0, 0.0, 1.0, 0.0, -1e-4}, 1000.0, 1.0, 1000.0, 100.0, 10000.0);
     },
     500.0, 1300.0},
    {"no polynomial",
     [] {
         return CreateComponentWithArgs<ICalibrationTransformatorPSD>(
             GetCalibrationTransformatorPSDGuid(), Decoratee());
     },
     50.0, 20000.0},
};

/// `count` inputs in runs of 2048: half the runs realistic values in [low, high] (ascending, as a
/// spectrum's masses are), the others with one in eight a random bit pattern or a special value.
Doubles Inputs(std::size_t count, double low, double high, std::uint64_t seed) {
    const auto& specials = QelTest::kSpecialDoubles;
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(low, high);
    Doubles inputs(count);
    for (std::size_t begin = 0; begin < count; begin += 2048) {
        const std::size_t end = std::min(count, begin + 2048);
        for (std::size_t k = begin; k < end; ++k)
            inputs[k] = uniform(random);
        std::sort(inputs.begin() + static_cast<std::ptrdiff_t>(begin),
                  inputs.begin() + static_cast<std::ptrdiff_t>(end));
        if (random() % 2 == 0)
            continue;
        for (std::size_t k = begin; k < end; ++k) {
            const std::uint64_t pick = random() % 16;
            if (pick == 0)
                inputs[k] = std::bit_cast<double>(random());
            else if (pick == 1)
                inputs[k] = specials[random() % std::size(specials)];
        }
    }
    return inputs;
}

/// The inverse of each mass as the array forms define it: the first solved from the middle of the
/// range, each following one from the previous result (no polynomial: every mass unchanged).
Doubles ChainedInverse(ICalibrationTransformatorPSD& layer, const Doubles& masses) {
    Doubles inner(masses.size());
    const auto& psd = dynamic_cast<CalibrationTransformatorPSD&>(layer);
    for (std::size_t k = 0; k < masses.size(); ++k) {
        if (!layer.GetPSDPolynomial())
            inner[k] = masses[k];
        else if (k == 0)
            inner[k] = layer.InvertPSD(masses[k]);
        else
            inner[k] = psd.GetMassMap().SolveInverse(masses[k], inner[k - 1], true);
    }
    return inner;
}

class PSDLayers : public PSDInstructionSets, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Vectorised, PSDLayers,
                         ::testing::Range(0, static_cast<int>(std::size(kLayers))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = kLayers[info.param].name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_P(PSDLayers, ForwardFormsEqualTheScalarConversionInEveryBit) {
    const LayerCase& c = kLayers[GetParam()];
    const Layer layer = c.make();
    ASSERT_TRUE(layer) << c.name;
    const Doubles inputs = Inputs(300000, c.low, c.high, 11 + GetParam());
    Doubles expected(inputs.size());
    for (std::size_t k = 0; k < inputs.size(); ++k)
        expected[k] = layer->IndexToMass(inputs[k]);
    std::vector<int> whole(inputs.size());
    Doubles wholeExpected(inputs.size());
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        whole[k] = static_cast<int>(std::clamp(inputs[k], -2e9, 2e9));
        wholeExpected[k] = layer->IndexToMass(whole[k]);
    }
    const int first = static_cast<int>(c.low) - 300;
    Doubles rangeExpected;
    for (int i = first; i < first + 100000; ++i)
        rangeExpected.push_back(layer->IndexToMass(i));

    for (InstructionSet set : kBoth) {
        UseInstructionSet(set);
        Doubles into(5, 7.0), inPlace = inputs, raws(5, 7.0), rawsInPlace = inputs;
        layer->IndexToMass(inputs, into);
        layer->IndexToMass(inPlace);
        layer->RawToMass(inputs, raws);
        layer->RawToMass(rawsInPlace);
        for (const Doubles* result : {&into, &inPlace, &raws, &rawsInPlace}) {
            const std::int64_t k = FirstDifference(*result, expected);
            EXPECT_EQ(k, -1) << c.name << " " << Name(set) << ": input " << inputs[k] << " gives "
                             << (*result)[k] << ", scalar " << expected[k];
        }
        Doubles applied, appliedExpected(inputs.size());
        layer->ApplyPSD(inputs, applied);
        for (std::size_t k = 0; k < inputs.size(); ++k)
            appliedExpected[k] = layer->ApplyPSD(inputs[k]);
        EXPECT_EQ(FirstDifference(applied, appliedExpected), -1) << c.name << " " << Name(set);
        Doubles fromWhole, range;
        layer->IndexToMass(whole, fromWhole);
        EXPECT_EQ(FirstDifference(fromWhole, wholeExpected), -1) << c.name << " " << Name(set);
        layer->IndexToMass(first, first + 99999, range);
        EXPECT_EQ(FirstDifference(range, rangeExpected), -1) << c.name << " " << Name(set);
        // An element the decoratee fails on fails the array as it fails the scalar conversion.
        Doubles failing = inputs;
        failing[12345] = kFailingRaw;
        EXPECT_THROW(layer->IndexToMass(kFailingRaw), std::logic_error);
        EXPECT_THROW(layer->IndexToMass(failing, into), std::logic_error) << c.name;
    }
}

TEST_P(PSDLayers, InverseFormsEqualTheChainOfScalarSolvesInEveryBit) {
    const LayerCase& c = kLayers[GetParam()];
    const Layer layer = c.make();
    ASSERT_TRUE(layer) << c.name;
    // Masses from the layer's own map of realistic inputs, and hostile ones.
    Doubles masses = Inputs(60000, c.low, c.high, 101 + GetParam());
    for (double& m : masses)
        if (std::isfinite(m) && m >= c.low && m <= c.high)
            m = layer->ApplyPSD(m);
    const Doubles inner = ChainedInverse(*layer, masses);
    Doubles indices(inner.size()), raws(inner.size());
    std::vector<int> nearest(inner.size());
    const auto decoratee = layer->GetDecoratee();
    for (std::size_t k = 0; k < inner.size(); ++k) {
        indices[k] = decoratee->MassToIndex(inner[k]);
        raws[k] = decoratee->MassToRaw(inner[k]);
        nearest[k] = decoratee->MassToNearestIndex(inner[k]);
    }
    for (InstructionSet set : kBoth) {
        UseInstructionSet(set);
        Doubles inverted, intoIndices(3, 7.0), inPlace = masses, intoRaws, rawsInPlace = masses;
        layer->InvertPSD(masses, inverted);
        EXPECT_EQ(FirstDifference(inverted, inner), -1) << c.name << " " << Name(set);
        layer->MassToIndex(masses, intoIndices);
        layer->MassToIndex(inPlace);
        EXPECT_EQ(FirstDifference(intoIndices, indices), -1) << c.name << " " << Name(set);
        EXPECT_EQ(FirstDifference(inPlace, indices), -1) << c.name << " " << Name(set);
        layer->MassToRaw(masses, intoRaws);
        layer->MassToRaw(rawsInPlace);
        EXPECT_EQ(FirstDifference(intoRaws, raws), -1) << c.name << " " << Name(set);
        EXPECT_EQ(FirstDifference(rawsInPlace, raws), -1) << c.name << " " << Name(set);
        std::vector<int> nearestIndices;
        layer->MassToNearestIndex(masses, nearestIndices);
        EXPECT_EQ(nearestIndices, nearest) << c.name << " " << Name(set);
    }
}

/// A map P(m) = sqrt(m) on [low, high] with the given slopes outside, built as the layer builds it.
PSDMassMap RootMap(double low, double high, double lowSlope, double highSlope) {
    PSDMassMap map;
    map.coefficients = {0.0, 1.0};
    map.low = low;
    map.high = high;
    map.lowSlope = lowSlope;
    map.highSlope = highSlope;
    map.lowBracket = std::fabs(low);
    map.highBracket = std::fabs(high);
    map.Refresh();
    return map;
}

/// The walk one integer pair at a time.
bool FallsOneByOne(const PSDMassMap& map, std::uint32_t first, std::uint32_t last) {
    for (std::uint32_t i = first; i < last; ++i)
        if (map.Apply(static_cast<double>(i)) > map.Apply(static_cast<double>(i + 1)))
            return true;
    return false;
}

TEST_F(PSDInstructionSets, MonotonicWalkFindsAFallAtAnyIntegerOfTheSpan) {
    // sqrt(m) rises by less than 0.02 between neighbouring integers from 1000 on, so a line with
    // slope -1 outside the range falls between every pair of integers it reaches, and only there:
    // below low = first + 0.5 the first pair (first, first + 1) falls; above high = last - 0.5 the
    // last pair (last - 1, last). The spans put the fall at the first or last element of a block
    // of 256 pairs, inside a long walk that a thread team shares, or nowhere.
    struct Case {
        const char* name;
        std::uint32_t pairs;
        bool fallsFirst, fallsLast;
    } cases[] = {
        {"one pair, falling", 1, false, true},      {"rising", 77500, false, false},
        {"first pair", 77500, true, false},         {"last of a block", 256, false, true},
        {"first of a block", 257, false, true},     {"last of a wide span", 77500, false, true},
        {"last of a short span", 300, false, true},
    };
    const std::uint32_t first = 1000;
    for (InstructionSet set : kBoth) {
        UseInstructionSet(set);
        for (const Case& c : cases) {
            const std::uint32_t last = first + c.pairs;
            const PSDMassMap map = RootMap(c.fallsFirst ? first + 0.5 : first - 1.0,
                                           c.fallsLast ? last - 0.5 : last + 1.0, -1.0, -1.0);
            const bool falls = c.fallsFirst || c.fallsLast;
            ASSERT_EQ(FallsOneByOne(map, first, last), falls) << c.name;
            EXPECT_EQ(map.FallsBetweenIntegers(first, last), falls) << c.name << " " << Name(set);
            if (falls) { // one pair less: the fall is out of reach, or the pair is the first
                EXPECT_EQ(map.FallsBetweenIntegers(first, last - 1), c.fallsFirst) << c.name;
            }
        }
    }
}

/// CheckMonotonic with the walk one pair at a time and no shortcut.
bool CheckMonotonicOneByOne(const PSDMassMap& map, double p0, double a, double b) {
    if (!(map.Apply(b) > map.Apply(a)))
        return false;
    const auto bound = [](double x, bool& defined) -> std::uint32_t {
        defined = defined && x >= -9.2e18 && x <= 9.2e18;
        return defined ? static_cast<std::uint32_t>(static_cast<std::int64_t>(x)) : 0;
    };
    bool defined = true;
    const std::uint32_t start = bound(a + 1.0, defined);
    std::uint32_t end = bound(b, defined);
    if (end != 0)
        --end;
    if (start >= end)
        return true;
    if (defined && end - start <= kMonotonicWalkLimit && FallsOneByOne(map, start, end - 1))
        return false;
    for (double at : {p0, a, b}) {
        double value = 0.0, derivative = 0.0;
        map.Evaluate(at, value, derivative);
        if (derivative < 0.0)
            return false;
    }
    return true;
}

TEST_F(PSDInstructionSets, MonotonicCheckEqualsTheWalkOneByOne) {
    // Random maps: one to five coefficients of either sign (or non-negative from c1 on, where the
    // check knows the walk's answer without walking), ranges and slopes of either sign, and spans
    // [a, b] around or inside the range.
    std::mt19937_64 random(77);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    int falling = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        PSDMassMap map;
        const bool nonNegative = trial % 2 == 0;
        const std::size_t count = 1 + random() % 5;
        for (std::size_t k = 0; k < count; ++k) {
            const double c = unit(random) * std::pow(10.0, -2.0 * static_cast<double>(k));
            map.coefficients.push_back(nonNegative && k > 0 ? std::fabs(c) : c);
        }
        map.low = 3000.0 * (unit(random) + 1.0);
        map.high = map.low + 3000.0 * unit(random) + 1500.0;
        map.lowSlope = unit(random);
        map.highSlope = unit(random);
        map.lowBracket = std::fabs(map.low);
        map.highBracket = std::fabs(map.high);
        map.Refresh();
        const bool inside = trial % 3 == 0;
        const double a = inside ? map.low : map.low - 200.0 * (unit(random) + 1.0);
        const double b = inside ? map.high : map.high + 200.0 * (unit(random) + 1.0);
        const double p0 = map.low + (map.high - map.low) * 0.5 * (unit(random) + 1.0);
        const bool expected = CheckMonotonicOneByOne(map, p0, a, b);
        falling += expected ? 0 : 1;
        for (InstructionSet set : kBoth) {
            UseInstructionSet(set);
            ASSERT_EQ(map.CheckMonotonic(p0, a, b), expected) << trial << " " << Name(set);
        }
    }
    EXPECT_GT(falling, 300);
    EXPECT_LT(falling, 2700);
}

TEST_F(PSDInstructionSets, MonotonicWalkThroughNonFiniteValues) {
    // c1 1e306 overflows to infinity from m of about 3.2e4 on: the blocks from there go through
    // the scalar map (inf > inf is false, so the walk finds no fall); NaN coefficients make every
    // value NaN, which never falls either, but fails the ends.
    PSDMassMap huge = RootMap(1.0, 1e5, 0.0, 0.0);
    huge.coefficients = {0.0, 1e306, 1e302};
    huge.Refresh();
    PSDMassMap nan = huge;
    nan.coefficients = {std::numeric_limits<double>::quiet_NaN()};
    nan.Refresh();
    for (InstructionSet set : kBoth) {
        UseInstructionSet(set);
        EXPECT_FALSE(huge.FallsBetweenIntegers(2, 90000)) << Name(set);
        EXPECT_TRUE(huge.CheckMonotonic(10.0, 1.5, 90000.0)) << Name(set);
        EXPECT_FALSE(nan.FallsBetweenIntegers(2, 90000)) << Name(set);
        EXPECT_FALSE(nan.CheckMonotonic(10.0, 1.5, 90000.0)) << Name(set);
    }
}

} // namespace
