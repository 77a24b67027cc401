// The TOF2, Tessara and Linear laws on the scalar and array operations: both directions, the
// failures of the inverses, nearest indices and index offsets. Golden values are worked out by hand
// from the formulas in the comments (the cubic inverse's pinned values by stepping through its
// fixed correction in double arithmetic).
#include "PlainFamilyFixtures.h"
#include "support/VukErrorCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace EngineTest;

constexpr const char* kComplexMessage =
    "complex valued solution in computation due to invalid calibration constants/value range";
constexpr const char* kCollectedMessage =
    "a transformation failed, most likely due to bad calibration constants";

struct MassRaw {
    double mass, raw;
};

void ExpectBothDirections(const CVUKPtr<ICalibrationTransformator>& t,
                          std::initializer_list<MassRaw> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(t->MassToRaw(c.mass), c.raw) << c.mass;
        EXPECT_EQ(t->RawToMass(c.raw), c.mass) << c.raw;
    }
}

TEST(TOF2Laws, ConstantsReachTheLawThroughTheViews) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    auto constants = MakeTOF2Constants(100, 10, 4);
    EXPECT_EQ(constants->GetCoefficient1(), 4.0);
    EXPECT_EQ(constants->GetShift(), 100.0);
}

TEST(TOF2Laws, LinearLawOnTheShiftedMass) {
    // s = 100, c0 = 10, c1 = 4: R(m) = ssqrt((m + 100) * 4) + 10, M(r) = sq(r - 10) / 4 - 100.
    // R(0) = 20 + 10 = 30; R(-100) = 10; R(-150) = -sqrt(200) + 10, and M gives back
    // (200 / 4) * -1 - 100 = -150 (sqrt(200)^2 rounds to 200).
    auto tof2 = MakeTOF2(TOF2Law::Linear, 100, 10, 4);
    ASSERT_TRUE(tof2);
    ExpectBothDirections(tof2, {{0, 30}, {-100, 10}, {-150, 10 - std::sqrt(200.0)}, {21, 32}});
    EXPECT_EQ(tof2->RawToMass(10.0), -100.0);
}

TEST(TOF2Laws, QuadraticLawBothBranches) {
    // s = 0, c0 = 0, c1 = 1, c2 = 1: R(4) = 4 + 2 = 6; M(6): D = 1 + 24 = 25, q = (5 + 1) * -0.5
    // = -3, y = -6 / -3 = 2, M = 4. R(-1) = -1 - 1 = -2; M(-2) (r below c0): D = 1 + 8 = 9,
    // q = -2, y = 2 / -2 = -1, M = -1.
    ExpectBothDirections(MakeTOF2(TOF2Law::Quadratic, 0, 0, 1, 1), {{4, 6}, {-1, -2}, {0, 0}});
    // s = 6: R(-2) = R_inner(4) = 6 and M(6) = 4 - 6.
    ExpectBothDirections(MakeTOF2(TOF2Law::Quadratic, 6, 0, 1, 1), {{-2, 6}, {-6, 0}});
}

TEST(TOF2Laws, QuadraticAndCubicInversesWithoutRealSolutionRaise) {
    // c2 = -1: M(1): D = 1 + (0 - 1) * 4 * 1 = -3 < 0. The cubic start ignores c3 and raises
    // too, although P reaches 1 for a real root.
    for (auto t :
         {MakeTOF2(TOF2Law::Quadratic, 0, 0, 1, -1), MakeTOF2(TOF2Law::Cubic, 0, 0, 1, -1, 0.5)}) {
        EXPECT_EQ(LogicErrorMessage([&] { t->RawToMass(1.0); }), kComplexMessage);
        std::vector<double> raws(150, 1.0), masses;
        EXPECT_EQ(LogicErrorMessage([&] { t->RawToMass(raws, masses); }), kCollectedMessage);
        EXPECT_EQ(LogicErrorMessage([&] { t->IndexToMass(1); }), kComplexMessage); // raw = index
    }
}

TEST(TOF2Laws, CubicWithoutCubicTermInvertsAsTheQuadraticLaw) {
    // c3 = 0 (s = 0, c0 = 0, c1 = 1, c2 = 1): R(4) = ((0 + 1) * 2 + 1) * 2 = 6 and M(6) = 4 as
    // for the quadratic law, and M(-2) = -1 is the quadratic inverse too. The cubic polynomial
    // takes plain powers of y, so below zero its forward law differs: R(-1) = ((0 + 1) * -1 + 1) *
    // -1 = 0 where the quadratic law gives -2.
    auto cubic = MakeTOF2(TOF2Law::Cubic, 0, 0, 1, 1, 0);
    ExpectBothDirections(cubic, {{4, 6}});
    EXPECT_EQ(cubic->RawToMass(-2.0), -1.0);
    EXPECT_EQ(cubic->MassToRaw(-1.0), 0.0);
}

