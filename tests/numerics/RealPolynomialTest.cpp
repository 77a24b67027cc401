// Type 6, the real-exponent polynomial with linear continuation, worked out by hand.
#include "FunctionTestSupport.h"
#include "numerics/CFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using numerics_test::SlopeAt;
using VELN::HRV::CFunction;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Exponent parameters {0, 1, 1, 2}: p = 0 / 1 = 0, q = 1 / 2 = 0.5 (the square-root law).
const std::vector<int> kSquareRoot = {0, 1, 1, 2};

CFunction MakeReal(const std::vector<double>& range, const std::vector<double>& coeffs,
                   const std::vector<int>& params = {}) {
    std::uint32_t status = 0;
    CFunction f;
    if (params.empty())
        f.Init(6, range, coeffs, status);
    else
        f.Init(6, range, coeffs, params, status);
    EXPECT_EQ(status, 1u);
    return f;
}

} // namespace

// f(x) = 1 + 2 sqrt(x) on [0, 100]:
//   f(16) = 1 * (2 * 4 + 1) = 9; f'(16) = (0.5 * 2) * 16^-0.5 = 0.25;
//   f(144) = f(100) + 44 f'(100) = 21 + 44 * 0.1 = 25.4, slope 0.1 there;
//   f(0) = c0 = 1; f(-4) = f(0) - 4 f'(0) = 1 - 4 * (q c1 = 1) = -3.
TEST(RealPolynomial, SquareRootLawInsideAndContinued) {
    const CFunction f = MakeReal({0.0, 100.0}, {1.0, 2.0}, kSquareRoot);
    EXPECT_EQ(f(16.0, 1), 9.0);
    EXPECT_EQ(SlopeAt(f, 16.0), 0.25);
    EXPECT_EQ(f(144.0, 1), 21.0 + 44.0 * std::pow(100.0, -0.5));
    EXPECT_NEAR(f(144.0, 1), 25.4, 1e-13);
    EXPECT_EQ(SlopeAt(f, 144.0), std::pow(100.0, -0.5));
    EXPECT_EQ(f(0.0, 1), 1.0);
    EXPECT_EQ(f(-4.0, 1), -3.0);
}

TEST(RealPolynomial, Inversion) {
    const CFunction f = MakeReal({0.0, 100.0}, {1.0, 2.0}, kSquareRoot);
    std::uint32_t status = 0;
    double residual = 0.0;
    EXPECT_NEAR(f.Inverse(9.0, 0.0, 100.0, status, residual), 16.0, 1e-12);
    EXPECT_EQ(status, 1u);

    // f(0) - 100 = -99 and f(100) - 100 = -79: no sign change, start 50 returned as it is.
    EXPECT_EQ(f.Inverse(100.0, 0.0, 100.0, status, residual), 50.0);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(residual, 1.0 * (2.0 * std::pow(50.0, 0.5) + 1.0) - 100.0);
    EXPECT_NEAR(residual, -84.85786437626905, 1e-12);

    // Without parameters an ordinary polynomial: 1 + 2x = 7 from start 5 is one exact step to 3.
    const CFunction line = MakeReal({0.0, 10.0}, {1.0, 2.0});
    EXPECT_EQ(line.Inverse(7.0, 0.0, 10.0, status, residual), 3.0);
    EXPECT_EQ(status, 1u);
    EXPECT_EQ(residual, 0.0);
}

// A negative bound is raised to 0; any node count other than two gives [1e-10, 1].
TEST(RealPolynomial, RangeRules) {
    const CFunction raised = MakeReal({-5.0, 10.0}, {1.0, 2.0});
    const CFunction plain = MakeReal({0.0, 10.0}, {1.0, 2.0});
    for (double x : {-3.0, -1.0, 0.0, 5.0, 12.0})
        EXPECT_EQ(raised(x, 1), plain(x, 1)) << x;
    EXPECT_EQ(raised(-1.0, 1), -1.0); // f(0) - 1 * f'(0) = 1 - 2

    // x^2 on [1e-10, 1]: f(2) = f(1) + 1 * f'(1) = 1 + 2 = 3, not 4.
    const CFunction three = MakeReal({0.0, 5.0, 10.0}, {0.0, 0.0, 1.0});
    EXPECT_EQ(three(2.0, 1), 3.0);
    EXPECT_EQ(three(0.5, 1), 0.25);
}

// With a nonzero exponent offset the slope is the exact derivative of the value:
// p = 1, q = 1, coefficients {1, 2}: f(x) = x (1 + 2x), f'(x) = 1 + 4x, so f'(3) = 13.
TEST(RealPolynomial, ExponentOffsetSlopeIsTheValuesDerivative) {
    const CFunction f = MakeReal({0.0, 10.0}, {1.0, 2.0}, {1, 1, 1, 1});
    EXPECT_EQ(f(3.0, 1), 21.0);
    EXPECT_DOUBLE_EQ(SlopeAt(f, 3.0), 13.0);
    std::uint32_t status = 0;
    double residual = 0.0;
    EXPECT_NEAR(f.Inverse(21.0, 0.0, 10.0, status, residual), 3.0, 1e-12);
    EXPECT_EQ(status, 1u);
}

// Reversed and NaN ranges (reachable from stored calibrations) end in finite continuations.
// Reversed [10, 0]: x = 5 lies below lo = 10, so f(5) = f_in(10) - 5 f_in'(10) = 21 - 10 = 11.
TEST(RealPolynomial, ReversedOrNaNRangeEvaluatesWithoutRecursion) {
    const CFunction reversed = MakeReal({10.0, 0.0}, {1.0, 2.0});
    EXPECT_EQ(reversed(5.0, 1), 11.0);
    std::uint32_t status = 7;
    double residual = 0.0;
    reversed.Inverse(5.0, 0.0, 10.0, status, residual);
    EXPECT_LE(status, 1u);

    const CFunction nanRange = MakeReal({kNaN, 10.0}, {1.0, 2.0});
    EXPECT_EQ(nanRange(5.0, 1), 21.0 + (5.0 - 10.0) * 2.0); // continued from hi = 10
    EXPECT_TRUE(std::isnan(nanRange(kNaN, 1)));
    nanRange.Inverse(5.0, 0.0, 10.0, status, residual);
    EXPECT_LE(status, 1u);
}
