// VANELanes: the VANE layers' evaluations and root searches on groups of SIMD lanes.
//
// A group holds one register's worth of elements (two on SSE2, four on AVX2) in the compiler's
// vector types; a search can take several groups side by side (explicitly, not as one wider
// vector, which the compiler would spill), so that their dependent chains of Newton steps
// overlap. Every lane takes exactly the steps of the scalar search (VANERootSearch): the same
// bracket check, the same Newton steps with the same tests, evaluations through
// RealPowerPolynomial's lane forms, which have its scalar bits.
// A lane that leaves Newton bisects in lanes as the scalar search does. A lane that would widen
// its range, has a non-finite target, or runs past kNewtonLaneSteps or kBisectionLaneSteps is
// handed back to the scalar search (redone from the start, which gives the same result), so only
// the common cases run in lanes.
//
// Only polynomials with integer or half powers have lane forms (RealPowerPolynomial::HasLanes);
// the callers check that first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Transformation/Utilities/Transformations/VANERootSearch.h"
#include "Transformation/Utilities/Transformations/VectorBlocks.h"

// The lane forms pass vectors wider than the baseline's registers between inline functions only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace Veln::QEL::Transformation::VANELanes {

/// Newton steps and halvings a lane takes at most before the scalar search takes it over.
inline constexpr int kNewtonLaneSteps = 64;
inline constexpr int kBisectionLaneSteps = 160;

using Function = VELN::HRV::RealPowerPolynomial;

/// A group of lanes as wide as one register: two doubles on SSE2, four on AVX2.
struct Width2 {
    using V = double __attribute__((vector_size(16)));
    using M = long long __attribute__((vector_size(16)));
    static constexpr int kLanes = 2;
};
struct Width4 {
    using V = double __attribute__((vector_size(32)));
    using M = long long __attribute__((vector_size(32)));
    static constexpr int kLanes = 4;
};

/// A group's search: each lane's result, whether it was solved, and whether the scalar search
/// must redo it.
template <class V, class M> struct Solution {
    V x;
    M solved;
    M redo;
};

/// The brackets of a group: per lane ends, values at the ends, middle and the start there.
template <class V> struct Brackets { V low, high, fLow, fHigh, middle, startValue, startSlope; };

/// A group's results and the lanes the scalar law must redo.
template <class V, class M> struct Outcome {
    V value;
    M redo;
};