TEST(TOF2Laws, CubicInverseTakesItsFixedStepsBitForBit) {
    // s = 0, c0 = 1000, c1 = 100 (a = 10), c2 = 0.1, c3 = 1e-5.
    // R(100): y = 10, ((10e-5 + 0.1) * 10 + 10) * 10 + 1000 = 1110.01.
    // M(1110.01): quadratic start D = 100 + 4 * 110.01 * 0.1 = 144.004, y0 = -110.01 /
    // ((sqrt(144.004) + 10) * -0.5) = 9.99950..., then y := y0 * r / P(y0^2), one derivative
    // d = (3y * c3 + 0.2) * y + 10 and two Newton steps; stepped through in double arithmetic this
    // gives y^2 = 100.00000000000118 (within 1.2e-12 of 100, as the fixed steps allow).
    auto cubic = MakeTOF2(TOF2Law::Cubic, 0, 1000, 100, 0.1, 1e-5);
    EXPECT_EQ(cubic->MassToRaw(100.0), 1110.01);
    EXPECT_EQ(cubic->RawToMass(1110.01), 100.00000000000118);
    // R(1000) = 1000 + 10 * sqrt(1000) + 100 + 1e-5 * sqrt(1000)^3; M of it: 1000.0000000089515.
    const double r1000 = cubic->MassToRaw(1000.0);
    EXPECT_EQ(r1000, 1416.5439937828548);
    EXPECT_EQ(cubic->RawToMass(r1000), 1000.0000000089515);

    // A root at or below zero is not corrected: c0 = 0, c1 = 1, c2 = 1, c3 = 0.01. R(-1): y = -1,
    // ((-0.01 + 1) * -1 + 1) * -1 = -0.010000000000000009; M(-0.01) is the quadratic start alone:
    // D = 1 - 0.04, y = 0.01 / ((sqrt(0.96) + 1) * -0.5), sq(y) = -9.804864072151696e-05.
    auto negative = MakeTOF2(TOF2Law::Cubic, 0, 0, 1, 1, 0.01);
    EXPECT_EQ(negative->MassToRaw(-1.0), -0.010000000000000009);
    EXPECT_EQ(negative->RawToMass(-0.01), -9.804864072151696e-05);

    // A large cubic term defeats the fixed correction (no error): c1 = 1, c2 = 0, c3 = 1:
    // R(4) = ((2 + 0) * 2 + 1) * 2 = 10, but M(10) = -776260.3901901429.
    auto large = MakeTOF2(TOF2Law::Cubic, 0, 0, 1, 0, 1);
    EXPECT_EQ(large->MassToRaw(4.0), 10.0);
    EXPECT_EQ(large->RawToMass(10.0), -776260.3901901429);

    // The array forms give the same bits on every path.
    std::vector<double> raws(100000, 1110.01), masses;
    cubic->RawToMass(raws, masses);
    for (double m : masses)
        ASSERT_EQ(m, 100.00000000000118);
}

TEST(TOF2Laws, IndexSideAndNearestIndex) {
    // Raw axis 5 + 0.5 i with index offset 2 over the linear law (s = 100, c0 = 10, c1 = 4):
    // W(46) = 48 * 0.5 + 5 = 29, M(29) = 361 / 4 - 100 = -9.75; R(0) = 30, I(30) = 50 - 2 = 48.
    for (TOF2Law law : {TOF2Law::Linear, TOF2Law::Cubic}) {
        auto tof2 = MakeTOF2(law, 100, 10, 4, 0, 0, 5, 0.5);
        tof2->SetIndexOffset(2);
        EXPECT_EQ(tof2->IndexToRaw(46), 29.0);
        EXPECT_EQ(tof2->IndexToMass(46), -9.75);
        EXPECT_EQ(tof2->MassToIndex(0.0), 48.0);
        EXPECT_EQ(tof2->MassToNearestIndex(0.0), 48);
        std::vector<double> range;
        tof2->IndexToMass(46, 47, range);
        ASSERT_EQ(range.size(), 2u);
        EXPECT_EQ(range[0], -9.75);
        // W(47) = 29.5, M = 19.5^2 / 4 - 100 = -4.9375.
        EXPECT_EQ(range[1], -4.9375);
    }
}

