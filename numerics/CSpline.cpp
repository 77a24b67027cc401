// Cubic-spline kernel.
#include "numerics/CSpline.h"

#include "numerics/BracketSearch.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace VELN::HRV {

namespace {
// Computes cubic-spline second derivatives and evaluates the resulting curve. Callers run
// xy_spline once per table, then pass its y2 to an evaluator with the same nodes and values. The
// evaluators bracket x between two nodes and differ in how much they precompute per interval. Node
// distances are divisors throughout, so neighbouring nodes must differ.
constexpr double kSixth = 0.16666666666666666;
constexpr double kNaturalEndSlope = 9.9e9;
constexpr double kFlushBelow = 1e-10;

// Also turns infinities and NaN into 0, which keeps one bad term from spreading through the
// sweeps.
double Flushed(double v) {
    return (std::fabs(v) < kFlushBelow || !std::isfinite(v)) ? 0.0 : v;
}

bool TableSizesMatch(const std::vector<double>& xa, const std::vector<double>& ya,
                     const std::vector<double>& y2a) {
    return ya.size() == xa.size() && y2a.size() == xa.size();
}
} // namespace

int CSpline::xy_splint(const std::vector<double>& xa, const std::vector<double>& ya,
                       const std::vector<double>& y2a, double x, double& y) const {
    // Set before the checks so that a failing call still leaves a defined y.
    y = 0.0;
    if (!TableSizesMatch(xa, ya, y2a))
        return kSplineSizeMismatch;
    if (xa.empty())
        return kSplineEmpty;
    int klo = 0;
    int khi = 0;
    BracketByBisection(xa, x, klo, khi);
    const double h = xa[khi] - xa[klo];
    const double inv = 1 / h;
    // A and B are the linear weights of the low and high node and sum to 1. Nodes 0 and 2, values
    // 1 and 3, second derivatives 0 and 6 at x = 1: A = B = 0.5, the cubic part is -1.5, the
    // linear part 2, so y = 0.5.
    const double A = (xa[khi] - x) * inv;
    const double B = (x - xa[klo]) * inv;
    y = ((B * B * B - B) * y2a[khi] + (A * A * A - A) * y2a[klo]) * (h * h) * kSixth + B * ya[khi] +
        A * ya[klo];
    return kSplineOk;
}

int CSpline::xy_splint(const std::vector<double>& xa, const std::vector<double>& ya,
                       const std::vector<double>& y2a, const std::vector<double>& xs,
                       std::vector<double>& ys) const {
    ys.assign(xs.size(), 0.0);
    // Emptiness is tested before sizes, so an empty ya beside a filled xa gives 2420 here but 2421
    // in the scalar form.
    if (xs.empty() || xa.empty() || ya.empty() || y2a.empty())
        return kSplineEmpty;
    if (!TableSizesMatch(xa, ya, y2a))
        return kSplineSizeMismatch;
    int klo = 0;
    int khi = 0;
    BracketByBisection(xa, xs[0], klo, khi);
    double h = 0, inv = 0, h2Sixth = 0, P = 0, Q = 0;
    // Everything that depends only on the interval. On [2, 4], P = 2 and Q = 1, so x = 3 gives A =
    // 2 - 1.5 = 0.5.
    const auto intervalConstants = [&] {
        h = xa[khi] - xa[klo];
        inv = 1 / h;
        h2Sixth = h * h * kSixth;
        P = inv * xa[khi];
        Q = inv * xa[klo];
    };
    // The first bracket comes from the bisection, so its constants must exist before the hunt
    // reports any change.
    intervalConstants();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double x = xs[i];
        if (HuntBracket(xa, x, klo, khi))
            intervalConstants();
        const double A = P - inv * x;
        const double B = inv * x - Q;
        ys[i] = ((B * B * B - B) * y2a[khi] + (A * A * A - A) * y2a[klo]) * h2Sixth + A * ya[klo] +
                B * ya[khi];
    }
    return kSplineOk;
}

