// The array-conversion loop shared by every transformator and decorator.
//
// A conversion of many values applies one element operation (a functor: the transformator's own
// scalar law) to each element. Two paths with different error behaviour exist, chosen exactly as
// callers may observe:
//
//  * Serial path: fewer elements than the threshold (100 for vectors, 8 for index ranges), or the
//    caller is already inside an OpenMP parallel region. Elements are converted in order; the first
//    element that throws ends the call with its own exception; the slots from it on hold 0 in a
//    separate output and their input in place (an index range's output ends before it).
//
//  * Collected path: every other call. Every element is attempted. A failed element leaves its
//    slot at 0 in a separate output and at its input in place. After the loop
//    a single std::logic_error kTransformationFailedMessage reports any std::logic_error failures;
//    any other exception (framework error, bad_alloc, ...) is carried out of the loop and the first
//    one rethrown instead, so nothing ever escapes a worker thread.
//
// How the collected path runs is not observable and is chosen by work size: the elements times the
// cost of one element decide how many threads the loop is worth (see ThreadTeams.h); a team's
// threads take contiguous chunks of elements dynamically. Results are the same with any team.
//
// Element functors with a lane or block form (see VectorBlocks.h) are converted block by block with
// SIMD on both paths; a block with any non-finite lane result is converted again by the scalar law,
// so what a call returns or raises is that of the scalar loop.
//
// Counts are 64-bit throughout, so no size wraps.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <omp.h>

#include "Transformation/Utilities/Transformations/ThreadTeams.h"
#include "Transformation/Utilities/Transformations/VectorBlocks.h"

namespace Veln::QEL::Transformation {

/// An element functor with a block form: element.Block(in, out, count, redo) converts in[0 ..
/// count-1] into out[0 .. count-1] with the scalar law's bits where it can, leaves the slots it
/// cannot untouched, lists their positions in redo[] and returns how many it listed; the loops
/// convert those by the scalar law. `out` may be `in`. Only for scalar laws that do not throw
/// (noexcept), since a block's results are written before its listed slots are converted.
template <class Element>
concept HasBlock = requires(const Element& element, const double* in, double* out,
                            std::int64_t count, std::int64_t* redo) {
    { element.Block(in, out, count, redo) } -> std::same_as<std::int64_t>;
    requires noexcept(element(0.0));
};

/// Vector forms run the collected path from this many elements on.
inline constexpr std::size_t kVectorParallelThreshold = 100;
/// Index-range forms run the collected path from this many indices on.
inline constexpr std::size_t kRangeParallelThreshold = 8;
/// Cost of one element where its functor declares none (kNanosecondsPerElement, or
/// LaneNanoseconds with a lane form). A scalar functor that declares nothing may call anything (a
/// decorator's conversions through its decoratee, a layer whose searches widen a shared range), so
/// its teams start late: from 10000 elements. A lane without a declared cost counts as a law of a
/// few operations and a square root.
inline constexpr double kScalarElementNanoseconds = 0.5;
inline constexpr double kLaneElementNanoseconds = 1.5;

/// The cost of one element of `Element`, in nanoseconds; only sizes thread teams.
template <class Element> constexpr double NanosecondsPerElement() {
    using Plain = std::remove_cvref_t<Element>;
    if constexpr (requires { Plain::kNanosecondsPerElement; })
        return Plain::kNanosecondsPerElement;
    else if constexpr (HasVectorForm<Plain> && requires { Plain::LaneNanoseconds(); })
        return Plain::LaneNanoseconds();
    else if constexpr (HasVectorForm<Plain>)
        return kLaneElementNanoseconds;
    else
        return kScalarElementNanoseconds;
}

/// An element functor with a declared cost per element (searches, corrections). The cost is a
/// whole number of nanoseconds: clang before 18 takes no floating-point template arguments.
template <unsigned kNanoseconds, class Law> struct WithCostOf : Law {
    static constexpr double kNanosecondsPerElement = kNanoseconds;
};
/// `law` declared to cost about kNanoseconds per element.
template <unsigned kNanoseconds, class Law> WithCostOf<kNanoseconds, Law> WithCost(Law law) {
    return {law};
}

inline constexpr const char* kTransformationFailedMessage =
    "a transformation failed, most likely due to bad calibration constants";

namespace detail {

/// What the collected path remembers of failed elements; written by any thread, read after the
/// loop.
class FailureRecord {
public:
    /// Call from a catch block.
    void Record() noexcept {
        try {
            throw;
        } catch (const std::logic_error&) {
            logicFailed_.store(true, std::memory_order_relaxed);
        } catch (...) {
            bool expected = false;
            if (otherClaimed_.compare_exchange_strong(expected, true, std::memory_order_relaxed))
                other_ = std::current_exception();
        }
    }