TEST(TessaraLaws, QuadraticRootBothSidesOfTheConstantTerm) {
    // c0 = 0, c1 = 1, c2 = 1 (mass = raw^2 + raw): R(m) = -m / ((sqrt(1 + 4m) + 1) * -0.5).
    // R(2) = -2 / -2 = 1; R(0.75) = -0.75 / -1.5 = 0.5; R(-0.21): D = 0.16, q = -0.7, -0.3;
    // R(-0.25): D = 0, q = -0.5, -0.5.
    auto quadratic = MakeTessara(TessaraLaw::Quadratic, 0, 1, 1);
    ASSERT_TRUE(quadratic);
    ExpectBothDirections(quadratic, {{2, 1}, {0.75, 0.5}, {-0.21, -0.3}, {-0.25, -0.5}});
    // R(-1): D = 1 - 4 = -3.
    EXPECT_EQ(LogicErrorMessage([&] { quadratic->MassToRaw(-1.0); }), kComplexMessage);
    std::vector<double> masses(150, 2.0), raws;
    masses[20] = -1.0;
    EXPECT_EQ(LogicErrorMessage([&] { quadratic->MassToRaw(masses, raws); }), kCollectedMessage);
    ASSERT_EQ(raws.size(), 150u);
    EXPECT_EQ(raws[19], 1.0);
    EXPECT_EQ(raws[21], 1.0);

    // c1 = -1 (s = -1): R(2) = -2 / ((3 * -1 - 1) * -0.5) = -1; R(-0.21) = 0.21 / -0.7... with
    // q = (0.4 * -1 - 1) * -0.5 = 0.7: 0.3.
    ExpectBothDirections(MakeTessara(TessaraLaw::Quadratic, 0, -1, 1), {{2, -1}, {-0.21, 0.3}});
    // c1 = 0, c2 = 1: R(4) = -4 / ((4 + 0) * -0.5) = 2; R(0) = 0 / 0 = NaN, nothing raised.
    auto noLinear = MakeTessara(TessaraLaw::Quadratic, 0, 0, 1);
    EXPECT_EQ(noLinear->MassToRaw(4.0), 2.0);
    EXPECT_TRUE(std::isnan(noLinear->MassToRaw(0.0)));
}

TEST(TessaraLaws, LinearClassAndQuadraticWithoutQuadraticTermAgree) {
    // c0 = 5, c1 = 2: R(9) = (9 - 5) / 2 = 2 in both; M(2) = 2 * 2 + 5 = 9.
    for (auto t : {MakeTessara(TessaraLaw::Linear, 5, 2), MakeTessara(TessaraLaw::Quadratic, 5, 2),
                   MakeTessara(TessaraLaw::Linear, 5, 2, 0.75)}) // the linear class ignores Q2
        ExpectBothDirections(t, {{9, 2}, {5, 0}, {-1, -3}});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto t :
         {MakeTessara(TessaraLaw::Linear, 5, 2), MakeTessara(TessaraLaw::Quadratic, 5, 2, 1)})
        EXPECT_TRUE(std::isnan(t->MassToRaw(nan)));
    // c1 = 0: an infinity, NaN for the mass c0.
    auto flat = MakeTessara(TessaraLaw::Linear, 5, 0);
    EXPECT_EQ(flat->MassToRaw(6.0), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(flat->MassToRaw(5.0)));
}

TEST(TessaraLaws, RawAxisOfTheTessaraPhysicalConstants) {
    // Offset a = 2, scale b = 4: W(i) = (i + indexOffset) * 0.25 + 0.5. With index offset 2 and
    // mass = raw * raw + raw: W(2) = 1.5, M = 2.25 + 1.5 = 3.75; I(R(3.75)) = (1.5 - 0.5) * 4 - 2.
    auto t = MakeTessara(TessaraLaw::Quadratic, 0, 1, 1, 2, 4);
    t->SetIndexOffset(2);
    EXPECT_EQ(t->IndexToRaw(2), 1.5);
    EXPECT_EQ(t->IndexToMass(2), 3.75);
    EXPECT_EQ(t->MassToIndex(3.75), 2.0);
    EXPECT_EQ(t->MassToNearestIndex(3.7), 2);
    std::vector<int> indices{0, 2, 6};
    std::vector<double> masses;
    t->IndexToMass(indices, masses);
    // W(0) = 1, M = 2; W(6) = 2.5, M = 8.75.
    EXPECT_EQ(masses, (std::vector<double>{2.0, 3.75, 8.75}));
}

TEST(TessaraLaws, DefaultObjectsMapIndexToRawToMass) {
    for (auto guid : {GetCalibrationTransformatorTessaraLinearGuid(),
                      GetCalibrationTransformatorTessaraQuadraticGuid()}) {
        auto t = CreateComponent<ICalibrationTransformator>(guid);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->IndexToRaw(7), 7.0);
        EXPECT_EQ(t->IndexToMass(7), 7.0);
        EXPECT_EQ(t->MassToRaw(3.5), 3.5);
        EXPECT_EQ(t->GetCalibrationStrategy(), 2);
    }
    EXPECT_TRUE(CVUKDynPtr<ICalibrationConstantsPhysicalTessara>(
        CreateComponent<ICalibrationTransformator>(
            GetCalibrationTransformatorTessaraQuadraticGuid())
            ->GetPhysicalConstants()));
    EXPECT_FALSE(CVUKDynPtr<ICalibrationConstantsPhysicalTessara>(
        CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorTessaraLinearGuid())
            ->GetPhysicalConstants()));
}

