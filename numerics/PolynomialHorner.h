// Horner evaluation of P(x) = c0 + c1 x + ... + cN x^N and its derivative, shared by the
// polynomial elements. The operation order is fixed (golden values depend on it):
//   value:      v = cN; v = v x + ci for i = N-1 .. 0
//   derivative: d = N cN; d = i ci + d x for i = N-1 .. 1 (0 for N = 0)
#pragma once

#include <utility>
#include <vector>

namespace VELN::HRV {

// Half-width of the slack by which the polynomial elements widen their ranges.
inline constexpr double kPolynomRangeSlack = 1e-10;

// The coefficient list of a polynomial element: y, or {0.0} for an empty y.
inline std::vector<double> PolynomCoefficients(std::vector<double>&& y) {
    return y.empty() ? std::vector<double>{0.0} : std::move(y);
}
inline std::vector<double> PolynomCoefficients(const std::vector<double>& y) {
    return PolynomCoefficients(std::vector<double>(y));
}

inline double HornerValue(const std::vector<double>& coeffs, int degree, double x) {
    double v = coeffs[degree];
    for (int i = degree - 1; i >= 0; --i)
        v = v * x + coeffs[i];
    return v;
}

inline double HornerDerivative(const std::vector<double>& coeffs, int degree, double x) {
    double d = degree * coeffs[degree];
    for (int i = degree - 1; i >= 1; --i)
        d = i * coeffs[i] + d * x;
    return d;
}

// Whether x lies in [lo - 1e-10, hi + 1e-10].
inline bool InsidePolynomRange(double x, double lo, double hi) {
    return lo - kPolynomRangeSlack <= x && x <= hi + kPolynomRangeSlack;
}

} // namespace VELN::HRV
