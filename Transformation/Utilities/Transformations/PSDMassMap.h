// PSDMassMap: the mass map of the PSD layer and its inverse.
//
// Inside the valid mass range [low, high] (m/z) the map is a polynomial in s = sqrt(m),
//   P(m) = c0 + c1 s + ... + cn s^n   (0 for m < 0 or no coefficients),
// outside it a straight line through the value at the nearer end with that end's slope:
//   m < low:  P(low)  + (m - low)  lowSlope
//   m > high: P(high) + (m - high) highSlope.
// The end values are the polynomial's own values there, so a range whose ends are in the wrong
// order (low > high, possible with a decreasing decoratee or stored index bounds in the wrong
// order) still gives a value; no evaluation refers to another.
//
// Inverse: a bracketed solve on [lowBracket, highBracket] (|low|, |high|), Newton steps safeguarded
// by bisection, at most 100 steps in each of its two phases.
//
// The map is a plain value: it is built when the layer's polynomial is set (Refresh derives the
// values every conversion needs at the ends and the bracket ends) and only read by conversions, so
// any number of threads may evaluate one map at once, and layers share one built map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Transformation/Utilities/Transformations/PSDMapEvaluation.h"

namespace Veln::QEL::Transformation {

struct PSDMassMap {
    double low = 0.0;                 ///< lower end of the valid mass range (m/z)
    double high = 0.0;                ///< upper end of the valid mass range (m/z)
    double lowBracket = 0.0;          ///< lower end of the inverse's bracket
    double highBracket = 0.0;         ///< upper end of the inverse's bracket
    double lowSlope = 0.0;            ///< slope below the range
    double highSlope = 0.0;           ///< slope above the range
    std::vector<double> coefficients; ///< c0 ... cn in powers of sqrt(mass)

    // Derived by Refresh from the fields above.
    double lowValue = 0.0;         ///< P(low)
    double highValue = 0.0;        ///< P(high)
    double lowBracketValue = 0.0;  ///< the map and its derivative at lowBracket
    double lowBracketSlope = 0.0;  ///<
    double highBracketValue = 0.0; ///< the map and its derivative at highBracket
    double highBracketSlope = 0.0; ///<

    /// Derives the values above; call after changing any field.
    void Refresh();

    /// The map at `mass`.
    double Apply(double mass) const;
    /// The map and its derivative with respect to mass (0 and 0 inside the range at masses of
    /// 1e-32 and below).
    void Evaluate(double mass, double& value, double& derivative) const;
    /// Whether the map rises on [a, b]: the ends, every pair of neighbouring integer masses in
    /// between (walked only for spans up to kMonotonicWalkLimit), and the derivative at p0, a, b.
    bool CheckMonotonic(double p0, double a, double b) const;
    /// x with Apply(x) close to y (relative tolerance 1e-10, signed: y 1e-10), started at x0;
    /// Newton steps first when `newtonFirst`, else one bisection step first.
    double SolveInverse(double y, double x0, bool newtonFirst) const;
    /// values[0] := SolveInverse(values[0]) from the middle of the range with a bisection step
    /// first, then each following element solved from the previous element's result with Newton
    /// steps first; serial, in index order.
    void InvertInPlace(double* values, std::size_t count) const;

    /// Whether Apply(i) > Apply(i + 1) for some integer first <= i < last (the walk of
    /// CheckMonotonic).
    bool FallsBetweenIntegers(std::uint32_t first, std::uint32_t last) const;
    /// True when FallsBetweenIntegers(first, last) must be false without walking: every integer
    /// lies inside the range and the polynomial's coefficients from c1 on are non-negative.
    bool CannotFallBetweenIntegers(std::uint32_t first, std::uint32_t last) const;

    /// The polynomial at a mass inside the range.
    double Inside(double mass) const;
    /// The lines outside the range.
    PSDMapLines Lines() const { return {low, high, lowValue, highValue, lowSlope, highSlope}; }
    /// The polynomial, read from `coefficients`.
    AnyPSDPolynomial Polynomial() const {
        return {coefficients.data(), static_cast<int>(coefficients.size())};
    }
};

/// The longest integer walk CheckMonotonic makes; wider spans rely on the end and derivative
/// tests alone (no fragment spectrum spans 100000 m/z, and a stored range that does must not stall
/// the layer's construction).
inline constexpr std::uint32_t kMonotonicWalkLimit = 100000;

} // namespace Veln::QEL::Transformation
