// The PSD layer over an identity transformator (index = raw = mass), so that the layer's mass map
// shows directly: IndexToMass(m) = ApplyPSD(m), MassToRaw(m) = InvertPSD(m).
//
// Main fixture: the classic polynomial c = {2, 3, 4}, Parameter0 4, PSDValue0 1, PSDValue1 0.5 has
// the effective coefficients {4, 3, 2} (ratio 4), so inside the range P(m) = 4 + 3 s + 2 s^2 with
// s = sqrt(m); P(400) = 4 + 60 + 800 = 864. Index range [100, 10000] gives the mass range
// [99.999, 10000.001]; P rises there, so it stays, and the slopes are P'(m) = 1.5 / s + 2 just
// inside the ends. Values outside, from an independent script (Python, same formulas):
//   lowSlope  = 2.150000749255614, highSlope = 2.01499999925075
//   P(50)     = P(99.999) + (50 - 99.999) lowSlope       = 126.49996253759355
//   P(20000)  = P(10000.001) + 9999.999 highSlope       = 40453.999992507495
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "Transformation/CalibrationTransformatorPSDImpl.h"
#include "registry/TypedCreationHelpers.h"
#include "support/AffineTransformator.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using QelTest::AffineTransformator;

namespace {

CVUKPtr<ICalibrationPolynomialPSD> Classic(std::vector<double> c, double v0, double v1, double p0,
                                           double p1, double p2) {
    return CreateCalibrationPolynomialPSDClassic(c, v0, v1, p0, p1, p2);
}

CVUKPtr<ICalibrationTransformatorPSD> Layer(CVUKPtr<ICalibrationPolynomialPSD> polynomial) {
    return CreateCalibrationTransformatorPSD(AffineTransformator::Make(), polynomial);
}

CVUKPtr<ICalibrationTransformatorPSD> MainLayer() {
    return Layer(Classic({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0, 100.0, 10000.0));
}

const PSDMassMap& MapOf(const CVUKPtr<ICalibrationTransformatorPSD>& layer) {
    return dynamic_cast<CalibrationTransformatorPSD&>(*layer).GetMassMap();
}

} // namespace

TEST(PSDTransformator, ForwardMapInsideAndOnTheLines) {
    auto layer = MainLayer();
    ASSERT_TRUE(layer);
    const PSDMassMap& map = MapOf(layer);
    EXPECT_DOUBLE_EQ(map.low, 99.999);
    EXPECT_DOUBLE_EQ(map.high, 10000.001);
    EXPECT_NEAR(map.lowSlope, 2.150000749255614, 1e-12);
    EXPECT_NEAR(map.highSlope, 2.01499999925075, 1e-12);
    EXPECT_EQ(layer->ApplyPSD(400.0), 864.0);
    EXPECT_EQ(layer->IndexToMass(400.0), 864.0);
    EXPECT_EQ(layer->RawToMass(400.0), 864.0);
    EXPECT_NEAR(layer->ApplyPSD(50.0), 126.49996253759355, 1e-9);
    EXPECT_NEAR(layer->ApplyPSD(20000.0), 40453.999992507495, 1e-8);
    // At the ends the polynomial itself.
    EXPECT_DOUBLE_EQ(layer->ApplyPSD(map.high), 4.0 + 3.0 * std::sqrt(map.high) + 2.0 * map.high);

    // A range reaching below zero: 0 maps to c0, a negative mass inside to 0.
    auto fromZero = Layer(Classic({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0, 0.0, 100.0));
    EXPECT_EQ(fromZero->ApplyPSD(0.0), 4.0);
    EXPECT_EQ(fromZero->ApplyPSD(-0.0005), 0.0);
    // One coefficient: the constant c0 inside.
    auto constant = Layer(Classic({3.0}, 1.0, 1.0, 1.0, 100.0, 200.0));
    EXPECT_EQ(constant->ApplyPSD(150.0), 3.0);
}

TEST(PSDTransformator, EndSlopesAreTheTermByTermSumOfTheDerivative) {
    // P(m) = 1 + 2 s + 3 s^2 + 0.01 s^3 (ratio 1, factor 1) rises on [99.999, 10000.001]. The slope
    // dP/dm = sum (k / 2) c_k s^(k-2) = 1 / s + 3 + 0.015 s, summed from k = 1 up with the powers
    // 1 / s, 1, s, in double arithmetic (Python, same order); both are nearer the exact derivative
    // (3.24999975025187127..., 4.51000007442549818...) than P'(s) / (2 s), which gives
    // 3.2499997502518716 and 4.5100000744254976. The lines outside carry the slopes:
    //   P(50)    = P(99.999) + (50 - 99.999) lowSlope         = 168.50001248728168
    //   P(20000) = P(10000.001) + (20000 - 10000.001) highSlope = 85301.00074425495
    auto layer = Layer(Classic({1.0, 2.0, 3.0, 0.01}, 1.0, 1.0, 1.0, 100.0, 10000.0));
    const PSDMassMap& map = MapOf(layer);
    EXPECT_EQ(map.low, 99.999);
    EXPECT_EQ(map.high, 10000.001);
    EXPECT_EQ(map.lowSlope, 3.249999750251871);
    EXPECT_EQ(map.highSlope, 4.510000074425498);
    EXPECT_EQ(layer->ApplyPSD(50.0), 168.50001248728168);
    EXPECT_EQ(layer->ApplyPSD(20000.0), 85301.00074425495);
}

TEST(PSDTransformator, InverseSolvesTheMap) {
    auto layer = MainLayer();
    for (double m : {100.0, 150.0, 400.0, 5000.0, 9999.0}) {
        const double y = layer->ApplyPSD(m);
        const double x = layer->InvertPSD(y);
        EXPECT_LE(std::fabs(layer->ApplyPSD(x) - y), 1e-10 * y) << m;
        EXPECT_NEAR(layer->MassToRaw(y), x, 1e-9 * m) << m;
        EXPECT_NEAR(layer->MassToIndex(y), x, 1e-9 * m) << m;
    }
    // Vector forms: warm-started from the previous element, the same roots.
    const std::vector<double> masses{864.0, 900.0, 1000.0, 20000.0};
    std::vector<double> raws;
    layer->MassToRaw(masses, raws);
    ASSERT_EQ(raws.size(), masses.size());
    for (std::size_t i = 0; i < masses.size(); ++i)
        EXPECT_LE(std::fabs(layer->ApplyPSD(raws[i]) - masses[i]), 1e-10 * masses[i]) << i;
    std::vector<double> inPlace = masses;
    layer->MassToIndex(inPlace);
    EXPECT_EQ(inPlace, raws);
    // A mass the map does not reach between the bracket ends: the nearer end.
    EXPECT_EQ(layer->InvertPSD(1.0), MapOf(layer).lowBracket);
    EXPECT_EQ(layer->InvertPSD(1e9), MapOf(layer).highBracket);
}

TEST(PSDTransformator, RangeNarrowedAroundParameter0WhenTheMapFalls) {
    // e = c = {0, 0, 1, 0, -1e-4} (ratio 1, factor 1): P(m) = m - 1e-4 m^2 rises below 5000 only,
    // so on [100, 10000] the check fails; P'(1000) = 0.8 > 0. [800, 1000] rises, and so do the
    // four steps of 50 each way: the range becomes [600, 1200], and the slopes are taken there:
    // P'(600) = 0.88, P'(1200) = 0.76.
    auto layer = Layer(Classic({0.0, 0.0, 1.0, 0.0, -1e-4}, 1000.0, 1.0, 1000.0, 100.0, 10000.0));
    const PSDMassMap& map = MapOf(layer);
    EXPECT_EQ(map.low, 600.0);
    EXPECT_EQ(map.high, 1200.0);
    EXPECT_NEAR(map.lowSlope, 0.88, 1e-9);
    EXPECT_NEAR(map.highSlope, 0.76, 1e-9);
    // PSDValue0 at or below 1e-12: no narrowing and no slopes (flat outside).
    auto flat = Layer(Classic({0.0, 0.0, 1.0, 0.0, -1e-4}, 1e-12, 1.0, 1e-12, 100.0, 10000.0));
    EXPECT_DOUBLE_EQ(MapOf(flat).low, 99.999);
    EXPECT_EQ(MapOf(flat).lowSlope, 0.0);
    EXPECT_EQ(flat->ApplyPSD(50.0), flat->ApplyPSD(MapOf(flat).low));
}

TEST(PSDTransformator, StoredRangesOfAnyShapeEndAndGiveValues) {
    // Index ends in the wrong order, a huge span and non-finite ends: setting the polynomial
    // ends (the monotonic check walks at most a bounded span) and every mass maps to a value
    // computed from the polynomial directly, never through another evaluation.
    struct Case {
        const char* name;
        double first, last;
    } cases[] = {
        {"reversed", 5000.0, 100.0},
        {"huge span", 10.0, 4e9},
        {"negative huge", -1e30, 1e30},
        {"NaN end", std::nan(""), 1000.0},
        {"infinite end", 100.0, std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        // The classic setters refuse such ends; the value form stores them, as a stored text does.
        auto layer = Layer(Classic({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0, c.first, c.last));
        ASSERT_TRUE(layer) << c.name;
        for (double m : {-10.0, 50.0, 1000.0, 6000.0}) {
            const double value = layer->ApplyPSD(m);
            (void)value;
        }
        const double x = layer->InvertPSD(864.0);
        (void)x;
    }
    auto reversed = Layer(Classic({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0, 5000.0, 100.0));
    const PSDMassMap& map = MapOf(reversed);
    EXPECT_GT(map.low, map.high);
    EXPECT_EQ(reversed->ApplyPSD(1000.0), map.Inside(map.low) + (1000.0 - map.low) * map.lowSlope);
}

TEST(PSDTransformator, WithoutPolynomial) {
    auto decorated = CreateComponentWithArgs<ICalibrationTransformatorPSD>(
        GetCalibrationTransformatorPSDGuid(), AffineTransformator::Make());
    ASSERT_TRUE(decorated);
    EXPECT_EQ(decorated->GetPSDMode(), 3);
    EXPECT_EQ(CreateComponent<ICalibrationTransformatorPSD>(GetCalibrationTransformatorPSDGuid())
                  ->GetPSDMode(),
              0);
    EXPECT_EQ(decorated->IndexToMass(500.0), 0.0);
    EXPECT_EQ(decorated->InvertPSD(500.0), 500.0);
    std::vector<double> masses{100.0, 200.0, 300.0}, inverted;
    decorated->InvertPSD(masses, inverted);
    EXPECT_EQ(inverted, masses) << "every element unchanged, as the scalar inverse leaves it";

    // Refused polynomials change nothing.
    const auto empty = QelTest::CatchVukError([&] { decorated->SetPSDPolynomial({}); });
    EXPECT_TRUE(empty.thrown);
    const auto wrong = QelTest::CatchVukError([&] {
        decorated->SetAdditionalParameter(
            CreateComponent<IAdditionalParameter>(GetCalibrationPolynomialHPCGuid()));
    });
    EXPECT_TRUE(wrong.thrown);
    EXPECT_EQ(wrong.line, 219);
    EXPECT_EQ(wrong.message, "additional parameter isn't a ICalibrationPolynomialPSDDynPtr");
    EXPECT_FALSE(decorated->GetPSDPolynomial());
    // Without decoratee the range cannot be derived.
    auto bare = CreateComponent<ICalibrationTransformatorPSD>(GetCalibrationTransformatorPSDGuid());
    EXPECT_TRUE(QelTest::CatchVukError([&] {
                    bare->SetPSDPolynomial(Classic({1.0}, 1.0, 1.0, 1.0, 1.0, 2.0));
                }).thrown);
    EXPECT_FALSE(bare->GetPSDPolynomial());
    // Two layers without polynomial over equal decoratees are equal.
    EXPECT_TRUE(decorated->IsEqual(CVUKPtr<ICalibrationTransformator>(decorated.Clone())));
    EXPECT_FALSE(decorated->IsEqual(MainLayer()));
}

TEST(PSDTransformator, ModeEqualityAndCopies) {
    auto layer = MainLayer();
    EXPECT_EQ(layer->GetCalibMode(), -1);
    layer->SetCalibMode(5);
    EXPECT_EQ(layer->GetCalibMode(), 5);
    EXPECT_EQ(layer->GetDecoratee()->GetCalibMode(), 0);
    EXPECT_EQ(layer->GetCalibrationStrategy(), 6);
    EXPECT_EQ(layer->GetPSDMode(), 1);
    CVUKDynPtr<ICalibrationSerializationTransformators> serialization(layer);
    EXPECT_EQ(serialization->GetSerializationType(), 6);
    EXPECT_EQ(serialization->GetPrefix(), "V3.0CPSDCalibrationConstants");

    auto clone = CVUKPtr<ICalibrationTransformatorPSD>(layer.Clone());
    EXPECT_TRUE(clone->IsEqual(layer));
    EXPECT_TRUE(layer->IsEqual(clone));
    EXPECT_NE(clone->GetPSDPolynomial().Get(), layer->GetPSDPolynomial().Get());
    EXPECT_NE(clone->GetDecoratee().Get(), layer->GetDecoratee().Get());
    EXPECT_EQ(&MapOf(clone), &MapOf(layer)) << "the copy shares the built map";
    for (double m : {50.0, 400.0, 20000.0})
        EXPECT_EQ(clone->ApplyPSD(m), layer->ApplyPSD(m));
    EXPECT_FALSE(layer->IsEqual(Layer(Classic({2.0, 3.0, 5.0}, 1.0, 0.5, 4.0, 100.0, 10000.0))));
    EXPECT_FALSE(layer->IsEqual(AffineTransformator::Make()));
    // The two-argument form shares the polynomial.
    auto polynomial = Classic({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0, 100.0, 10000.0);
    EXPECT_EQ(Layer(polynomial)->GetPSDPolynomial().Get(), polynomial.Get());
}

TEST(PSDTransformator, VectorFormsMatchTheScalarMap) {
    auto layer = MainLayer();
    for (std::size_t n : {std::size_t(0), std::size_t(99), std::size_t(100), std::size_t(50000)}) {
        std::vector<double> indices(n);
        for (std::size_t i = 0; i < n; ++i)
            indices[i] = 50.0 + 0.5 * static_cast<double>(i);
        std::vector<double> masses, inPlace = indices;
        layer->IndexToMass(indices, masses);
        layer->IndexToMass(inPlace);
        ASSERT_EQ(masses.size(), n);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(masses[i], layer->ApplyPSD(indices[i])) << n << " " << i;
        EXPECT_EQ(inPlace, masses) << n;
    }
    std::vector<double> range;
    layer->IndexToMass(100, 120, range);
    ASSERT_EQ(range.size(), 21u);
    EXPECT_EQ(range[0], layer->ApplyPSD(100.0));
}

TEST(PSDTransformator, ConcurrentConversionsWithOneLayer) {
    // Host threads converting with one layer at once (run under the tsan preset too).
    auto layer = MainLayer();
    std::vector<double> indices(60000);
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = 10.0 + static_cast<double>(i) * 0.25;
    std::vector<double> expected;
    layer->IndexToMass(indices, expected);
    std::vector<std::vector<double>> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&layer, &indices, &result] {
            layer->IndexToMass(indices, result);
            std::vector<double> raws;
            layer->MassToRaw(std::vector<double>(result.begin(), result.begin() + 100), raws);
        });
    for (auto& t : threads)
        t.join();
    for (const auto& result : results)
        EXPECT_EQ(result, expected);
}
