// The PSD mass map's evaluations, written once over its polynomial so that the scalar map, its
// lane form (see VectorBlocks.h), the monotonic walk and the inverse's warm-started chain run the
// same operations in the same order: every result has the scalar map's bits.
//
// The polynomial in s = sqrt(mass) is held either with a fixed number of coefficients (up to
// kPSDLaneCoefficients, copied by value so that a loop keeps them in registers and the Horner
// scheme unrolls) or with any number (read from the map's own vector). VisitPSDPolynomial hands an
// operation the fixed form where one exists.
#pragma once

#include <array>
#include <cmath>
#include <type_traits>
#include <vector>

#include "Transformation/Utilities/Transformations/MassRawLaws.h"
#include "Transformation/Utilities/Transformations/VectorBlocks.h"

namespace Veln::QEL::Transformation {

/// Polynomials of up to this many coefficients get a fixed-size form with a lane.
inline constexpr int kPSDLaneCoefficients = 8;

/// P(s) = c[0] + c[1] s + ... + c[count-1] s^(count-1) by Horner's scheme from the highest
/// coefficient down; 0 without coefficients. `c` is an array or a pointer.
template <class Coefficients>
QEL_LAW double PSDPolynomialValue(const Coefficients& c, int count, double s) {
    if (count == 0)
        return 0.0;
    double v = c[count - 1];
    for (int i = count - 2; i >= 0; --i)
        v = v * s + c[i];
    return v;
}

/// dP/dm at s = sqrt(m): the sum over k = 1 .. count-1 of (k / 2) c[k] s^(k-2), term by term from
/// k = 1 up; the powers are 1 / s, 1, s, s s, (s s) s, ...
template <class Coefficients>
QEL_LAW double PSDPolynomialSlope(const Coefficients& c, int count, double s) {
    double derivative = 0.0;
    double power = 1.0 / s;
    for (int k = 1; k < count; ++k) {
        if (k == 2)
            power = 1.0;
        else if (k > 2)
            power = power * s;
        derivative = derivative + (k * 0.5) * c[k] * power;
    }
    return derivative;
}

/// The polynomial with kCount coefficients held by value.
template <int kCount> struct FixedPSDPolynomial {
    std::array<double, (kCount > 0 ? kCount : 1)> c{};

    static constexpr int Count() { return kCount; }
    QEL_LAW double Value(double s) const { return PSDPolynomialValue(c, kCount, s); }
    QEL_LAW double Slope(double s) const { return PSDPolynomialSlope(c, kCount, s); }
};

/// The polynomial with any number of coefficients, read where they are stored.
struct AnyPSDPolynomial {
    const double* c = nullptr;
    int count = 0;

    int Count() const { return count; }
    double Value(double s) const { return PSDPolynomialValue(c, count, s); }
    double Slope(double s) const { return PSDPolynomialSlope(c, count, s); }
};

/// The straight lines outside the valid range [low, high], through the polynomial's values at
/// the ends.
struct PSDMapLines {
    double low = 0.0;
    double high = 0.0;
    double lowValue = 0.0;  ///< P(low), 0 for low < 0
    double highValue = 0.0; ///< P(high), 0 for high < 0
    double lowSlope = 0.0;
    double highSlope = 0.0;
};

/// The map at m: the lines outside [low, high]; inside the polynomial at sqrt(m), 0 for m < 0.
template <class Polynomial>
QEL_LAW double ApplyPSDMap(const Polynomial& p, const PSDMapLines& lines, double m) {
    if (lines.low > m)
        return lines.lowValue + (m - lines.low) * lines.lowSlope;
    if (m > lines.high)
        return lines.highValue + (m - lines.high) * lines.highSlope;
    if (m < 0.0)
        return 0.0;
    return p.Value(std::sqrt(m));
}

/// ApplyPSDMap without a branch (both lines and the polynomial computed, one picked).
template <class Polynomial>
QEL_LAW double ApplyPSDMapLane(const Polynomial& p, const PSDMapLines& lines, double m) {
    const double inside = Select(m < 0.0, 0.0, p.Value(std::sqrt(m)));
    const double below = lines.lowValue + (m - lines.low) * lines.lowSlope;
    const double above = lines.highValue + (m - lines.high) * lines.highSlope;
    return Select(lines.low > m, below, Select(m > lines.high, above, inside));
}

/// The map and its derivative with respect to mass at m; inside the range 0 and 0 at masses of
/// 1e-32 and below or without coefficients.
template <class Polynomial>
QEL_LAW void EvaluatePSDMap(const Polynomial& p, const PSDMapLines& lines, double m, double& value,
                            double& derivative) {
    if (m < lines.low || m > lines.high) {
        value = ApplyPSDMap(p, lines, m);
        derivative = m < lines.low ? lines.lowSlope : lines.highSlope;
        return;
    }
    if (m <= 1e-32 || p.Count() == 0) {
        value = 0.0;
        derivative = 0.0;
        return;
    }
    const double s = std::sqrt(m);
    value = p.Value(s);
    derivative = p.Slope(s);
}

/// Nanoseconds per element of the forward map, measured on one core of the build machine
/// (CorrectionLayersBenchmark, BM_PSDApplyVector): the lane form of three coefficients 1.0-1.2 ns,
/// the scalar form of twelve 1.8 ns.
inline constexpr double kPSDLaneNanoseconds = 1.0;
inline constexpr double kPSDScalarNanoseconds = 2.0;

/// The forward map as an element functor of the array loops; with a fixed-size polynomial it
/// offers its lane form.
template <class Polynomial> struct PSDApplyElement {
    Polynomial p;
    PSDMapLines lines;

    QEL_LAW double operator()(double m) const { return ApplyPSDMap(p, lines, m); }
    QEL_LAW double Lane(double m) const requires(!std::is_same_v<Polynomial, AnyPSDPolynomial>) {
        return ApplyPSDMapLane(p, lines, m);
    }
    static constexpr double kNanosecondsPerElement =
        std::is_same_v<Polynomial, AnyPSDPolynomial> ? kPSDScalarNanoseconds : kPSDLaneNanoseconds;
};

/// operation(polynomial) with the polynomial of `coefficients` in its fixed-size form when it has
/// at most kPSDLaneCoefficients of them, else in the general form.
template <class Operation>
decltype(auto) VisitPSDPolynomial(const std::vector<double>& coefficients, Operation&& operation) {
    const auto fixed = [&]<int kCount>() -> decltype(auto) {
        FixedPSDPolynomial<kCount> p;
        for (int i = 0; i < kCount; ++i)
            p.c[i] = coefficients[i];
        return operation(p);
    };
    static_assert(kPSDLaneCoefficients == 8, "one case below for each fixed size");
    switch (coefficients.size()) {
    case 0:
        return fixed.template operator()<0>();
    case 1:
        return fixed.template operator()<1>();
    case 2:
        return fixed.template operator()<2>();
    case 3:
        return fixed.template operator()<3>();
    case 4:
        return fixed.template operator()<4>();
    case 5:
        return fixed.template operator()<5>();
    case 6:
        return fixed.template operator()<6>();
    case 7:
        return fixed.template operator()<7>();
    case 8:
        return fixed.template operator()<8>();
    default:
        return operation(
            AnyPSDPolynomial{coefficients.data(), static_cast<int>(coefficients.size())});
    }
}

} // namespace Veln::QEL::Transformation
