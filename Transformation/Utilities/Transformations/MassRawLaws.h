// The mass-raw and index-raw laws of the transformators, as plain value types: R(m) mass to raw and
// M(r) raw to mass (RM policies), W(i) index to raw and I(r) raw to index (RI policies). Each holds
// the coefficients a transformator caches from its constants, so a conversion is a handful of
// floating-point operations with no call into the constants objects.
//
// The formulas are evaluated in exactly the order written: stored calibrations were computed this
// way, and golden values depend on it (the build disables FMA contraction for the same reason).
//
// The *Lane members are the same laws written branch-free for the vectorised array loops (see
// VectorBlocks.h): the same operations in the same order, both sides of a choice computed and one
// picked, and a NaN where the scalar law raises. A lane counts only where the policy declares it
// itself (the *LaneOf concepts): one inherited from a base law would skip what the policy adds to
// the base's scalar law (a clamp, say). A law wrapping another offers a lane where the wrapped law
// does. Each lane declares what it costs per element (k<Lane>Nanoseconds), so that the array loops
// size their thread teams by the work of the law at hand.
#pragma once

#include <cmath>
#include <stdexcept>
#include <type_traits>

#include "Transformation/Utilities/Transformations/NearestIndex.h"
#include "Transformation/Utilities/Transformations/VectorBlocks.h"

/// The laws are a handful of operations run once per array element: always inline them.
#define QEL_LAW [[gnu::always_inline]] inline