int CSpline::xy_spline(const std::vector<double>& xa, const std::vector<double>& ya, double yp1,
                       double ypn, std::vector<double>& y2) const {
    const std::size_t n = xa.size();
    if (n < 2) {
        y2.clear();
        return kSplineEmpty;
    }
    // Unlike the short-table exit above, this one leaves y2 untouched.
    if (ya.size() != n)
        return kSplineSizeMismatch;
    std::vector<double> u;
    try {
        u.assign(n, 0.0);
        y2.assign(n, 0.0);
    } catch (const std::bad_alloc&) {
        return kSplineNoMemory;
    }
    if (yp1 > kNaturalEndSlope) {
        y2[0] = u[0] = 0.0;
    } else {
        // Prescribed start slope: these two entries encode the first row of the system.
        y2[0] = -0.5;
        u[0] = (3.0 / (xa[1] - xa[0])) * ((ya[1] - ya[0]) / (xa[1] - xa[0]) - yp1);
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double sig = (xa[i] - xa[i - 1]) / (xa[i + 1] - xa[i - 1]);
        const double p = sig * y2[i - 1] + 2.0;
        // During this forward sweep y2 holds elimination factors and u the reduced right-hand
        // side; y2 becomes second derivatives only in the back substitution.
        y2[i] = (sig - 1.0) / p;
        const double slopeRight = (ya[i + 1] - ya[i]) / (xa[i + 1] - xa[i]);
        const double slopeLeft = (ya[i] - ya[i - 1]) / (xa[i] - xa[i - 1]);
        u[i] = Flushed((6.0 * (slopeRight - slopeLeft) / (xa[i + 1] - xa[i - 1]) - sig * u[i - 1]) /
                       p);
    }
    // Zero qn and un make the last second derivative 0, the natural end.
    double qn = 0.0;
    double un = 0.0;
    if (ypn <= kNaturalEndSlope) {
        const double h = xa[n - 1] - xa[n - 2];
        qn = 0.5;
        un = (3.0 / h) * (ypn - (ya[n - 1] - ya[n - 2]) / h);
    }
    y2[n - 1] = (un - qn * u[n - 2]) / (qn * y2[n - 2] + 1.0);
    // Runs from n - 2 down to 0. Nodes 0, 1, 2 with values 0, 1, 0 and natural ends: y2[1] = -0.25
    // and u[1] = -3 beforehand, giving second derivatives 0, -3, 0.
    for (std::size_t k = n - 1; k-- > 0;)
        y2[k] = Flushed(y2[k] * y2[k + 1] + u[k]);
    return kSplineOk;
}

int CSpline::xy_splint_powers(const std::vector<double>& xa, const std::vector<double>& ya,
                              const std::vector<double>& y2a, const double* xs, double* ys,
                              int count) const {
    // Must precede the read of xs[0] below.
    if (xa.empty() || ya.empty() || y2a.empty() || count < 1)
        return kSplineOk;
    if (!TableSizesMatch(xa, ya, y2a)) {
        std::fill(ys, ys + count, 0.0);
        return kSplineSizeMismatch;
    }
    int klo = 0;
    int khi = 0;
    BracketByBisection(xa, xs[0], klo, khi);
    double c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    // Expands the cubic in powers of x itself, not of the distance to a node. Nodes 0 and 2,
    // values 1 and 3, second derivatives 0 and 6 give c3 = 0.5, c2 = 0, c1 = -1, c0 = 1, so x = 1
    // yields 0.5.
    const auto powerForm = [&] {
        const double h = xa[khi] - xa[klo];
        const double inv = 1 / h;
        const double h2Sixth = h * h / 6;
        const double P = xa[khi] / h;
        const double Q = xa[klo] / h;
        const double yl = y2a[klo];
        const double yh = y2a[khi];
        c3 = (yh - yl) * inv / 6;
        c2 = (P * yl - Q * yh) / 2;
        c1 = ((3 * Q * Q * yh - 3 * P * P * yl - yh + yl) * h2Sixth + ya[khi] - ya[klo]) * inv;
        c0 = ((P * P * P - P) * yl + (Q - Q * Q * Q) * yh) * h2Sixth + P * ya[klo] - Q * ya[khi];
    };
    powerForm();
    for (int i = 0; i < count; ++i) {
        const double x = xs[i];
        if (HuntBracket(xa, x, klo, khi))
            powerForm();
        ys[i] = ((c3 * x + c2) * x + c1) * x + c0;
    }
    return kSplineOk;
}

} // namespace VELN::HRV
