// The TOF laws on the scalar operations: both directions, nearest indices, widths, index offsets
// and raw range. Golden values are worked out by hand in the comments.
#include "EngineFixtures.h"
#include "support/VukErrorCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using namespace EngineTest;

TEST(TOFLaws, LinearLawBothDirections) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    // c0 = 10, c1 = 4: R(m) = ssqrt(4m) + 10; M(r) = (r - 10) * |r - 10| / 4.
    auto tof = MakeTOF(Law::Linear, 10, 4);
    ASSERT_TRUE(tof);
    const struct { double mass, raw; } cases[] = {{100, 30}, {-4, 6}, {0, 10}, {25, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(tof->MassToRaw(c.mass), c.raw) << c.mass;
        EXPECT_EQ(tof->RawToMass(c.raw), c.mass) << c.raw;
    }
}

TEST(TOFLaws, QuadraticLawBothDirections) {
    // c0 = 10, c1 = 4, c2 = 0.25: R(100) = 25 + 20 + 10 = 55; M(55): D = 4 + 45 = 49,
    // q = (7 + 2) * -0.5 = -4.5, y = -45 / -4.5 = 10, M = 100. R(-4) = -1 - 4 + 10 = 5; M(5):
    // D = 4 + 5 = 9, q = -2.5, y = 5 / -2.5 = -2, M = -4.
    auto tof = MakeTOF(Law::Quadratic, 10, 4, 0.25);
    ASSERT_TRUE(tof);
    EXPECT_EQ(tof->MassToRaw(100.0), 55.0);
    EXPECT_EQ(tof->RawToMass(55.0), 100.0);
    EXPECT_EQ(tof->MassToRaw(-4.0), 5.0);
    EXPECT_EQ(tof->RawToMass(5.0), -4.0);
    EXPECT_EQ(tof->MassToRaw(0.0), 10.0);
    EXPECT_EQ(tof->RawToMass(10.0), 0.0);
}

TEST(TOFLaws, QuadraticInverseWithoutRealSolutionRaises) {
    // c2 = -0.25: for r >= 10, D = 4 - (10 - r) = 14 - r. r = 14: D = 0 is accepted, q = -1,
    // y = 4, M = 16 (and R(16) = -4 + 8 + 10 = 14); r = 14.5: D < 0.
    auto tof = MakeTOF(Law::Quadratic, 10, 4, -0.25);
    EXPECT_EQ(tof->RawToMass(14.0), 16.0);
    EXPECT_EQ(tof->MassToRaw(16.0), 14.0);
    try {
        tof->RawToMass(14.5);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "complex valued solution in computation due to invalid calibration "
                               "constants/value range");
    }
    EXPECT_THROW(tof->IndexToMass(14.5), std::logic_error);
}

TEST(TOFLaws, IndexSideWithOffsetAndAssimilation) {
    // Raw axis 5 + 0.5 i, index offset 2: W(0) = (0 + 2) * 0.5 + 5 = 6; I(6) = 1 / 0.5 - 2 = 0.
    auto tof = MakeTOF(Law::Linear, 10, 4, 0, 5, 0.5);
    tof->SetIndexOffset(2);
    EXPECT_EQ(tof->GetIndexOffset(), 2);
    EXPECT_EQ(tof->IndexToRaw(0.0), 6.0);
    EXPECT_EQ(tof->IndexToRaw(0), 6.0);
    EXPECT_EQ(tof->RawToIndex(6.0), 0.0);
    // M(6) = -16 / 4 = -4.
    EXPECT_EQ(tof->IndexToMass(0), -4.0);
    tof->AssimilateIndexOffset();
    EXPECT_EQ(tof->GetIndexOffset(), 0);
    EXPECT_EQ(tof->IndexToRaw(0.0), 6.0);
    EXPECT_EQ(tof->IndexToRaw(3.0), 7.5);
    EXPECT_EQ(
        CVUKDynPtr<ICalibrationConstantsPhysicalTOF>(tof->GetPhysicalConstants())->GetOffset(),
        6.0);
}