namespace Veln::QEL::Transformation {

namespace detail {
template <class Member> struct MemberOwner {};
template <class Owner> struct MemberOwner<double (Owner::*)(double) const> { using type = Owner; };
template <class Policy, class Member>
inline constexpr bool kDeclaredBy = std::is_same_v<typename MemberOwner<Member>::type, Policy>;
} // namespace detail

template <class RM>
concept MassToRawLaneOf = requires {
    &RM::MassToRawLane;
}
&&detail::kDeclaredBy<RM, decltype(&RM::MassToRawLane)>;
template <class RM>
concept RawToMassLaneOf = requires {
    &RM::RawToMassLane;
}
&&detail::kDeclaredBy<RM, decltype(&RM::RawToMassLane)>;
template <class RI>
concept IndexToRawLaneOf = requires {
    &RI::IndexToRawLane;
}
&&detail::kDeclaredBy<RI, decltype(&RI::IndexToRawLane)>;
template <class RI>
concept RawToIndexLaneOf = requires {
    &RI::RawToIndexLane;
}
&&detail::kDeclaredBy<RI, decltype(&RI::RawToIndexLane)>;

/// What a lane's operations cost per element, in nanoseconds, in the AVX2 block loop (one core of
/// the build machine, from the one-thread figures of every law in LawsBench). They only size
/// thread teams; the index-raw lanes carry the cost of the loop's loads and stores.
inline constexpr double kLaneLoadStoreNanoseconds = 0.25;
inline constexpr double kLaneArithmeticNanoseconds = 0.05; ///< a few adds, multiplies, selects
inline constexpr double kLaneDivisionNanoseconds = 0.3;
inline constexpr double kLaneSquareRootNanoseconds = 0.6;

inline constexpr const char* kComplexSolutionMessage =
    "complex valued solution in computation due to invalid calibration constants/value range";

/// Raises the quadratic laws' error; kept out of line so the laws themselves stay small enough to
/// be inlined into the array loops.
[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowComplexSolution() {
    throw std::logic_error(kComplexSolutionMessage);
}

/// Signed square root: -sqrt(-x) for x < 0, else sqrt(x).
inline double SignedSqrt(double x) {
    return 0 > x ? -std::sqrt(-x) : std::sqrt(x);
}

/// Signed square y * |y|: (-y) * y for y < 0, else y * y.
inline double SignedSquare(double y) {
    return 0 > y ? (-y) * y : y * y;
}

/// SignedSqrt without a branch: the root of the magnitude, negated for x < 0.
QEL_LAW double SignedSqrtLane(double x) {
    const bool negative = 0 > x;
    const double root = std::sqrt(Select(negative, -x, x));
    return Select(negative, -root, root);
}

/// SignedSquare without a branch.
QEL_LAW double SignedSquareLane(double y) {
    const double below = (-y) * y;
    const double above = y * y;
    return Select(0 > y, below, above);
}

/// Root strategies of the RM policies: TOF laws are linear in the signed square root of mass.
struct SquareRoot {
    static double Apply(double x) { return SignedSqrt(x); }
    static double Undo(double y) { return SignedSquare(y); }
    QEL_LAW static double ApplyLane(double x) { return SignedSqrtLane(x); }
    QEL_LAW static double UndoLane(double y) { return SignedSquareLane(y); }
    static constexpr double kApplyLaneNanoseconds = kLaneSquareRootNanoseconds;
    static constexpr double kUndoLaneNanoseconds = kLaneArithmeticNanoseconds;
};
struct NoSquareRoot {
    static double Apply(double x) { return x; }
    static double Undo(double y) { return y; }
    QEL_LAW static double ApplyLane(double x) { return x; }
    QEL_LAW static double UndoLane(double y) { return y; }
    static constexpr double kApplyLaneNanoseconds = 0.0;
    static constexpr double kUndoLaneNanoseconds = 0.0;
};

/// raw = Root(m * c1) + c0.
template <class Root> struct RMLinear {
    double c0 = 0.0; ///< constant term (raw units)
    double c1 = 0.0; ///< linear coefficient

    QEL_LAW double MassToRaw(double mass) const { return Root::Apply(mass * c1) + c0; }
    QEL_LAW double RawToMass(double raw) const { return Root::Undo(raw - c0) / c1; }
    QEL_LAW double MassToRawLane(double mass) const { return Root::ApplyLane(mass * c1) + c0; }
    QEL_LAW double RawToMassLane(double raw) const { return Root::UndoLane(raw - c0) / c1; }
    static constexpr double kMassToRawLaneNanoseconds =
        Root::kApplyLaneNanoseconds + kLaneArithmeticNanoseconds;
    static constexpr double kRawToMassLaneNanoseconds =
        Root::kUndoLaneNanoseconds + kLaneDivisionNanoseconds;
};

template <class Root> struct RMQuadratic;

/// raw = (m * c2 + ssqrt(m * c1)) + c0, inverted through the numerically stable root of the
/// quadratic in the signed square root of mass.
template <> struct RMQuadratic<SquareRoot> {
    double c0 = 0.0;   ///< constant term (raw units)
    double c1 = 0.0;   ///< coefficient of the square-root term (squared)
    double c2 = 0.0;   ///< coefficient linear in mass
    double sign = 1.0; ///< -1 when c1 < 0
    double a = 0.0;    ///< ssqrt(c1)
    double a2 = 0.0;   ///< c1

    void SetCoefficients(double constant, double linear, double quadratic) {
        c0 = constant;
        c1 = linear;
        c2 = quadratic;
        sign = 0 > c1 ? -1.0 : 1.0;
        a = SignedSqrt(c1);
        a2 = c1;
    }

    QEL_LAW double MassToRaw(double mass) const { return (mass * c2 + SignedSqrt(mass * c1)) + c0; }

    QEL_LAW double RawToMass(double raw) const { return SignedSquare(RootOf(raw)); }

    /// The signed square root of the mass whose raw value is `raw`.
    QEL_LAW double RootOf(double raw) const {
        // Below c0 the mass is negative and the square-root term changes sign.
        const double discriminant =
            c0 > raw ? a2 - ((raw - c0) * 4.0) * c2 : a2 - ((c0 - raw) * 4.0) * c2;
        if (0 > discriminant)
            ThrowComplexSolution();
        const double q = (std::sqrt(discriminant) * sign + a) * -0.5;
        return (c0 - raw) / q;
    }

    QEL_LAW double MassToRawLane(double mass) const {
        return (mass * c2 + SignedSqrtLane(mass * c1)) + c0;
    }
    QEL_LAW double RawToMassLane(double raw) const { return SignedSquareLane(RootOfLane(raw)); }
    QEL_LAW double RootOfLane(double raw) const {
        const double below = raw - c0;
        const double above = c0 - raw;
        const double discriminant = a2 - (Select(c0 > raw, below, above) * 4.0) * c2;
        // A negative discriminant makes the root, and so the result, NaN.
        const double q = (std::sqrt(discriminant) * sign + a) * -0.5;
        return above / q;
    }
    static constexpr double kMassToRawLaneNanoseconds =
        kLaneSquareRootNanoseconds + kLaneArithmeticNanoseconds;
    static constexpr double kRawToMassLaneNanoseconds =
        kLaneSquareRootNanoseconds + kLaneDivisionNanoseconds + 2 * kLaneArithmeticNanoseconds;
};

/// raw = P(m) = ((y * c3 + c2) * y + a) * y + c0 with y = ssqrt(m) and a = ssqrt(c1). The inverse
/// starts from the root of the quadratic part (c3 ignored) and, for a positive root and c3 != 0,
/// rescales it once and takes two Newton steps with one derivative. The number of steps is fixed
/// and there is no convergence test: stored calibrations were inverted exactly this way, so the
/// steps are kept as they are even where they do not converge (a large c3).
template <class Root> struct RMCubic;

template <> struct RMCubic<SquareRoot> {
    RMQuadratic<SquareRoot> start; ///< c0, c1, c2, sign, a = ssqrt(c1), a2 = c1
    double c3 = 0.0;               ///< coefficient of y^3

    void SetCoefficients(double constant, double linear, double quadratic, double cubic) {
        start.SetCoefficients(constant, linear, quadratic);
        c3 = cubic;
    }

    QEL_LAW double Polynomial(double mass) const {
        const double y = SignedSqrt(mass);
        return ((y * c3 + start.c2) * y + start.a) * y + start.c0;
    }

    QEL_LAW double MassToRaw(double mass) const { return Polynomial(mass); }

    QEL_LAW double RawToMass(double raw) const {
        double y = start.RootOf(raw);
        if (y > 0 && c3 != 0) {
            y = (y * raw) / Polynomial(y * y);
            const double derivative = ((y * 3.0) * c3 + start.c2 * 2.0) * y + start.a;
            y = y - (Polynomial(SignedSquare(y)) - raw) / derivative;
            y = y - (Polynomial(SignedSquare(y)) - raw) / derivative;
        }
        return SignedSquare(y);
    }

    QEL_LAW double PolynomialLane(double mass) const {
        const double y = SignedSqrtLane(mass);
        return ((y * c3 + start.c2) * y + start.a) * y + start.c0;
    }
    QEL_LAW double MassToRawLane(double mass) const { return PolynomialLane(mass); }
    /// The refinement is computed for every element and taken where the scalar law takes it.
    QEL_LAW double RawToMassLane(double raw) const {
        const double y = start.RootOfLane(raw);
        const double scaled = (y * raw) / PolynomialLane(y * y);
        const double derivative = ((scaled * 3.0) * c3 + start.c2 * 2.0) * scaled + start.a;
        const double once = scaled - (PolynomialLane(SignedSquareLane(scaled)) - raw) / derivative;
        const double twice = once - (PolynomialLane(SignedSquareLane(once)) - raw) / derivative;
        return SignedSquareLane(Select(y > 0 && c3 != 0, twice, y));
    }
    static constexpr double kMassToRawLaneNanoseconds =
        kLaneSquareRootNanoseconds + 2 * kLaneArithmeticNanoseconds;
    /// Four roots and five divisions, each waiting for the one before: the lane is bound by their
    /// latency, not their throughput (measured).
    static constexpr double kRawToMassLaneNanoseconds = 10.0;
};

/// The inner law applied to the shifted mass m + shift: R(m) = R_inner(m + shift) and
/// M(r) = M_inner(r) - shift (TOF2).
template <class Inner> struct RMShift {
    double shift = 0.0; ///< mass added before the inner law
    Inner inner;

    QEL_LAW double MassToRaw(double mass) const { return inner.MassToRaw(mass + shift); }
    QEL_LAW double RawToMass(double raw) const { return inner.RawToMass(raw) - shift; }
    QEL_LAW double MassToRawLane(double mass) const requires MassToRawLaneOf<Inner> {
        return inner.MassToRawLane(mass + shift);
    }
    QEL_LAW double RawToMassLane(double raw) const requires RawToMassLaneOf<Inner> {
        return inner.RawToMassLane(raw) - shift;
    }
    static constexpr double kMassToRawLaneNanoseconds =
        Inner::kMassToRawLaneNanoseconds + kLaneArithmeticNanoseconds;
    static constexpr double kRawToMassLaneNanoseconds =
        Inner::kRawToMassLaneNanoseconds + kLaneArithmeticNanoseconds;
};

/// The wrapped law applied to the reciprocal of mass: raw = R(1 / m), mass = 1 / M(raw).
template <class Law> struct RMReciprocal {
    Law law{};

    QEL_LAW double MassToRaw(double mass) const { return law.MassToRaw(1.0 / mass); }
    QEL_LAW double RawToMass(double raw) const { return 1.0 / law.RawToMass(raw); }
    QEL_LAW double MassToRawLane(double mass) const requires MassToRawLaneOf<Law> {
        return law.MassToRawLane(1.0 / mass);
    }
    QEL_LAW double RawToMassLane(double raw) const requires RawToMassLaneOf<Law> {
        return 1.0 / law.RawToMassLane(raw);
    }
    static constexpr double kMassToRawLaneNanoseconds =
        Law::kMassToRawLaneNanoseconds + kLaneDivisionNanoseconds;
    static constexpr double kRawToMassLaneNanoseconds =
        Law::kRawToMassLaneNanoseconds + kLaneDivisionNanoseconds;
};

/// The wrapped law with its directions exchanged: its forward law gives mass from raw.
template <class Law> struct RMInverse {
    Law law{};

    QEL_LAW double MassToRaw(double mass) const { return law.RawToMass(mass); }
    QEL_LAW double RawToMass(double raw) const { return law.MassToRaw(raw); }
    QEL_LAW double MassToRawLane(double mass) const requires RawToMassLaneOf<Law> {
        return law.RawToMassLane(mass);
    }
    QEL_LAW double RawToMassLane(double raw) const requires MassToRawLaneOf<Law> {
        return law.MassToRawLane(raw);
    }
    static constexpr double kMassToRawLaneNanoseconds = Law::kRawToMassLaneNanoseconds;
    static constexpr double kRawToMassLaneNanoseconds = Law::kMassToRawLaneNanoseconds;
};

template <class Root> struct RMQuadraticTilt;

/// y = P(x) = (x * c1 + c0) + (x * x) * c2 on the argument itself, inverted by solving
/// c2 * x^2 + c1 * x + (c0 - y) = 0. The root flag picks the root: set, the one that goes over
/// into the linear solution (y - c0) / c1 as c2 approaches 0; clear, the other one.
template <> struct RMQuadraticTilt<NoSquareRoot> {
    double c0 = 0.0;      ///< constant term
    double c1 = 0.0;      ///< linear term
    double c2 = 0.0;      ///< quadratic term
    double sign = 1.0;    ///< -1 when c1 < 0 (0, -0.0 and NaN give 1)
    bool rootFlag = true; ///< which root Inverse returns

    void SetCoefficients(double constant, double linear, double quadratic, bool nearRoot) {
        c0 = constant;
        c1 = linear;
        c2 = quadratic;
        sign = 0 > c1 ? -1.0 : 1.0;
        rootFlag = nearRoot;
    }

    QEL_LAW double MassToRaw(double x) const { return (x * c1 + c0) + (x * x) * c2; }
    QEL_LAW double RawToMass(double y) const { return Inverse(y); }

    QEL_LAW double Inverse(double y) const {
        const double d = c0 - y;
        const double discriminant = c1 * c1 - (d * 4.0) * c2;
        if (0 > discriminant) // a NaN discriminant passes and propagates
            ThrowComplexSolution();
        const double t = (std::sqrt(discriminant) * sign + c1) * -0.5;
        return rootFlag ? d / t : t / c2;
    }

    QEL_LAW double MassToRawLane(double x) const { return MassToRaw(x); }
    QEL_LAW double RawToMassLane(double y) const {
        const double d = c0 - y;
        const double discriminant = c1 * c1 - (d * 4.0) * c2;
        // A negative discriminant makes the root, and so both solutions, NaN.
        const double t = (std::sqrt(discriminant) * sign + c1) * -0.5;
        const double nearRoot = d / t;
        const double farRoot = t / c2;
        return Select(rootFlag, nearRoot, farRoot);
    }
    static constexpr double kMassToRawLaneNanoseconds = 2 * kLaneArithmeticNanoseconds;
    static constexpr double kRawToMassLaneNanoseconds =
        kLaneSquareRootNanoseconds + 2 * kLaneDivisionNanoseconds + 2 * kLaneArithmeticNanoseconds;
};

/// The polynomial mass = (raw * raw) * c2 + raw * c1 + c0, summed in this order (written as the
/// forward direction of the policy; RMInverse makes it the raw-to-mass law), inverted by the
/// numerically stable root next to (mass - c0) / c1 for small c2, always that root.
template <> struct RMQuadratic<NoSquareRoot> {
    RMQuadraticTilt<NoSquareRoot> root; ///< c0, c1, c2, the sign of c1; the near root

    void SetCoefficients(double constant, double linear, double quadratic) {
        root.SetCoefficients(constant, linear, quadratic, true);
    }

    QEL_LAW double MassToRaw(double x) const { return ((x * x) * root.c2 + x * root.c1) + root.c0; }
    QEL_LAW double RawToMass(double y) const { return root.Inverse(y); }
    QEL_LAW double MassToRawLane(double x) const { return MassToRaw(x); }
    QEL_LAW double RawToMassLane(double y) const { return root.RawToMassLane(y); }
    static constexpr double kMassToRawLaneNanoseconds = 2 * kLaneArithmeticNanoseconds;
    static constexpr double kRawToMassLaneNanoseconds =
        RMQuadraticTilt<NoSquareRoot>::kRawToMassLaneNanoseconds;
};

/// raw = (i + indexOffset) * rawStep + rawOffset.
struct RILinear {
    double rawOffset = 0.0;   ///< raw value at index 0 (GetA0 of the physical constants)
    double rawStep = 1.0;     ///< raw units per index (GetA1)
    double indexOffset = 0.0; ///< added to every index before the law

    QEL_LAW double IndexToRaw(double index) const {
        return (index + indexOffset) * rawStep + rawOffset;
    }
    QEL_LAW double RawToIndex(double raw) const {
        return (raw - rawOffset) / rawStep - indexOffset;
    }
    QEL_LAW double IndexToRawLane(double index) const { return IndexToRaw(index); }
    QEL_LAW double RawToIndexLane(double raw) const { return RawToIndex(raw); }
    static constexpr double kIndexToRawLaneNanoseconds =
        kLaneLoadStoreNanoseconds + kLaneArithmeticNanoseconds;
    static constexpr double kRawToIndexLaneNanoseconds =
        kLaneLoadStoreNanoseconds + kLaneDivisionNanoseconds + kLaneArithmeticNanoseconds;
    /// The nearest whole index of a real index value.
    int Nearest(double index) const { return NearestIndex(index); }
};

} // namespace Veln::QEL::Transformation