    /// Throws what the loop collected, if anything.
    void Report() const {
        if (other_)
            std::rethrow_exception(other_);
        if (logicFailed_.load(std::memory_order_relaxed))
            throw std::logic_error(kTransformationFailedMessage);
    }

private:
    std::atomic<bool> logicFailed_{false};
    std::atomic<bool> otherClaimed_{false};
    std::exception_ptr other_;
};

/// Nothing to do for a failed element.
struct KeepFailedSlot {
    void operator()(std::int64_t) const {}
};

/// Attempts body(k) for k = begin .. end-1, recording each failure and running onFailure(k) for
/// it. One try block around the plain loop, entered again after each failure: the same elements
/// are attempted as with a try block per element, without its cost per element. The body is taken
/// by value: a local copy's captured coefficients and buffer pointers cannot change under the
/// output stores, so they stay in registers.
template <class Body, class OnFailure>
void AttemptEach(const Body body, std::int64_t begin, std::int64_t end, FailureRecord& failures,
                 const OnFailure& onFailure) {
    std::int64_t k = begin;
    while (k < end) {
        try {
            for (; k < end; ++k)
                body(k);
        } catch (...) {
            failures.Record();
            onFailure(k);
            ++k;
        }
    }
}

/// The collected path over ranges: attempt(begin, end, failures) attempts elements begin .. end-1.
template <class Attempt>
void RunCollectedRanges(std::size_t n, double nanosecondsPerElement, const Attempt& attempt) {
    FailureRecord failures;
    RunOnTeam(n, nanosecondsPerElement,
              [&](std::int64_t begin, std::int64_t end) { attempt(begin, end, failures); });
    failures.Report();
}

/// The collected path: body(k) converts element k and writes its output only on success;
/// onFailure(k) runs for an element that failed.
template <class Body, class OnFailure = KeepFailedSlot>
void RunCollected(std::size_t n, double nanosecondsPerElement, const Body& body,
                  const OnFailure& onFailure = {}) {
    RunCollectedRanges(n, nanosecondsPerElement,
                       [&](std::int64_t begin, std::int64_t end, FailureRecord& failures) {
                           AttemptEach(body, begin, end, failures, onFailure);
                       });
}

/// Converts elements begin .. end-1 of an element functor: without a lane or block form by
/// scalar(begin, end); with one block by block, tryBlock(b, length) converting a block with that
/// form and saying whether its results stand, and scalar(b, e) converting a block where they do
/// not.
template <class Element, class TryBlock, class Scalar>
void ByBlocks(std::int64_t begin, std::int64_t end, const TryBlock& tryBlock,
              const Scalar& scalar) {
    if constexpr (HasBlock<Element>) {
        for (std::int64_t b = begin; b < end; b += kVectorBlock) {
            std::int64_t redo[kVectorBlock];
            const std::int64_t count = tryBlock(b, std::min(end, b + kVectorBlock) - b, redo);
            for (std::int64_t j = 0; j < count; ++j)
                scalar(b + redo[j], b + redo[j] + 1);
        }
    } else if constexpr (!HasVectorForm<Element>) {
        scalar(begin, end);
    } else {
        for (std::int64_t b = begin; b < end; b += kVectorBlock) {
            const std::int64_t e = std::min(end, b + kVectorBlock);
            if (!tryBlock(b, e - b))
                scalar(b, e);
        }
    }
}

/// out[0 .. count-1] := element.Lane(in[k]) (or its block form); in and out may be the same array
/// (the results wait in a buffer then, so that a rejected block leaves the inputs for the scalar
/// law).
template <class Element, class In>
bool LaneBlock(const Element& element, const In* in, double* out, std::int64_t count) {
    if constexpr (std::is_same_v<In, double>) {
        if (in == out) {
            double results[kVectorBlock];
            if (!ConvertBlock(element, in, results, count))
                return false;
            std::copy_n(results, count, out);
            return true;
        }
    }
    return ConvertBlock(element, in, out, count);
}

/// The array forms: target[k] := element(input(k)) for k < n, where input(k) is source[k], or for
/// an index range (source null) the index first + k; target may be source. A failed slot gets
/// fill(k). The serial path converts in order and the first failure ends the loop with its own
/// exception, after onStop(k) for the slot of the failure.
template <class In, class Out, class Element, class Fill, class Stop>
void TransformArray(const In* source, std::int64_t first, Out* target, std::size_t n, bool serial,
                    const Element& element, const Fill& fill, const Stop& onStop) {
    const std::int64_t count = static_cast<std::int64_t>(n);
    using Law = std::decay_t<Element>;
    const Law law = element;
    const auto tryBlock = [&](std::int64_t b, std::int64_t length, auto... redo) {
        if constexpr (HasBlock<Law> && std::is_same_v<Out, double>) {
            if (source)
                return law.Block(source + b, target + b, length, redo...);
            double indices[kVectorBlock];
            for (std::int64_t k = 0; k < length; ++k)
                indices[k] = static_cast<double>(first + b + k);
            return law.Block(indices, target + b, length, redo...);
        } else if constexpr (HasVectorForm<Law> && std::is_same_v<Out, double>) {
            if (source)
                return LaneBlock(law, source + b, target + b, length);
            return ConvertBlock(law, BlockIndices{static_cast<double>(first + b)}, target + b,
                                length);
        } else {
            return false;
        }
    };
    // The element at k, as the scalar law takes it (each form reads one of source and first).
    const auto input = [=](std::int64_t k) {
        if constexpr (std::is_same_v<In, std::int64_t>)
            return first + k;
        else
            return source[k];
    };
    using Blocks = std::conditional_t<std::is_same_v<Out, double>, Law, void>;
    if (serial) {
        std::int64_t k = 0;
        try {
            ByBlocks<Blocks>(0, count, tryBlock, [&](std::int64_t b, std::int64_t e) {
                for (k = b; k < e; ++k)
                    target[k] = law(input(k));
            });
        } catch (...) {
            onStop(k);
            throw;
        }
        return;
    }
    RunCollectedRanges(
        n, NanosecondsPerElement<Law>(),
        [&](std::int64_t begin, std::int64_t end, FailureRecord& failures) {
            ByBlocks<Blocks>(begin, end, tryBlock, [&](std::int64_t b, std::int64_t e) {
                AttemptEach([input, target, law](std::int64_t k) { target[k] = law(input(k)); }, b,
                            e, failures, fill);
            });
        });
}

} // namespace detail

/// Runs body(k) for k = 0 .. n-1 under the path rules above; `threshold` is the size from which the
/// collected path applies when the caller is not inside a parallel region.
template <class Body> void RunElementLoop(std::size_t n, std::size_t threshold, Body&& body) {
    if (n == 0)
        return;
    if (n < threshold || omp_in_parallel()) {
        const std::int64_t count = static_cast<std::int64_t>(n);
        const std::decay_t<Body> work = body;
        for (std::int64_t k = 0; k < count; ++k)
            work(k);
        return;
    }
    detail::RunCollected(n, NanosecondsPerElement<Body>(), body);
}

/// values[k] := element(values[k]). `threshold` is the size from which the collected path applies.
template <class Element>
void TransformInPlace(std::vector<double>& values, Element&& element,
                      std::size_t threshold = kVectorParallelThreshold) {
    const std::size_t n = values.size();
    if (n == 0)
        return;
    double* data = values.data();
    detail::TransformArray(data, 0, data, n, n < threshold || omp_in_parallel(), element,
                           detail::KeepFailedSlot{}, detail::KeepFailedSlot{});
}

/// out := element(in[k]) for every k, out sized to in's length; a slot whose element failed, or
/// that a failure stopped the serial path before, holds 0. Given the same vector as input and
/// output, converts it in place.
///
/// The result is that of clearing the output, zero-filling it and then converting, without the
/// zero-fill pass: a reused output of the right size is written once.
template <class In, class Out, class Element>
void TransformInto(const std::vector<In>& in, std::vector<Out>& out, Element&& element,
                   std::size_t threshold = kVectorParallelThreshold) {
    if constexpr (std::is_same_v<In, Out> && std::is_same_v<In, double>) {
        if (&in == &out) {
            TransformInPlace(out, element, threshold);
            return;
        }
    }
    const std::size_t n = in.size();
    out.resize(n);
    if (n == 0)
        return;
    Out* target = out.data();
    detail::TransformArray(
        in.data(), 0, target, n, n < threshold || omp_in_parallel(), element,
        [target](std::int64_t k) { target[k] = Out{}; },
        [target, n](std::int64_t k) { std::fill(target + k, target + n, Out{}); });
}

/// Fills masses with element(i) for i = first .. last (64-bit indices, so last may be INT_MAX).
/// The caller has checked first <= last and that the count fits the vector. Serial: as converting
/// into an empty vector in order, the output ending before a failed index; collected: as clearing
/// and zero-filling first, failed slots hold 0.
template <class Element>
void TransformRange(std::int64_t first, std::int64_t last, std::vector<double>& masses,
                    Element&& element) {
    const std::size_t n = static_cast<std::size_t>(last - first + 1);
    masses.resize(n);
    double* target = masses.data();
    detail::TransformArray(
        static_cast<const std::int64_t*>(nullptr), first, target, n,
        n < kRangeParallelThreshold || omp_in_parallel(), element,
        [target](std::int64_t k) { target[k] = 0.0; },
        [&masses](std::int64_t k) { masses.resize(static_cast<std::size_t>(k)); });
}

} // namespace Veln::QEL::Transformation
