// VANELanes: the VANE layers' evaluations and root searches on groups of SIMD lanes.
//
// A group holds one register's worth of elements (two on SSE2, four on AVX2) in the compiler's
// vector types. Every lane takes exactly the
// steps of the scalar search (VANERootSearch): the same bracket check, the same Newton steps with
// the same tests, evaluations through RealPowerPolynomial's lane forms, which have its scalar bits.
// A lane stops when its scalar search would: converged (the group keeps its result), no bracket
// (not solved, as the scalar one), or about to leave Newton for bisection, to widen its range, or
// running past kNewtonLaneSteps; such a lane is handed back to the scalar search (redone from the
// start, which gives the same result), so only the common case runs in lanes.
//
// Only polynomials with integer powers have lane forms (RealPowerPolynomial::HasIntegerPowers);
// the callers check that first.
#pragma once

#include <cstdint>

#include "Transformation/Utilities/Transformations/VANERootSearch.h"
#include "Transformation/Utilities/Transformations/VectorBlocks.h"

// The lane forms pass vectors wider than the baseline's registers between inline functions only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace Veln::QEL::Transformation::VANELanes {

/// Newton steps a lane takes at most before the scalar search takes it over.
inline constexpr int kNewtonLaneSteps = 64;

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

    /// Newton from the middle of each lane's bracket for f(x) = y, as SolveNewtonBisectionFrom
    /// with the element's tolerance; lanes in `redo` are not searched.
    [[gnu::always_inline]] static Solution<V, M> Solve(const Function& f, V y, const Brackets<V>& b,
                                                       M redo) {
        const V relative = Abs(y) * 1e-13;
        const V tol = Blend(1e-13 < relative, relative, Splat(1e-13));
        const V ra = b.fLow - y;
        const V rb = b.fHigh - y;
        const M noBracket = ra * rb > 0.0;
        V x = b.middle;
        V r = b.startValue - y;
        V d = b.startSlope;
        M live = ~noBracket & ~redo;
        M solved = None();
        for (int step = 0; step < kNewtonLaneSteps; ++step) {
            const M converged = live & (Abs(r) <= tol);
            solved |= converged;
            live &= ~converged;
            if (!Any(live))
                break;
            const M slopeOk = Abs(d) > 1e-18;
            const V next = x - Blend(slopeOk, r / d, Splat(0.0));
            const M stays = slopeOk & ~((next <= b.low) | (next >= b.high)) & (next != x);
            x = Blend(live, next, x);
            r = Blend(live, Value(f, x) - y, r);
            d = Blend(live, Slope(f, x), d);
            const M toBisection = live & ~stays;
            redo |= toBisection;
            live &= ~toBisection;
        }
        redo |= live;
        return {x, solved, redo};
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

    /// The search's f(x) = y for every lane, on the search's bracket (see Base).
    [[gnu::always_inline]] static Solution<V, M> SolveOn(const VANERootSearch& search, V y,
                                                         bool extend) {
        M redo = None();
        const Brackets<V> brackets = Base(search, y, extend, redo);
        return Solve(*search.GetFunction(), y, brackets, redo);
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
        for (std::int64_t k = 0; k < valid; ++k) {
            if (redo[k])
                redoList[count++] = first + k;
            else
                out[k] = value[k];
        }
        return count;
    }

    /// Runs group(inputs, out + k, k, redoList, count, valid) -> count over in[0 .. n-1] by
    /// groups of kLanes, the last one padded with copies of the last input (valid counts the real
    /// ones). A group reads all its inputs before it writes, so `out` may be `in`.
    template <class Group>
    [[gnu::always_inline]] static std::int64_t ByGroups(const double* in, double* out,
                                                        std::int64_t n, std::int64_t* redoList,
                                                        const Group& group) {
        std::int64_t count = 0;
        std::int64_t k = 0;
        for (; k + kLanes <= n; k += kLanes)
            count = group(Load(in + k), out + k, k, redoList, count, std::int64_t{kLanes});
        if (k < n) {
            double padded[kLanes];
            for (std::int64_t j = 0; j < kLanes; ++j)
                padded[j] = in[k + j < n ? k + j : n - 1];
            count = group(Load(padded), out + k, k, redoList, count, n - k);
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

/// The block form of an element operation: out[k] for k < n from perGroup(lanes, inputs) ->
/// Outcome on register-wide groups of in[]; the slots of lanes to redo are listed in redo[] (see
/// HasBlock in ArrayLoops.h). Returns their count.
template <class PerGroup>
std::int64_t ConvertByLanes(const double* in, double* out, std::int64_t n, std::int64_t* redo,
                            const PerGroup& perGroup) {
    return RunLanes([&](auto lanes) __attribute__((always_inline)) {
        using L = decltype(lanes);
        return L::ByGroups(
            in, out, n, redo,
            [&](typename L::V x, double* o, std::int64_t first, std::int64_t* list,
                std::int64_t count, std::int64_t valid) __attribute__((always_inline)) {
                const auto outcome = perGroup(lanes, x);
                return L::Store(outcome.value, outcome.redo, o, first, list, count, valid);
            });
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
