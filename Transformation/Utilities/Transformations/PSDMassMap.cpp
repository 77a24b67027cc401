// The PSD mass map; see the header.
#include "Transformation/Utilities/Transformations/PSDMassMap.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <type_traits>

#include <omp.h>

#include "Transformation/Utilities/Transformations/ArrayLoops.h"

namespace Veln::QEL::Transformation {
namespace {

constexpr int kSolveStepLimit = 100;
constexpr double kFlatDerivative = 1e-18;

// (uint32)(int64)x: defined for every double (NaN and values beyond int64 clear `defined`).
std::uint32_t WalkBound(double x, bool& defined) {
    if (!(x >= -9.2e18 && x <= 9.2e18)) {
        defined = false;
        return 0;
    }
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(x));
}

bool SameStrictSign(double a, double b) {
    return (a < 0.0 && b < 0.0) || (a > 0.0 && b > 0.0);
}

/// A point of the map with its value and derivative.
struct EvaluatedPoint {
    double x = 0.0;
    double value = 0.0;
    double derivative = 0.0;
};

template <class Polynomial>
QEL_LAW EvaluatedPoint EvaluateAt(const Polynomial& p, const PSDMapLines& lines, double x) {
    EvaluatedPoint point{x};
    EvaluatePSDMap(p, lines, x, point.value, point.derivative);
    return point;
}

/// The Newton phase of the solve of y in (a, b) from the evaluated point `at`: true when `at` meets
/// the tolerance (the root); false when the phase gives up (flat, out of the bracket, too many
/// steps). Inline, so that a chain of solves keeps its point in registers from one solve to the
/// next. A step that ends the phase is not evaluated: the bracketed phase starts afresh.
template <class Polynomial>
QEL_LAW bool NewtonSteps(const Polynomial& p, const PSDMapLines& lines, double a, double b,
                         double y, double tolerance, EvaluatedPoint& at) {
    for (int steps = 1;; ++steps) {
        if (std::fabs(at.value - y) <= tolerance)
            return true;
        const bool flat = !(std::fabs(at.derivative) > kFlatDerivative);
        const double x = at.x - (flat ? 0.0 : (at.value - y) / at.derivative);
        if (flat || x <= a || x >= b || steps > kSolveStepLimit)
            return false;
        at = EvaluateAt(p, lines, x);
    }
}

/// The bracketed phase of the solve of y: Newton steps safeguarded by bisection on [lowBracket,
/// highBracket], one bisection step first when `bisectFirst`; the end nearer to y when the
/// bracket does not hold it.
template <class Polynomial>
[[gnu::noinline]] EvaluatedPoint BracketedSolve(const PSDMassMap& map, const Polynomial& p,
                                                const PSDMapLines& lines, double y,
                                                double tolerance, bool bisectFirst) {
    double a = map.lowBracket;
    double b = map.highBracket;
    double ra = map.lowBracketValue - y;
    const double rb = map.highBracketValue - y;
    if (ra * rb > 0.0)
        return std::fabs(rb) > std::fabs(ra)
                   ? EvaluatedPoint{a, map.lowBracketValue, map.lowBracketSlope}
                   : EvaluatedPoint{b, map.highBracketValue, map.highBracketSlope};
    if (bisectFirst) {
        const double m = (b + a) * 0.5;
        const double rm = ApplyPSDMap(p, lines, m) - y;
        if (SameStrictSign(rm, ra)) {
            a = m;
            ra = rm;
        } else {
            b = m;
        }
    }
    EvaluatedPoint at = EvaluateAt(p, lines, (b + a) * 0.5);
    double r = at.value - y;
    for (int iteration = 0; std::fabs(r) > tolerance && iteration < kSolveStepLimit; ++iteration) {
        const double step = std::fabs(at.derivative) > kFlatDerivative ? r / at.derivative : 0.0;
        at = EvaluateAt(p, lines, at.x - step);
        if (at.x <= a || at.x >= b)
            at = EvaluateAt(p, lines, (b + a) * 0.5);
        r = at.value - y;
        if (SameStrictSign(r, ra)) {
            a = at.x;
            ra = r;
        } else {
            b = at.x;
        }
    }
    return at;
}

/// The inverse solve of y from `start` (evaluated there when `startEvaluated`), with the
/// evaluation at the root it returns; every path ends on an evaluated point, so a chain of solves
/// passes each result on to the next one without evaluating it again.
template <class Polynomial>
QEL_LAW EvaluatedPoint Solve(const PSDMassMap& map, const Polynomial& p, const PSDMapLines& lines,
                             double y, const EvaluatedPoint& start, bool startEvaluated,
                             bool newtonFirst) {
    const double a = map.lowBracket;
    const double b = map.highBracket;
    double x0 = start.x;
    if (a > x0 || x0 > b) {
        x0 = (b + a) * 0.5;
        startEvaluated = false;
    }
    const double tolerance = y * 1e-10;
    if (newtonFirst) {
        EvaluatedPoint at = startEvaluated ? start : EvaluateAt(p, lines, x0);
        if (NewtonSteps(p, lines, a, b, y, tolerance, at))
            return at;
    }
    return BracketedSolve(map, p, lines, y, tolerance, !newtonFirst);
}

/// out[0 .. count-1] := element(base + k), with the lane form where the element has one and every
/// lane result is finite.
template <class Element>
void ApplyToIntegers(const Element& element, double base, double* out, std::int64_t count) {
    if constexpr (HasLane<Element>) {
        if (ConvertBlock(element, BlockIndices{base}, out, count))
            return;
    }
    for (std::int64_t k = 0; k < count; ++k)
        out[k] = element(base + kBlockOffsets[k]);
}

} // namespace