TEST(TOFLaws, RawRangeMovesTheRawOrigin) {
    // Grid 100 + 0.5 k: the origin moves to 101 for 101.3.
    auto tof = MakeTOF(Law::Quadratic, 10, 4, 0.25, 100, 0.5);
    tof->SetRawRange(101.3, 5000);
    EXPECT_EQ(tof->IndexToRaw(0), 101.0);
    EXPECT_EQ(tof->IndexToRaw(2), 102.0);
}

TEST(TOFLaws, NearestIndexRoundsHalfUpTowardZeroAndSaturates) {
    // Default raw axis: raw = index.
    auto tof = MakeTOF(Law::Linear, 0, 1);
    const struct {
        double raw;
        int nearest;
    } cases[] = {{-2.5, -2},
                 {-1.7, -1},
                 {-0.7, 0},
                 {-0.5, 0},
                 {0.49999999999999994, 1},
                 {2.49, 2},
                 {2.5, 3},
                 {std::nan(""), INT_MIN},
                 {1e300, INT_MAX},
                 {-1e300, INT_MIN},
                 {2147483646.6, INT_MAX},
                 {-2147483648.9, INT_MIN}};
    std::vector<double> raws;
    for (const auto& c : cases) {
        EXPECT_EQ(tof->RawToNearestIndex(c.raw), c.nearest) << c.raw;
        raws.push_back(c.raw);
    }
    // The vector forms give the same integers, serially and on the collected path.
    for (std::size_t n : {raws.size(), std::size_t{150}}) {
        std::vector<double> input(n);
        for (std::size_t k = 0; k < n; ++k)
            input[k] = raws[k % raws.size()];
        std::vector<int> indices;
        tof->RawToNearestIndex(input, indices);
        ASSERT_EQ(indices.size(), n);
        for (std::size_t k = 0; k < n; ++k)
            EXPECT_EQ(indices[k], cases[k % raws.size()].nearest) << k;
    }
    // Mass form: R(m) = ssqrt(m) here, so mass 6.25 is raw 2.5.
    EXPECT_EQ(tof->MassToNearestIndex(6.25), 3);
}

TEST(TOFLaws, WidthsAroundAMass) {
    auto tof = MakeTOF(Law::Linear, 10, 4);
    // Index of mass 100 is 30; window 29..31 -> M(31) - M(29) = 110.25 - 90.25.
    EXPECT_EQ(tof->GetMassWidth(100, 2), 20.0);
    // Index of mass 0 is 10; window -5..25 moves to 0..30: M(30) - M(0) = 100 - (-25).
    EXPECT_EQ(tof->GetMassWidth(0, 30), 125.0);
    // Window 90..110: (sqrt(440) + 10) - (sqrt(360) + 10).
    EXPECT_DOUBLE_EQ(tof->GetIndexWidth(100, 20), 2.0025110023927546);
    // Window -40..-20 lies below the mass of index 0 (-25), so -25..-5: 10 - sqrt(20).
    EXPECT_DOUBLE_EQ(tof->GetIndexWidth(-30, 20), 5.52786404500042);
}

TEST(TOFLaws, DefaultTransformatorsHoldDefaultTOFConstants) {
    for (Law law : {Law::Linear, Law::Quadratic}) {
        auto tof = CreateComponent<ICalibrationTransformator>(GuidOf(law));
        ASSERT_TRUE(tof);
        EXPECT_EQ(tof->GetIndexOffset(), 0);
        EXPECT_EQ(tof->IndexToRaw(7), 7.0);  // offset 0, step 1
        EXPECT_EQ(tof->MassToRaw(0.0), 0.0); // c0 = D0 = 0
        EXPECT_EQ(tof->MassToRaw(4.0), 2.0); // c1 = FromTOF1Constant(ToTOF1Constant(1)) = 1
        EXPECT_EQ(tof->GetCalibrationStrategy(), 1);
        EXPECT_EQ(tof->GetCalibMode(), -1);
        tof->SetCalibMode(5);
        EXPECT_EQ(tof->GetCalibMode(), 5);
    }
}

} // namespace
