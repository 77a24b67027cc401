// The value of the HPC-extended polynomial (the function of type 9), written once: the toolbox's
// element evaluates it through this header, and so does a caller that evaluates the correction
// many times and wants it inline (the HPC layer), with the same bits.
//
//   f(x) = P(x)                                       for x in [lo - 1e-10, hi + 1e-10],
//   f(x) = (P(edge) - edge) * exp(-(d c d)) + x,      d = x - edge, edge = lo for x < lo, else hi;
// and its slope, P'(x) inside and 1 - (P(edge) - edge) (2 c d) exp(-(d c d)) outside.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "numerics/CFuncBaseElem.h"
#include "numerics/PolynomialHorner.h"

namespace VELN::HRV {

// The extension [lo, hi, c, ...] the function keeps for the node list x: x itself with three or
// more entries; [lo, hi] gets c = 1; fewer than two entries give an open range with c = 1.
inline std::vector<double> HPCExtensionOf(const std::vector<double>& x) {
    constexpr double kDefaultDamping = 1.0;
    if (x.size() >= 3)
        return x;
    if (x.size() == 2)
        return {x[0], x[1], kDefaultDamping};
    return {-kOpenBound, kOpenBound, kDefaultDamping};
}

// exp(t), the fade of the extension at t = -(d c d). Below -746 the exponential rounds to +0,
// which is returned without the call: an exponential that underflows takes the C library's slow
// path, and far outside the range every value would.
inline double HPCFade(double t) {
    constexpr double kRoundsToZero = -746.0;
    return t < kRoundsToZero ? 0.0 : std::exp(t);
}

// The value outside the range, from the edge and P(edge).
inline double HPCExtendedOutside(double x, double edge, double pEdge, double damping) {
    const double d = x - edge;
    const double g = pEdge - edge;
    return g * HPCFade(-(d * damping * d)) + x;
}

// f(x) for the coefficients c0 .. cN (degree N) and the range [lo, hi] with damping c. P(edge) is
// computed with Horner directly, never through the range test, so a reversed or NaN range cannot
// recurse. A NaN x is returned as it is: the outside formula meets it twice, and which of the two
// NaNs an addition passes on is up to the compiler's operand order, so every inlined copy of the
// formula could give another sign.
inline double HPCExtendedValue(const std::vector<double>& coefficients, int degree, double lo,
                               double hi, double damping, double x) {
    if (std::isnan(x))
        return x;
    if (InsidePolynomRange(x, lo, hi))
        return HornerValue(coefficients, degree, x);
    const double edge = x < lo ? lo : hi;
    return HPCExtendedOutside(x, edge, HornerValue(coefficients, degree, edge), damping);
}

// f'(x), for the same coefficients and range.
inline double HPCExtendedSlope(const std::vector<double>& coefficients, int degree, double lo,
                               double hi, double damping, double x) {
    if (InsidePolynomRange(x, lo, hi))
        return HornerDerivative(coefficients, degree, x);
    const double edge = x < lo ? lo : hi;
    const double d = x - edge;
    const double g = HornerValue(coefficients, degree, edge) - edge;
    return 1 - g * (damping * 2 * d) * HPCFade(-(d * damping * d));
}

// The function's value as a value type, built from the node list x and coefficients y exactly as
// the function of type 9 builds its element: evaluating it gives the function's bits.
struct HPCExtendedPolynomial {
    HPCExtendedPolynomial(const std::vector<double>& x, const std::vector<double>& y)
        : coefficients(PolynomCoefficients(y)), degree(static_cast<int>(coefficients.size()) - 1) {
        const std::vector<double> extension = HPCExtensionOf(x);
        lo = extension[0];
        hi = extension[1];
        damping = extension[2];
    }
    // The same from the coefficients y and the extension [lo, hi, damping] themselves, taking y
    // over instead of copying it.
    HPCExtendedPolynomial(std::vector<double> y, double rangeLo, double rangeHi, double c)
        : coefficients(PolynomCoefficients(std::move(y))),
          degree(static_cast<int>(coefficients.size()) - 1), lo(rangeLo), hi(rangeHi), damping(c) {}

    double operator()(double x) const {
        return HPCExtendedValue(coefficients, degree, lo, hi, damping, x);
    }
    double Slope(double x) const {
        return HPCExtendedSlope(coefficients, degree, lo, hi, damping, x);
    }

    std::vector<double> coefficients; // c0 .. cN, ascending powers
    int degree;                       // N
    double lo = 0.0;                  // the range the polynomial holds in
    double hi = 0.0;
    double damping = 1.0; // c: how fast the edge's excess over the identity fades outside
};

} // namespace VELN::HRV
