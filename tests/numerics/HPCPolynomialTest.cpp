// Type 9, the HPC-extended polynomial: values, slopes and inversions worked out by hand.
#include "numerics/CFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using VELN::HRV::CFunction;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

CFunction MakeHPC(const std::vector<double>& extension, const std::vector<double>& coeffs) {
    std::uint32_t status = 0;
    CFunction f(9, extension, coeffs, status);
    EXPECT_EQ(status, 1u);
    return f;
}
} // namespace

// Extension [0, 10, 0.5], P(x) = 1.001 x. Inside: P(5) = 1.001 * 5 + 0 (Horner).
// Right of 10: g = P(10) - 10 = 0.01, d = 2, f(12) = g exp(-(2 * 0.5 * 2)) + 12 = 12.0013533528...
// f'(12) = 1 - g (0.5 * 2 * 2) exp(-2). Left of 0: P(0) = 0, so g = 0 and f(-2) = -2.
TEST(HPCPolynomial, ValuesAndSlopesInsideAndOutside) {
    const CFunction f = MakeHPC({0.0, 10.0, 0.5}, {0.0, 1.001});
    const double g = 1.001 * 10.0 + 0.0 - 10.0;
    EXPECT_EQ(f(5.0, 1), 1.001 * 5.0 + 0.0);
    EXPECT_EQ(f(12.0, 1), g * std::exp(-(2.0 * 0.5 * 2.0)) + 12.0);
    EXPECT_NEAR(f(12.0, 1), 12.001353352832366, 1e-14);
    EXPECT_EQ(f(-2.0, 1), -2.0);

    std::vector<double> slopes;
    f.Derivative({12.0, 5.0}, slopes);
    EXPECT_EQ(slopes[0], 1 - g * (0.5 * 2 * 2.0) * std::exp(-(2.0 * 0.5 * 2.0)));
    EXPECT_NEAR(slopes[0], 0.9972932943352683, 1e-15);
    EXPECT_EQ(slopes[1], 1.001);
}

TEST(HPCPolynomial, RangeSlackAndDefaultDamping) {
    const CFunction f = MakeHPC({0.0, 10.0, 0.5}, {0.0, 1.001});
    // Within 1e-10 beyond the edge the polynomial still applies.
    EXPECT_EQ(f(10.0 + 5e-11, 1), 1.001 * (10.0 + 5e-11) + 0.0);

    // [lo, hi] alone damps with c = 1: f(12) = g exp(-4) + 12.
    const CFunction twoNodes = MakeHPC({0.0, 10.0}, {0.0, 1.001});
    EXPECT_EQ(twoNodes(12.0, 1), (1.001 * 10.0 - 10.0) * std::exp(-(2.0 * 1.0 * 2.0)) + 12.0);

    // One node: the range is open, the polynomial applies everywhere.
    const CFunction open = MakeHPC({3.0}, {0.0, 1.001});
    EXPECT_EQ(open(1e6, 1), 1.001 * 1e6 + 0.0);
}

TEST(HPCPolynomial, InversionInsideAndThroughTheGaussianBranch) {
    const CFunction f = MakeHPC({0.0, 10.0, 0.5}, {0.0, 1.001});
    std::uint32_t status = 0;
    double residual = 1.0;

    // Start 5: f(5) - 3.003 = 2.002, slope 1.001, one Newton step lands on 3.
    const double inside = f.Inverse(3.003, 0.0, 10.0, status, residual);
    EXPECT_EQ(status, 1u);
    EXPECT_NEAR(inside, 3.0, 1e-12);
    EXPECT_LE(std::fabs(residual), 1e-13);

    const double target = f(12.0, 1);
    const double outside = f.Inverse(target, 11.0, 14.0, status, residual);
    EXPECT_EQ(status, 1u);
    EXPECT_NEAR(outside, 12.0, 1e-12);
    EXPECT_LE(std::fabs(residual), 1e-13 * target);
}

// A reversed or NaN mass range (as a stored calibration can hold) must not send the edge value
// back outside the range: the edge uses Horner directly. Reversed [10, 0]: every x is outside;
// x = 5 lies below lo = 10, so f(5) = (P(10) - 10) exp(-(-5 * 0.5 * -5)) + 5.
TEST(HPCPolynomial, ReversedOrNaNRangeEvaluatesWithoutRecursion) {
    const CFunction reversed = MakeHPC({10.0, 0.0, 0.5}, {0.0, 1.001});
    EXPECT_EQ(reversed(5.0, 1), (1.001 * 10.0 - 10.0) * std::exp(-(-5.0 * 0.5 * -5.0)) + 5.0);
    std::uint32_t status = 7;
    double residual = 0.0;
    reversed.Inverse(5.0, 0.0, 10.0, status, residual);
    EXPECT_LE(status, 1u);

    // NaN lo: no x is inside and none is below NaN, so the upper edge 10 applies.
    const CFunction nanRange = MakeHPC({kNaN, 10.0, 0.5}, {0.0, 1.001});
    EXPECT_EQ(nanRange(5.0, 1), (1.001 * 10.0 - 10.0) * std::exp(-(-5.0 * 0.5 * -5.0)) + 5.0);
    EXPECT_TRUE(std::isnan(nanRange(kNaN, 1)));
    nanRange.Inverse(5.0, 0.0, 10.0, status, residual);
    EXPECT_LE(status, 1u);
}

// Vector inversion continues from the previous solution: monotone targets inside [f(a), f(b)]
// all converge; a target above f(b) keeps the previous solution with status 0.
TEST(HPCPolynomial, VectorInversionWithContinuation) {
    const CFunction f = MakeHPC({0.0, 10.0, 0.5}, {0.0, 1.001});
    const std::vector<double> targets = {1.001, 2.002, 3.003, 50.0, 4.004};
    std::vector<double> x;
    std::vector<int> status;
    std::vector<double> residual;
    f.Inverse(targets, x, 0.0, 10.0, status, residual);
    ASSERT_EQ(x.size(), targets.size());
    for (std::size_t k : {0u, 1u, 2u, 4u}) {
        EXPECT_EQ(status[k], 1) << k;
        EXPECT_NEAR(x[k], targets[k] / 1.001, 1e-9) << k;
        EXPECT_LE(std::fabs(residual[k]), std::max(targets[k] * 1e-10, 1e-10)) << k;
    }
    EXPECT_EQ(status[3], 0);
    EXPECT_EQ(x[3], x[2]);
    EXPECT_EQ(residual[3], f(x[2], 1) - 50.0);
}