/// The operations on groups of Width::kLanes lanes.
template <class Width> struct Lanes {
    using V = typename Width::V;
    using M = typename Width::M;
    static constexpr int kLanes = Width::kLanes;
    using Result = Outcome<V, M>;

    [[gnu::always_inline]] static V Blend(M mask, V a, V b) {
        return Function::Blend<V, M>(mask, a, b);
    }
    [[gnu::always_inline]] static V Splat(double value) { return V{} + value; }
    [[gnu::always_inline]] static M None() { return M{} & 0; }
    [[gnu::always_inline]] static V Abs(V x) {
        return reinterpret_cast<V>(reinterpret_cast<M>(x) & 0x7fffffffffffffffLL);
    }
    [[gnu::always_inline]] static bool Any(M mask) {
        long long any = 0;
        for (int k = 0; k < kLanes; ++k)
            any |= mask[k];
        return any != 0;
    }
    [[gnu::always_inline]] static V Sqrt(V x) {
        V root;
        for (int k = 0; k < kLanes; ++k)
            root[k] = __builtin_sqrt(x[k]);
        return root;
    }
    [[gnu::always_inline]] static V Load(const double* in) {
        V v;
        __builtin_memcpy(&v, in, sizeof v);
        return v;
    }
    [[gnu::always_inline]] static V Value(const Function& f, V x) { return f.LaneValue<V, M>(x); }
    [[gnu::always_inline]] static V Slope(const Function& f, V x) { return f.LaneSlope<V, M>(x); }

    /// One group's Newton search: its point, residual and slope, its tolerance, the residual
    /// at the bracket's low end, and its lanes still in Newton, solved, left for bisection or for
    /// the scalar search.
    struct NewtonState {
        V x, r, d, tol, ra;
        M live, solved, bisect, redo;
    };

    /// Newton from the middle of each lane's bracket for f(x) = y, then bisection on the bracket
    /// for the lanes Newton leaves, as SolveNewtonBisectionFrom with the element's tolerance;
    /// lanes in `redo` are not searched. G groups are searched side by side, so that their
    /// dependent chains overlap: a group takes a step only while it has lanes in Newton, and
    /// each lane takes exactly the steps it takes alone.
    template <std::size_t G>
    [[gnu::always_inline]] static std::array<Solution<V, M>, G>
    SolveGroups(const Function& f, const std::array<V, G>& y, const std::array<Brackets<V>, G>& b,
                const std::array<M, G>& redo) {
        std::array<NewtonState, G> s;
#pragma GCC unroll 4
        for (std::size_t g = 0; g < G; ++g) {
            const V relative = Abs(y[g]) * 1e-13;
            s[g].tol = Blend(1e-13 < relative, relative, Splat(1e-13));
            s[g].ra = b[g].fLow - y[g];
            const V rb = b[g].fHigh - y[g];
            const M noBracket = s[g].ra * rb > 0.0;
            s[g].x = b[g].middle;
            s[g].r = b[g].startValue - y[g];
            s[g].d = b[g].startSlope;
            s[g].live = ~noBracket & ~redo[g];
            s[g].solved = None();
            s[g].bisect = None();
            s[g].redo = redo[g];
        }
        for (int step = 0; step < kNewtonLaneSteps; ++step) {
            bool any = false;
#pragma GCC unroll 4
            for (std::size_t g = 0; g < G; ++g) {
                const M converged = s[g].live & (Abs(s[g].r) <= s[g].tol);
                s[g].solved |= converged;
                s[g].live &= ~converged;
                any |= Any(s[g].live);
            }
            if (!any)
                break;
#pragma GCC unroll 4
            for (std::size_t g = 0; g < G; ++g)
                if (G == 1 || Any(s[g].live))
                    NewtonStep(f, y[g], b[g], s[g]);
        }
        std::array<Solution<V, M>, G> solutions;
#pragma GCC unroll 4
        for (std::size_t g = 0; g < G; ++g) {
            s[g].redo |= s[g].live;
            if (Any(s[g].bisect))
                Bisect(f, y[g], b[g], s[g].ra, s[g].tol, s[g].bisect, s[g].x, s[g].solved,
                       s[g].redo);
            solutions[g] = {s[g].x, s[g].solved, s[g].redo};
        }
        return solutions;
    }

    /// One Newton step of the live lanes of a group; lanes whose step leaves the bracket (or
    /// stalls) go to bisection.
    [[gnu::always_inline]] static void NewtonStep(const Function& f, V y, const Brackets<V>& b,
                                                  NewtonState& s) {
        const M slopeOk = Abs(s.d) > 1e-18;
        const V next = s.x - Blend(slopeOk, s.r / s.d, Splat(0.0));
        const M stays = slopeOk & ~((next <= b.low) | (next >= b.high)) & (next != s.x);
        s.x = Blend(s.live, next, s.x);
        s.r = Blend(s.live, Value(f, s.x) - y, s.r);
        s.d = Blend(s.live, Slope(f, s.x), s.d);
        const M leaves = s.live & ~stays;
        s.bisect |= leaves;
        s.live &= ~leaves;
    }

    /// SolveGroups for one group.
    [[gnu::always_inline]] static Solution<V, M> Solve(const Function& f, V y, const Brackets<V>& b,
                                                       M redo) {
        return SolveGroups<1>(f, {y}, {b}, {redo})[0];
    }

    /// BisectOnBracket for the lanes in `lanes`: x gets the last midpoint and `solved` whether
    /// its residual is below tol; lanes still halving after kBisectionLaneSteps go to `redo`.
    [[gnu::always_inline]] static void Bisect(const Function& f, V y, const Brackets<V>& bracket,
                                              V ra, V tol, M lanes, V& x, M& solved, M& redo) {
        V a = bracket.low;
        V b = bracket.high;
        V m = (a + b) * 0.5;
        V r = Value(f, m) - y;
        M active = lanes;
        for (int step = 0; step < kBisectionLaneSteps; ++step) {
            active &= Abs(r) > tol;
            if (!Any(active))
                break;
            m = Blend(active, (a + b) * 0.5, m);
            r = Blend(active, Value(f, m) - y, r);
            const M atEnd = (m == a) | (m == b);
            const M moveLow = active & (((ra < 0.0) & (r < 0.0)) | ((ra > 0.0) & (r > 0.0)));
            a = Blend(moveLow, m, a);
            ra = Blend(moveLow, r, ra);
            b = Blend(active & ~moveLow, m, b);
            active &= ~atEnd;
        }
        redo |= active & (Abs(r) > tol);
        x = Blend(lanes, m, x);
        solved |= lanes & (Abs(r) < tol);
    }

    /// The search's own bracket for every lane of a group; lanes that would widen it (with
    /// `extend`) or have a non-finite target are marked for the scalar search.
    [[gnu::always_inline]] static Brackets<V> Base(const VANERootSearch& search, V y, bool extend,
                                                   M& redo) {
        const VANEBracket& base = search.Base();
        redo |= ~(Abs(y) <= 1.79769313486231570815e308);
        if (extend)
            redo |= ((y > base.fHigh) & (base.high < search.UpperLimit())) |
                    ((base.fLow > y) & (base.low > 0.0));
        return {Splat(base.low),
                Splat(base.high),
                Splat(base.fLow),
                Splat(base.fHigh),
                Splat(search.Middle()),
                Splat(search.Start().value),
                Splat(search.Start().slope)};
    }

    /// The search's f(x) = y for every lane of G groups, on the search's bracket (see Base).
    template <std::size_t G>
    [[gnu::always_inline]] static std::array<Solution<V, M>, G>
    SolveOnGroups(const VANERootSearch& search, const std::array<V, G>& y, bool extend) {
        std::array<M, G> redo;
        std::array<Brackets<V>, G> brackets;
#pragma GCC unroll 4
        for (std::size_t g = 0; g < G; ++g) {
            redo[g] = None();
            brackets[g] = Base(search, y[g], extend, redo[g]);
        }
        return SolveGroups<G>(*search.GetFunction(), y, brackets, redo);
    }

    /// SolveOnGroups for one group.
    [[gnu::always_inline]] static Solution<V, M> SolveOn(const VANERootSearch& search, V y,
                                                         bool extend) {
        return SolveOnGroups<1>(search, {y}, extend)[0];
    }

    /// The bracket [c - w, c + w] of each lane, evaluated.
    [[gnu::always_inline]] static Brackets<V> Around(const Function& f, V centre, double width) {
        const V low = centre - width;
        const V high = centre + width;
        const V middle = (low + high) * 0.5;
        return {
            low, high, Value(f, low), Value(f, high), middle, Value(f, middle), Slope(f, middle)};
    }

    /// Writes the first `valid` lanes of `value` not in `redo` to out[0 ..]; the indices of the
    /// others (offset by `first`) go to redoList[count ..]. Returns the new length of redoList.
    [[gnu::always_inline]] static std::int64_t Store(V value, M redo, double* out,
                                                     std::int64_t first, std::int64_t* redoList,
                                                     std::int64_t count, std::int64_t valid) {
        if (valid == kLanes && !Any(redo)) {
            __builtin_memcpy(out, &value, sizeof value);
            return count;
        }
        for (std::int64_t k = 0; k < valid; ++k) {
            if (redo[k])
                redoList[count++] = first + k;
            else
                out[k] = value[k];
        }
        return count;
    }

    /// Runs perGroups(inputs) -> the Outcomes of G groups over in[0 .. n-1] by G groups of
    /// kLanes, the last ones padded with copies of the last input, and stores the results (see
    /// Store); returns the length of redoList. The groups read all their inputs before anything
    /// is written, so `out` may be `in`.
    template <std::size_t G, class PerGroups>
    [[gnu::always_inline]] static std::int64_t ByGroups(const double* in, double* out,
                                                        std::int64_t n, std::int64_t* redoList,
                                                        const PerGroups& perGroups) {
        constexpr std::int64_t kWidth = static_cast<std::int64_t>(G) * kLanes;
        const auto run = [&](const double* source, std::int64_t k, std::int64_t valid,
                             std::int64_t count) __attribute__((always_inline)) {
            std::array<V, G> inputs;
#pragma GCC unroll 4
            for (std::size_t g = 0; g < G; ++g)
                inputs[g] = Load(source + g * kLanes);
            const std::array<Outcome<V, M>, G> outcomes = perGroups(inputs);
#pragma GCC unroll 4
            for (std::size_t g = 0; g < G; ++g) {
                const std::int64_t first = k + static_cast<std::int64_t>(g) * kLanes;
                const std::int64_t rest = valid - static_cast<std::int64_t>(g) * kLanes;
                if (rest > 0)
                    count = Store(outcomes[g].value, outcomes[g].redo, out + first, first, redoList,
                                  count, rest < kLanes ? rest : std::int64_t{kLanes});
            }
            return count;
        };
        std::int64_t count = 0;
        std::int64_t k = 0;
        for (; k + kWidth <= n; k += kWidth)
            count = run(in + k, k, kWidth, count);
        if (k < n) {
            double padded[kWidth];
            for (std::int64_t j = 0; j < kWidth; ++j)
                padded[j] = in[k + j < n ? k + j : n - 1];
            count = run(padded, k, n - k, count);
        }
        return count;
    }
};

