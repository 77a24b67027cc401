// One golden row per function type: value, slope and inversion with its status, worked out by
// hand (the polynomial types 4, 6 and 9 have their own files with more cases).
#include "FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using numerics_test::MakeFunction;
using numerics_test::SlopeAt;

namespace {
struct TypeGolden {
    const char* what;
    std::uint32_t type;
    std::vector<double> x, y;
    double at, value, slope, slopeTolerance;
    double target, a, b, solution, solutionTolerance;
    std::uint32_t status;
};
} // namespace

TEST(TypeGoldens, ValueSlopeAndInversion) {
    const TypeGolden cases[] = {
        // Steps 7 | 9 over {0, 1, 2}: slope 0 inside a step; 8 lies in the jump, where Newton's
        // central slopes only oscillate, and bisection on [0, 2] closes in on 1 from below until
        // the midpoint rounds to 1 itself (f = 9, residual 1).
        {"1 constant", 1, {0, 1, 2}, {7, 9}, 0.5, 7, 0, 0, 8, 0, 2, 1, 0, 0},
        // 10 + 10x on [0, 1]: from the start 0.75, f(0.75) = 17.5 and the central slope 10.
        {"2 linear", 2, {0, 1, 2}, {10, 20, 40}, 0.5, 15, 10, 1e-8, 17.5, 0, 1.5, 0.75, 1e-12, 1},
        // Spline {0, 1, 0} with second derivatives {0, -3, 0}: at 0.5 (A = B = 0.5)
        // f = 0.6875 and f' = (1 - 0) + (3 B^2 - 1) / 6 * (-3) = 1.125; increasing on [0, 1).
        {"3 spline",
         3,
         {0, 1, 2},
         {0, 1, 0, 0, -3, 0},
         0.5,
         0.6875,
         1.125,
         1e-8,
         0.6875,
         0,
         0.8,
         0.5,
         1e-12,
         1},
        // 1 + x on [0, 10], identity outside: from 4 one exact Newton step to 5.
        {"5 identity outside", 5, {0, 10}, {1, 1}, 5, 6, 1, 0, 6, 0, 8, 5, 0, 1},
        // Linear grid 0 | 10 | 40: 25 at 1.5 with slope 30.
        {"7 linear grid", 7, {0, 1, 2}, {0, 10, 40}, 1.5, 25, 30, 1e-7, 25, 0, 2, 1.5, 1e-9, 1},
        // Haar of {0, 4, 8, 4}: 1 on (0, 0.5], 3 on (0.5, 1); 2 lies in the jump at 0.5, so the
        // bisection ends there with status 0.
        {"8 Haar", 8, {0, 1, 2, 3}, {0, 4, 8, 4}, 0.75, 3, 0, 1e-9, 2, 0.25, 0.9, 0.5, 1e-15, 0},
        // Akima {0, 1, 0} with slopes {1, 0, -1}: at 0.5, 0.625 with slope 1.25; increasing on
        // [0, 1).
        // clang-format off
        {"10 Akima", 10, {0, 1, 2}, {0, 1, 0, 1, 0, -1},
         0.5, 0.625, 1.25, 1e-8, 0.625, 0, 0.8, 0.5, 1e-12, 1},
        {"11 constrained Akima", 11, {0, 1, 2}, {0, 1, 0, 1, 0, -1},
         0.5, 0.625, 1.25, 1e-8, 0.625, 0, 0.8, 0.5, 1e-12, 1},
        // clang-format on
    };
    for (const TypeGolden& c : cases) {
        const VELN::HRV::CFunction f = MakeFunction(c.type, c.x, c.y);
        EXPECT_NEAR(f(c.at, 1), c.value, 1e-12) << c.what;
        EXPECT_NEAR(SlopeAt(f, c.at), c.slope, c.slopeTolerance) << c.what;
        std::uint32_t status = 9;
        double residual = 0.0;
        const double x = f.Inverse(c.target, c.a, c.b, status, residual);
        EXPECT_NEAR(x, c.solution, c.solutionTolerance) << c.what;
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(residual, f(x, 1) - c.target) << c.what;
    }
}
