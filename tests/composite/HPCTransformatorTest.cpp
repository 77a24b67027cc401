// The HPC layer over an identity transformator (index = raw = mass), so that MassToRaw shows H and
// RawToMass shows its inverse.
//
// Hand derivation for the polynomial p(m) = 2 + 0.001 m on [100, 1000] set with use on:
//   H(m) = 2 + 1.001 m inside; end corrections H(100) - 100 = 2.1, H(1000) - 1000 = 3, so d = 3 and
//   the damping c = e / (4 * 9) = 0.0755...; outside above, H(m) = m + 3 exp(-c (m - 1000)^2).
//   H(500) = 502.5. Inverting 502.5: the guess 2 * 502.5 - H(502.5) = 499.9975 misses by 0.0025, so
//   the root is searched on 502.5 -+ 6 (twice the larger end correction) and is 500.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "Transformation/CalibrationTransformatorHPCImpl.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreation.h"
#include "support/AffineTransformator.h"
#include "support/FakeHPCPolynomial.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using QelTest::AffineTransformator;
using QelTest::FakeHPCPolynomial;

namespace {

const double kE = std::exp(1.0);

CVUKPtr<ICalibrationTransformatorHPC> MakeLayer(CVUKPtr<ICalibrationPolynomialHPC> polynomial,
                                                CVUKPtr<ICalibrationTransformator> decoratee = {}) {
    if (!decoratee)
        decoratee = AffineTransformator::Make();
    return CreateComponentWithArgs<ICalibrationTransformatorHPC>(
        GetCalibrationTransformatorHPCGuid(), decoratee, polynomial);
}

CVUKPtr<ICalibrationPolynomialHPC> Linear2() {
    return FakeHPCPolynomial::Make({2.0, 0.001}, 100.0, 1000.0);
}

std::string CaughtLogicError(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(HPCTransformator, CorrectionInsideAndFadedOutside) {
    auto layer = MakeLayer(Linear2());
    ASSERT_TRUE(layer);
    const double c = kE * 0.25 / 9.0;
    EXPECT_DOUBLE_EQ(layer->MassToRaw(500.0), 502.5);
    EXPECT_NEAR(layer->MassToRaw(1003.0), 1003.0 + 3.0 * std::exp(-9.0 * c), 1e-12);
    EXPECT_NEAR(layer->MassToRaw(97.0), 97.0 + 2.1 * std::exp(-9.0 * c), 1e-12);
    EXPECT_NEAR(layer->MassToRaw(1003.0), 1004.5205039585, 1e-9);
    EXPECT_NEAR(layer->RawToMass(502.5), 500.0, 1e-9) << "found by the root search";
    EXPECT_NEAR(layer->IndexToMass(502.5), 500.0, 1e-9);
    EXPECT_DOUBLE_EQ(layer->MassToIndex(500.0), 502.5);
    EXPECT_EQ(layer->MassToNearestIndex(600.0), 603) << "H(600) = 602.6";
}

TEST(HPCTransformator, SingleCoefficientIsAConstantShift) {
    // p = 0.01: H(m) = m + 0.01; c = e / (4e-4) is capped to 1.
    auto layer = MakeLayer(FakeHPCPolynomial::Make({0.01}, 100.0, 1000.0));
    EXPECT_DOUBLE_EQ(layer->ApplyHPC(500.0), 500.01);
    EXPECT_NEAR(layer->ApplyHPC(1003.0), 1003.0 + 0.01 * std::exp(-9.0), 1e-12);
    // The guess 2 * 500.01 - H(500.01) is already the root.
    const double guess = (500.01 - layer->ApplyHPC(500.01)) + 500.01;
    EXPECT_EQ(layer->InvertHPC(500.01), guess);
    EXPECT_NEAR(guess, 500.0, 1e-12);
}

TEST(HPCTransformator, UseFlagSwitchesTheCorrectionWithoutRebuilding) {
    auto layer = MakeLayer(Linear2());
    layer->SetUse(false);
    EXPECT_EQ(layer->MassToRaw(500.0), 500.0);
    EXPECT_EQ(layer->RawToMass(502.5), 502.5);
    std::vector<double> masses{100.0, 500.0};
    layer->IndexToMass(masses);
    EXPECT_EQ(masses, (std::vector<double>{100.0, 500.0}));
    layer->SetUse(true);
    EXPECT_DOUBLE_EQ(layer->MassToRaw(500.0), 502.5);
}

TEST(HPCTransformator, DampingDoesNotDependOnTheFlagWhenThePolynomialIsSet) {
    // Set with the flag off and switched on later, the layer derives the same damping e/36 as one
    // that had the flag on all along (d = 3): 1003 + 3 exp(-9 e/36) = 1004.5205039585.
    auto on = MakeLayer(Linear2());
    auto off = MakeLayer(FakeHPCPolynomial::Make({0.0}, 100.0, 1000.0));
    off->SetUse(false);
    off->SetHPCPolynomial(Linear2());
    EXPECT_EQ(off->ApplyHPC(1003.0), 1003.0) << "no correction while off";
    off->SetUse(true);
    EXPECT_NEAR(on->ApplyHPC(1003.0), 1004.5205039585, 1e-9);
    for (double mass : {50.0, 97.0, 500.0, 1003.0, 1010.0})
        EXPECT_EQ(off->ApplyHPC(mass), on->ApplyHPC(mass)) << mass;
    for (double value : {98.0, 502.5, 1004.0})
        EXPECT_EQ(off->InvertHPC(value), on->InvertHPC(value)) << value;
}

TEST(HPCTransformator, CloneConvertsExactlyLikeItsSource) {
    // Built with the flag off, then switched on.
    auto source = MakeLayer(FakeHPCPolynomial::Make({0.0}, 100.0, 1000.0));
    source->SetUse(false);
    source->SetHPCPolynomial(Linear2());
    source->SetUse(true);
    auto clone = CVUKDynPtr<ICalibrationTransformatorHPC>(source->Clone());
    ASSERT_TRUE(clone);
    for (double mass : {50.0, 97.0, 500.0, 1003.0, 1010.0})
        EXPECT_EQ(clone->MassToRaw(mass), source->MassToRaw(mass)) << mass;
    for (double raw : {98.0, 502.5, 1004.0})
        EXPECT_EQ(clone->RawToMass(raw), source->RawToMass(raw)) << raw;
    EXPECT_TRUE(CVUKDynPtr<ICalibrationTransformator>(clone)->IsEqual(
        CVUKDynPtr<ICalibrationTransformator>(source)));
}

TEST(HPCTransformator, EmptyPolynomialChangesNothingAndACloneKeepsItsRange) {
    auto layer = MakeLayer(Linear2());
    layer->SetHPCPolynomial(FakeHPCPolynomial::Make({}, 0.0, 0.0));
    EXPECT_DOUBLE_EQ(layer->MassToRaw(500.0), 502.5) << "the previous correction stays";
    // ... and so does the polynomial it was built from, which the layer's text is written from.
    const auto held = layer->GetHPCPolynomial();
    EXPECT_EQ(held->GetCoefficients(), (std::vector<double>{2.0, 0.001}));
    EXPECT_EQ(held->GetMaxMass(), 1000.0);
    // The clone inverts with the search range of the correction it shares.
    auto clone = CVUKDynPtr<ICalibrationTransformatorHPC>(layer->Clone());
    EXPECT_EQ(clone->RawToMass(502.5), layer->RawToMass(502.5));
}

TEST(HPCTransformator, NegativeCorrectionsBeyondTheSearchWidthStillInvert) {
    // p = -2 - 0.001 m: H(m) = 0.999 m - 2; H(x) = 500 at x = 502 / 0.999. The guess misses by
    // 0.0025 and both end corrections are negative, so the first search stays on 500 -+ 1 and
    // misses the root; the second, with their magnitudes (6), finds it.
    auto layer = MakeLayer(FakeHPCPolynomial::Make({-2.0, -0.001}, 100.0, 1000.0));
    EXPECT_NEAR(layer->RawToMass(500.0), 502.0 / 0.999, 1e-9);
    EXPECT_EQ(layer->GetSearchWidth(), 1.0);
}

TEST(HPCTransformator, FailedInversionRaisesItsOwnErrorOrTheLoopsError) {
    auto layer = MakeLayer(Linear2());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(CaughtLogicError([&] { layer->InvertHPC(nan); }),
              "hpc polynomial could not be inverted in a unique way");
    std::vector<double> out;
    // Every vector form attempts all elements, also a short one, and reports after the loop.
    EXPECT_EQ(CaughtLogicError([&] { layer->InvertHPC(std::vector<double>{nan}, out); }),
              "a transformation failed, most likely due to bad calibration constants");
    std::vector<double> values{502.5, nan, 502.5};
    EXPECT_EQ(CaughtLogicError([&] { layer->RawToMass(values); }),
              "a transformation failed, most likely due to bad calibration constants");
    EXPECT_NEAR(values[0], 500.0, 1e-9);
    EXPECT_TRUE(std::isnan(values[1])) << "a failed element keeps its value";
    EXPECT_NEAR(values[2], 500.0, 1e-9);
    // The same from many threads.
    std::vector<double> many(40000, 502.5);
    many[30001] = nan;
    EXPECT_EQ(CaughtLogicError([&] { layer->IndexToMass(many); }),
              "a transformation failed, most likely due to bad calibration constants");
    EXPECT_NEAR(many[39999], 500.0, 1e-9);
    // Inside a parallel region the loop runs in order and the element's own error passes.
    std::string inRegion;
#pragma omp parallel num_threads(2)
    {
#pragma omp single
        inRegion = CaughtLogicError([&] {
            layer->InvertHPC(std::vector<double>{502.5, nan}, out);
        });
    }
    EXPECT_EQ(inRegion, "hpc polynomial could not be inverted in a unique way");
    EXPECT_EQ(out.size(), 1u) << "the serial vector form appends up to the failing element";
}

TEST(HPCTransformator, VectorFormsMatchTheScalarOnesAndAliasingIsSafe) {
    auto layer = MakeLayer(Linear2());
    std::vector<double> masses;
    // Enough elements for the loop to start threads.
    for (int k = 0; k < 40000; ++k)
        masses.push_back(50.0 + 0.025 * k);
    std::vector<double> raws;
    layer->MassToRaw(masses, raws);
    ASSERT_EQ(raws.size(), masses.size());
    for (std::size_t k = 0; k < masses.size(); k += 4999)
        EXPECT_EQ(raws[k], layer->MassToRaw(masses[k])) << k;
    std::vector<double> back;
    layer->RawToMass(raws, back);
    for (std::size_t k = 0; k < masses.size(); k += 4999)
        EXPECT_NEAR(back[k], masses[k], 2e-5) << k;
    std::vector<double> same = masses;
    layer->ApplyHPC(same, same);
    EXPECT_EQ(same, raws);
}

TEST(HPCTransformator, PolynomialIsAPrivateCopy) {
    auto polynomial = Linear2();
    auto layer = MakeLayer(polynomial);
    polynomial->SetCoefficients({0.0});
    EXPECT_DOUBLE_EQ(layer->MassToRaw(500.0), 502.5);
    auto held = layer->GetHPCPolynomial();
    held->SetCoefficients({5.0});
    EXPECT_EQ(layer->GetHPCPolynomial()->GetCoefficients(), (std::vector<double>{2.0, 0.001}));
}

TEST(HPCTransformator, EqualityIgnoresUseAndSearchWidth) {
    auto a = MakeLayer(Linear2());
    auto b = MakeLayer(Linear2());
    b->SetUse(false);
    b->SetSearchWidth(3.0);
    const auto asTransformator = [](const CVUKPtr<ICalibrationTransformatorHPC>& p) {
        return CVUKDynPtr<ICalibrationTransformator>(p);
    };
    EXPECT_TRUE(asTransformator(a)->IsEqual(asTransformator(b)));
    EXPECT_FALSE(asTransformator(a)->IsEqual(
        asTransformator(MakeLayer(FakeHPCPolynomial::Make({2.0, 0.002}, 100.0, 1000.0)))));
    EXPECT_FALSE(asTransformator(a)->IsEqual(AffineTransformator::Make()));
}

TEST(HPCTransformator, MissingPolynomialIsRefusedBeforeAnyChange) {
    auto layer = MakeLayer(Linear2());
    const auto e = QelTest::CatchVukError(
        [&] { layer->SetHPCPolynomial(CVUKPtr<ICalibrationPolynomialHPC>()); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "HPC polynomial missing");
    EXPECT_DOUBLE_EQ(layer->MassToRaw(500.0), 502.5);
    // Creation with an argument that is no HPC polynomial raises the same error.
    const auto created = QelTest::CatchVukError([&] {
        CreateComponentWithArgs<IObject>(GetCalibrationTransformatorHPCGuid(),
                                         AffineTransformator::Make(), AffineTransformator::Make());
    });
    EXPECT_TRUE(created.thrown);
    EXPECT_FALSE(
        CreateComponentWithArgs<IObject>(GetCalibrationTransformatorHPCGuid(), 1.0, 2.0, 3.0))
        << "three arguments";
}

TEST(HPCTransformator, DecorateeIsCopiedInAndForwardedOperationsReachIt) {
    auto decoratee = AffineTransformator::Make(1.0);
    auto layer = MakeLayer(Linear2(), decoratee);
    dynamic_cast<AffineTransformator*>(decoratee.Get())->massPerRaw_ = 2.0;
    EXPECT_DOUBLE_EQ(layer->MassToRaw(500.0), 502.5) << "constructed with a deep copy";
    layer->SetIndexOffset(3.0);
    EXPECT_EQ(layer->GetIndexOffset(), 3.0);
    EXPECT_EQ(layer->IndexToRaw(1), 4.0);
    EXPECT_EQ(layer->GetCalibrationStrategy(), 1);
    EXPECT_EQ(CVUKDynPtr<ICalibrationSerializationTransformators>(layer)->GetPrefix(),
              "AffineFake");
}