void PSDMassMap::Refresh() {
    lowValue = Inside(low);
    highValue = Inside(high);
    const AnyPSDPolynomial p = Polynomial();
    EvaluatePSDMap(p, Lines(), lowBracket, lowBracketValue, lowBracketSlope);
    EvaluatePSDMap(p, Lines(), highBracket, highBracketValue, highBracketSlope);
}

double PSDMassMap::Inside(double mass) const {
    if (mass < 0.0)
        return 0.0;
    return Polynomial().Value(std::sqrt(mass));
}

double PSDMassMap::Apply(double mass) const {
    return ApplyPSDMap(Polynomial(), Lines(), mass);
}

void PSDMassMap::Evaluate(double mass, double& value, double& derivative) const {
    EvaluatePSDMap(Polynomial(), Lines(), mass, value, derivative);
}

bool PSDMassMap::FallsBetweenIntegers(std::uint32_t first, std::uint32_t last) const {
    if (first >= last)
        return false;
    return VisitPSDPolynomial(coefficients, [&](const auto& p) {
        const PSDApplyElement<std::decay_t<decltype(p)>> element{p, Lines()};
        std::atomic<bool> falls{false};
        // Pairs begin .. end-1 of the integers from `first`: the values at first + begin .. end,
        // a block at a time, each block's first value carried over from the block before.
        const auto walk = [&](std::int64_t begin, std::int64_t end) {
            double values[kVectorBlock + 1];
            values[kVectorBlock] = element(static_cast<double>(first) + static_cast<double>(begin));
            for (std::int64_t b = begin; b < end; b += kVectorBlock) {
                if (falls.load(std::memory_order_relaxed))
                    return;
                const std::int64_t count = std::min(kVectorBlock, end - b);
                values[0] = values[kVectorBlock];
                ApplyToIntegers(element, static_cast<double>(first) + static_cast<double>(b + 1),
                                values + 1, count);
                bool down = false;
                for (std::int64_t j = 0; j < count; ++j)
                    down |= values[j] > values[j + 1];
                if (down) {
                    falls.store(true, std::memory_order_relaxed);
                    return;
                }
                values[kVectorBlock] = values[count];
            }
        };
        const std::int64_t pairs = static_cast<std::int64_t>(last - first);
        if (omp_in_parallel())
            walk(0, pairs);
        else
            RunOnTeam(static_cast<std::size_t>(pairs), NanosecondsPerElement<decltype(element)>(),
                      walk);
        return falls.load(std::memory_order_relaxed);
    });
}

bool PSDMassMap::CannotFallBetweenIntegers(std::uint32_t first, std::uint32_t last) const {
    // Rounding to nearest is monotone, and so is each step of the evaluation here: the square root,
    // and Horner's v s + c with s >= 0 and, from the highest coefficient down to c1, v >= 0 (the
    // last step adds c0 of any sign). So the computed values never decrease from one integer of
    // the range to the next: the walk would find no fall.
    if (!(low <= static_cast<double>(first) && static_cast<double>(last) <= high))
        return false;
    for (std::size_t k = 1; k < coefficients.size(); ++k)
        if (!(coefficients[k] >= 0.0))
            return false;
    return true;
}

bool PSDMassMap::CheckMonotonic(double p0, double a, double b) const {
    if (!(Apply(b) > Apply(a)))
        return false;
    bool defined = true;
    const std::uint32_t start = WalkBound(a + 1.0, defined);
    std::uint32_t end = WalkBound(b, defined);
    if (end != 0)
        --end;
    if (start >= end)
        return true;
    if (defined && end - start <= kMonotonicWalkLimit &&
        !CannotFallBetweenIntegers(start, end - 1) && FallsBetweenIntegers(start, end - 1))
        return false;
    double value = 0.0, derivative = 0.0;
    for (double at : {p0, a, b}) {
        Evaluate(at, value, derivative);
        if (derivative < 0.0)
            return false;
    }
    return true;
}

double PSDMassMap::SolveInverse(double y, double x0, bool newtonFirst) const {
    return Solve(*this, Polynomial(), Lines(), y, EvaluatedPoint{x0}, false, newtonFirst).x;
}

void PSDMassMap::InvertInPlace(double* values, std::size_t count) const {
    if (count == 0)
        return;
    VisitPSDPolynomial(coefficients, [&](const auto& p) {
        const PSDMapLines lines = Lines();
        EvaluatedPoint at =
            Solve(*this, p, lines, values[0], EvaluatedPoint{(low + high) * 0.5}, false, false);
        values[0] = at.x;
        for (std::size_t i = 1; i < count; ++i) {
            at = Solve(*this, p, lines, values[i], at, true, true);
            values[i] = at.x;
        }
    });
}

} // namespace Veln::QEL::Transformation
