// Vector inversion with continuation.
#include "numerics/ContinuationInverse.h"

#include "numerics/CFuncBaseElem.h"
#include "numerics/NewtonBisection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace VELN::HRV {

namespace {
// Inverts a function for a list of targets, starting each search at the previous solution, which
// pays off when neighbouring targets are close. The first target uses the base class's scalar
// inversion; later ones use Newton steps with bisection on [a, b] as fallback.
constexpr double kContinuationTolerance = 1e-10;
constexpr int kContinuationNewtonSteps = 100;
} // namespace

void InverseWithContinuation(const CFuncBaseElem& elem, const CFunctionImp& owner,
                             const std::vector<double>& ys, std::vector<double>& xs, double x0,
                             double a, double b, std::vector<int>& status,
                             std::vector<double>& residual, int mode) {
    const std::size_t n = ys.size();
    xs.assign(n, 0.0);
    residual.assign(n, 0.0);
    status.assign(n, 0);
    if (n == 0)
        return;
    const auto f = [&](double x) { return elem.Evaluate(owner, x, mode); };
    const auto df = [&](double x) { return elem.Derivative(owner, x, mode); };

    std::uint32_t firstStatus = 0;
    xs[0] = elem.CFuncBaseElem::Inverse(owner, ys[0], x0, a, b, firstStatus, residual[0], mode);
    status[0] = static_cast<int>(firstStatus);
    if (n < 2)
        return;

    const double fa = f(a);
    const double fb = f(b);
    for (std::size_t k = 1; k < n; ++k) {
        const double y = ys[k];
        // Relative above magnitude 1, absolute below: y = 1000 allows 1e-7, y = 0.5 allows 1e-10.
        const double tol = std::max(std::fabs(y) * kContinuationTolerance, kContinuationTolerance);
        double x = xs[k - 1];
        // Recovers f at the previous x from its target and residual, without a new evaluation.
        double r = ys[k - 1] + residual[k - 1] - y;
        int found = 0;
        // Both ends lie on the same side of y, so no bracket exists: x stays at the previous
        // solution with status 0.
        if ((fa - y) * (fb - y) > 0) {
            r = f(x) - y;
        } else {
            for (int i = 0; std::fabs(r) > tol;) {
                const double d = df(x);
                ++i;
                if (std::fabs(d) <= kNewtonMinSlope || x < a || x > b) {
                    r = f(x) - y;
                    break;
                }
                x = x - r / d;
                r = f(x) - y;
                if (i >= kContinuationNewtonSteps)
                    break;
            }
            if (std::fabs(r) <= tol) {
                found = 1;
            } else {
                // Newton stopped short of the tolerance, so bisection restarts from the whole
                // bracket and updates r.
                x = BisectOnBracket(f, y, a, b, fa - y, tol, r);
                found = std::fabs(r) < tol ? 1 : 0;
            }
        }
        status[k] = found;
        residual[k] = r;
        xs[k] = x;
    }
}

} // namespace VELN::HRV
