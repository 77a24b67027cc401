// Newton's method with a bisection fallback, the root search behind every scalar inversion.
//
// Solves f(x) = y from the start x0 inside the bracket [a, b]:
//   1. If f(a) - y and f(b) - y have the same strict sign (their product is above 0), the bracket
//      holds no solution: status 0, residual f(x0) - y, result x0.
//   2. Newton steps from x0 while |f(x) - y| > tol, at most 1000; a step that lands on or beyond
//      a bracket end, or a derivative of magnitude 1e-18 or less, ends Newton.
//   3. Otherwise bisection on the caller's [a, b] (at most 10000 halvings); status 1 only when the
//      final |residual| < tol (strictly).
// The callers pick the tolerance; f and its derivative come in as callables.
//
// Two shortcuts end a loop early where every further pass would repeat the same values, so the
// results are exactly those of running to the caps: Newton stops once a step leaves x unchanged,
// and bisection stops once the midpoint equals an end of the bracket.
#pragma once

#include <cmath>
#include <cstdint>

namespace VELN::HRV {

inline constexpr int kNewtonMaxSteps = 1000;
inline constexpr int kBisectionMaxSteps = 10000;
inline constexpr double kNewtonMinSlope = 1e-18;
inline constexpr double kDifferenceStep = 1e-6;

// The tolerance of a function element's inversion for target y: max(1e-13, |y| * 1e-13).
inline double ElementInverseTolerance(double y) {
    constexpr double kAbsolute = 1e-13;
    constexpr double kRelative = 1e-13;
    const double relative = std::fabs(y) * kRelative;
    return kAbsolute < relative ? relative : kAbsolute;
}

// Central-difference derivative (f(x + 1e-6) - f(x - 1e-6)) / 2e-6, the default slope for
// functions without an exact one.
template <class Value> double CentralDifference(const Value& f, double x) {
    return (f(x + kDifferenceStep) - f(x - kDifferenceStep)) / (2 * kDifferenceStep);
}

// Bisection for f(x) = y on [a, b], ra = f(a) - y: the midpoint m and r = f(m) - y first, then
// at most 10000 halvings while |r| > tol, each keeping m as the end whose residual has ra's
// strict sign (a zero residual moves b). Returns m, with r its residual; the caller judges
// convergence by |r| < tol.
template <class Value>
double BisectOnBracket(const Value& f, double y, double a, double b, double ra, double tol,
                       double& r) {
    double m = (a + b) * 0.5;
    r = f(m) - y;
    for (int j = 0; std::fabs(r) > tol && j < kBisectionMaxSteps; ++j) {
        m = (a + b) * 0.5;
        r = f(m) - y;
        const bool atEnd = (m == a || m == b);
        if ((ra < 0 && r < 0) || (ra > 0 && r > 0)) {
            a = m;
            ra = r;
        } else {
            b = m;
        }
        if (atEnd)
            break;
    }
    return m;
}

// The function's value and slope at the start of the Newton steps.
struct NewtonStart {
    double value;
    double slope;
};

// SolveNewtonBisection with the values at the bracket's ends known, fa = f(a) and fb = f(b), and
// start() giving the NewtonStart at x0 (asked only when the bracket holds a solution): callers
// that solve many targets on one bracket compute these once.
template <class Value, class Slope, class Start>
double SolveNewtonBisectionFrom(const Value& f, const Slope& df, double y, double a, double b,
                                double fa, double fb, double x0, const Start& start, double tol,
                                std::uint32_t& status, double& residual) {
    double ra = fa - y;
    const double rb = fb - y;
    const NewtonStart known = [&] {
        if (ra * rb > 0)
            return NewtonStart{f(x0), 0.0};
        return static_cast<NewtonStart>(start());
    }();
    if (ra * rb > 0) {
        status = 0;
        residual = known.value - y;
        return x0;
    }

    double x = x0;
    double r = known.value - y;
    double d = known.slope;
    for (int k = 0; k < kNewtonMaxSteps; ++k) {
        if (std::fabs(r) <= tol) {
            status = 1;
            residual = r;
            return x;
        }
        bool newtonOk = true;
        double step = 0.0;
        if (std::fabs(d) > kNewtonMinSlope)
            step = r / d;
        else
            newtonOk = false;
        const double previous = x;
        x = x - step;
        if (x <= a || x >= b)
            newtonOk = false;
        r = f(x) - y;
        d = df(x);
        if (!newtonOk || x == previous)
            break;
    }

    const double m = BisectOnBracket(f, y, a, b, ra, tol, r);
    residual = r;
    status = std::fabs(r) < tol ? 1 : 0;
    return m;
}

template <class Value, class Slope>
double SolveNewtonBisection(const Value& f, const Slope& df, double y, double x0, double a,
                            double b, double tol, std::uint32_t& status, double& residual) {
    return SolveNewtonBisectionFrom(
        f, df, y, a, b, f(a), f(b), x0,
        [&] {
            return NewtonStart{f(x0), df(x0)};
        },
        tol, status, residual);
}

} // namespace VELN::HRV