/// work(Lanes<Width>{}) on the active instruction set, with register-wide groups.
template <class Work> auto RunLanes(const Work& work) {
    if (ActiveInstructionSet() == InstructionSet::kAVX2)
        return RunAVX2([&]() __attribute__((always_inline)) { return work(Lanes<Width4>{}); });
    return RunSSE2([&]() __attribute__((always_inline)) { return work(Lanes<Width2>{}); });
}

/// The block form of an element operation: out[k] for k < n from perGroups(lanes, inputs) ->
/// the Outcomes of G register-wide groups of in[] taken side by side; the slots of lanes to redo
/// are listed in redo[] (see HasBlock in ArrayLoops.h). Returns their count.
template <std::size_t G, class PerGroups>
std::int64_t ConvertByLaneGroups(const double* in, double* out, std::int64_t n, std::int64_t* redo,
                                 const PerGroups& perGroups) {
    return RunLanes([&](auto lanes) __attribute__((always_inline)) {
        using L = decltype(lanes);
        return L::template ByGroups<G>(
            in, out, n,
            redo, [&](const std::array<typename L::V, G>& x) __attribute__((always_inline)) {
                return perGroups(lanes, x);
            });
    });
}

/// ConvertByLaneGroups one group at a time, perGroup(lanes, inputs) -> Outcome.
template <class PerGroup>
std::int64_t ConvertByLanes(const double* in, double* out, std::int64_t n, std::int64_t* redo,
                            const PerGroup& perGroup) {
    return ConvertByLaneGroups<1>(
        in, out, n, redo, [&](auto lanes, const auto& x) __attribute__((always_inline)) {
            return std::array{perGroup(lanes, x[0])};
        });
}

/// Lists every slot of a block for the scalar law (a layer without lanes).
inline std::int64_t AllRedone(std::int64_t n, std::int64_t* redo) {
    for (std::int64_t k = 0; k < n; ++k)
        redo[k] = k;
    return n;
}

} // namespace Veln::QEL::Transformation::VANELanes

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
