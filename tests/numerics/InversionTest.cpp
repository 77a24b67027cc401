// The element inversion (Newton from the start value, then bisection on the caller's bracket)
// along its paths, on plain polynomials (type 4) so that every number can be followed by hand.
// Tolerance max(1e-13, |y| 1e-13).
#include "numerics/CFunction.h"
#include "numerics/CSpec1dElemFunc.h"

#include <gtest/gtest.h>

#include <cmath>

using VELN::HRV::CFunction;

namespace {
CFunction Polynomial(const std::vector<double>& coeffs) {
    std::uint32_t status = 0;
    CFunction f(4, {-10.0, 10.0}, coeffs, status);
    EXPECT_EQ(status, 1u);
    return f;
}

struct InversionCase {
    const char* path;
    std::vector<double> coeffs;
    double y, x0, a, b;
    double expected;
    std::uint32_t status;
};
} // namespace

TEST(Inversion, Paths) {
    const InversionCase cases[] = {
        // x^3 = 0.125 from 0: slope 0, so bisection on [-1, 1]: the first pass repeats m = 0
        // (a := 0), the second hits 0.5 exactly (r = 0).
        {"zero slope", {0, 0, 0, 1}, 0.125, 0.0, -1.0, 1.0, 0.5, 1},
        // x + 5e-14 = 0: the residual at the start is below the floor 1e-13 (not |y| 1e-13 = 0).
        {"tolerance floor", {5e-14, 1}, 0.0, 0.0, -1.0, 1.0, 0.0, 1},
        // 2x = 2 on [0, 1]: f(b) = y is a sign change (product 0); Newton lands on b, which
        // sends the search to bisection from a; it stops at 1 - 2^-44 where |r| = 2^-43 < 2e-13.
        {"step onto the bracket end", {0, 2}, 2.0, 0.5, 0.0, 1.0, 1 - std::ldexp(1.0, -44), 1},
        // 2x - 1 = 0 on [-1, 0.5] from 0: the step lands on b = 0.5; bisection ends at
        // 0.5 - 1.5 * 2^-45 with |r| = 3 * 2^-45 < 1e-13.
        {"step onto b", {-1, 2}, 0.0, 0.0, -1.0, 0.5, 0.5 - 1.5 * std::ldexp(1.0, -45), 1},
        // x^2 = 4 on [3, 5]: f - y is positive at both ends, the start comes back unchanged.
        {"no sign change", {0, 0, 1}, 4.0, 4.5, 3.0, 5.0, 4.5, 0},
        // 3x + 1 = 7 from 0: one exact Newton step.
        {"newton", {1, 3}, 7.0, 0.0, -5.0, 5.0, 2.0, 1},
    };
    for (const InversionCase& c : cases) {
        const CFunction f = Polynomial(c.coeffs);
        std::uint32_t status = 9;
        double residual = 9.0;
        const double x = f.Inverse(c.y, c.x0, c.a, c.b, status, residual);
        EXPECT_EQ(x, c.expected) << c.path;
        EXPECT_EQ(status, c.status) << c.path;
        EXPECT_EQ(residual, f(x, 1) - c.y) << c.path;
    }
}

// The default vector inversion starts every element after the first from the previous solution:
// x^3 = 0 from the start 0.5 converges by Newton, x^3 = 0.125 from there too; starting the second
// from x0 again would end elsewhere only by rounding, so compare with scalar runs.
TEST(Inversion, VectorFormStartsFromThePreviousSolution) {
    const CFunction f = Polynomial({0, 0, 0, 1});
    std::vector<double> x;
    std::vector<int> status;
    std::vector<double> residual;
    f.Inverse({0.125, 0.343}, x, 0.9, -1.0, 1.0, status, residual);
    std::uint32_t s = 0;
    double r = 0.0;
    const double first = f.Inverse(0.125, 0.9, -1.0, 1.0, s, r);
    const double second = f.Inverse(0.343, first, -1.0, 1.0, s, r);
    EXPECT_EQ(x, (std::vector<double>{first, second}));
    EXPECT_EQ(status, (std::vector<int>{1, 1}));
    EXPECT_NEAR(second, 0.7, 1e-13);
}

namespace {
// f(x) = -1 below 0.3 and +1 from there on, counting its evaluations: a sign change without a
// root, so the search runs to the end of the bisection.
class JumpElement : public VELN::HRV::CFuncElemImpl<JumpElement> {
public:
    JumpElement() : CFuncElemImpl(0) {}
    mutable int evaluations = 0;
    using CFuncBaseElem::Evaluate;
    double Evaluate(const VELN::HRV::CFunctionImp&, double x, int) const override {
        ++evaluations;
        return x < 0.3 ? -1.0 : 1.0;
    }
    double Derivative(const VELN::HRV::CFunctionImp&, double, int) const override { return 0.0; }
    std::vector<double> GetWeights(const VELN::HRV::CFunctionImp&, double, int) const override {
        return {};
    }
    std::uint32_t GetTypeCode() const override { return 99; }
    void AssignFields(const JumpElement&) {}
};
} // namespace

// Once the bisection midpoint equals an end of the bracket every further halving repeats it; the
// search stops there with the result of running to the 10000-step cap: the midpoint next to the
// jump, status 0 and residual +-1.
TEST(Inversion, BisectionStopsWhereTheBracketCannotShrink) {
    const VELN::HRV::CSpec1dElementFunction owner(VELN::HRV::kElemIntPolynomXAll);
    const JumpElement jump;
    std::uint32_t status = 9;
    double residual = 0.0;
    const double x = jump.Inverse(owner, 0.0, 0.5, 0.0, 1.0, status, residual, 1);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(std::fabs(residual), 1.0);
    EXPECT_LE(std::fabs(x - 0.3), 1e-16);
    EXPECT_LT(jump.evaluations, 200);
}