TEST(LinearLaws, BothDirectionsIndexOffsetAndRange) {
    // C0 = 100, C1 = 0.5: M(10) = 5 + 100 = 105, R(105) = 5 / 0.5 = 10.
    auto linear = MakeLinear(100, 0.5);
    ASSERT_TRUE(linear);
    ExpectBothDirections(linear, {{105, 10}, {100, 0}, {99, -2}});
    // Raw axis a = 2, b = 3, index offset 1: IndexToMass(0) = ((0 + 1) * 3 + 2) * 0.5 + 100.
    auto shifted = MakeLinear(100, 0.5, 2, 3);
    shifted->SetIndexOffset(1);
    EXPECT_EQ(shifted->IndexToMass(0), 102.5);
    // MassToIndex(102.5) = ((102.5 - 100) / 0.5 - 2) / 3 - 1 = 0.
    EXPECT_EQ(shifted->MassToIndex(102.5), 0.0);
    std::vector<double> range;
    shifted->IndexToMass(0, 2, range);
    // W(1) = 8, M = 104; W(2) = 11, M = 105.5.
    EXPECT_EQ(range, (std::vector<double>{102.5, 104.0, 105.5}));
    shifted->AssimilateIndexOffset();
    EXPECT_EQ(shifted->GetIndexOffset(), 0.0);
    EXPECT_EQ(shifted->IndexToMass(0), 102.5);
    // C1 = 0: an infinity, NaN for the mass C0; nothing raised.
    auto flat = MakeLinear(100, 0);
    EXPECT_EQ(flat->MassToRaw(101.0), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(flat->MassToRaw(100.0)));
}

TEST(LinearLaws, AnyPhysicalConstantsWithARawAxisAreAccepted) {
    // Tessara physical constants a = 2, b = 4 give W(i) = i * 0.25 + 0.5.
    auto linear = CreateComponentWithArgs<ICalibrationTransformator>(
        GetCalibrationTransformatorLinearGuid(), CreateCalibrationConstantsFunctionalLinear(0, 2),
        CreateCalibrationConstantsPhysicalTessara(2, 4));
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->IndexToRaw(2), 1.0);
    EXPECT_EQ(linear->IndexToMass(2), 2.0);
    // Defaults: raw = index = mass.
    auto defaults =
        CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorLinearGuid());
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->IndexToMass(7), 7.0);
    EXPECT_EQ(defaults->GetCalibrationStrategy(), 4);
}

TEST(PlainFamilyLaws, ConstantsOfAnotherFamilyAreRefused) {
    const auto refused = [](CVUKPtr<ICalibrationTransformator> t,
                            CVUKPtr<ICalibrationConstantsFunctional> constants) {
        const double before = t->MassToRaw(4.0);
        const auto e = QelTest::CatchVukError([&] { t->SetFunctionalConstants(constants); });
        EXPECT_TRUE(e.thrown);
        EXPECT_EQ(t->MassToRaw(4.0), before);
    };
    auto linearConstants =
        CVUKPtr<ICalibrationConstantsFunctional>(CreateCalibrationConstantsFunctionalLinear(1, 2));
    // TOF2 laws need the shift view; the quadratic Tessara law the quadratic view.
    refused(MakeTOF2(TOF2Law::Linear, 0, 0, 1), linearConstants);
    refused(MakeTOF2(TOF2Law::Cubic, 0, 0, 1),
            CVUKPtr<ICalibrationConstantsFunctional>(CreateCalibrationConstantsFunctionalTOF1()));
    refused(MakeTessara(TessaraLaw::Quadratic, 0, 1, 1), linearConstants);
    // The linear laws take any constants with the linear view.
    auto tessaraLinear = MakeTessara(TessaraLaw::Linear, 0, 1);
    tessaraLinear->SetFunctionalConstants(linearConstants);
    EXPECT_EQ(tessaraLinear->RawToMass(1.0), 3.0);
}

TEST(PlainFamilyLaws, SettingConstantsLaterDoesNotReachTheTransformator) {
    auto constants = MakeTOF2Constants(0, 0, 1, 1);
    auto tof2 = CreateCalibrationTransformatorTOF2Quadratic(constants, MakePhysicalTOF(0, 1));
    constants->SetShift(6);
    constants->SetCoefficient2(5);
    EXPECT_EQ(tof2->MassToRaw(4.0), 6.0);
}

} // namespace
