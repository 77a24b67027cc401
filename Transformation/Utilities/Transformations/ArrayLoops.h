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
// How the collected path runs is not observable and is chosen by work size: below
// kThreadedCollectedThreshold elements it runs on the calling thread; from there on OpenMP's
// default team takes contiguous chunks of thousands of elements dynamically (see ChunkSize).
// Results are the same either way.
//
// Counts are 64-bit throughout, so no size wraps.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <omp.h>

namespace Veln::QEL::Transformation {

/// Vector forms run the collected path from this many elements on.
inline constexpr std::size_t kVectorParallelThreshold = 100;
/// Index-range forms run the collected path from this many indices on.
inline constexpr std::size_t kRangeParallelThreshold = 8;
/// Below this many elements the collected path runs on the calling thread. A team's start and join
/// cost microseconds on idle cores but can cost milliseconds when the cores are shared with other
/// work (the join waits for a thread the system has set aside), so threads are used only where the
/// work itself takes a tenth of a millisecond or more (about 3 ns per element for the TOF laws).
inline constexpr std::size_t kThreadedCollectedThreshold = 32768;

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

/// Whether the collected path starts a thread team for n elements.
inline bool UseThreads(std::size_t n) {
    return n >= kThreadedCollectedThreshold && omp_get_max_threads() > 1;
}

/// Nothing to do for a failed element.
struct KeepFailedSlot {
    void operator()(std::int64_t) const {}
};

/// Elements per chunk a thread takes at a time: at least kMinimumChunk, and about eight chunks per
/// thread, so a thread that the system delays leaves its share to the others instead of holding up
/// the whole loop, while taking a chunk stays rare.
inline constexpr std::int64_t kMinimumChunk = 4096;
inline std::int64_t ChunkSize(std::int64_t count) {
    return std::max<std::int64_t>(kMinimumChunk,
                                  count / (8 * static_cast<std::int64_t>(omp_get_max_threads())));
}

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

/// The collected path: body(k) converts element k and writes its output only on success;
/// onFailure(k) runs for an element that failed.
template <class Body, class OnFailure = KeepFailedSlot>
void RunCollected(std::size_t n, const Body& body, const OnFailure& onFailure = {}) {
    FailureRecord failures;
    const std::int64_t count = static_cast<std::int64_t>(n);
    if (!UseThreads(n)) {
        AttemptEach(body, 0, count, failures, onFailure);
    } else {
        const std::int64_t chunk = ChunkSize(count);
        const std::int64_t chunks = (count + chunk - 1) / chunk;
#pragma omp parallel for schedule(dynamic, 1)
        for (std::int64_t c = 0; c < chunks; ++c)
            AttemptEach(body, c * chunk, std::min(count, (c + 1) * chunk), failures, onFailure);
    }
    failures.Report();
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
    detail::RunCollected(n, body);
}

/// values[k] := element(values[k]). `threshold` is the size from which the collected path applies.
template <class Element>
void TransformInPlace(std::vector<double>& values, Element&& element,
                      std::size_t threshold = kVectorParallelThreshold) {
    double* data = values.data();
    RunElementLoop(values.size(), threshold,
                   [data, element](std::int64_t k) { data[k] = element(data[k]); });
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
    const In* source = in.data();
    Out* target = out.data();
    const std::int64_t count = static_cast<std::int64_t>(n);
    if (n < threshold || omp_in_parallel()) {
        const std::decay_t<Element> law = element;
        std::int64_t k = 0;
        try {
            for (; k < count; ++k)
                target[k] = law(source[k]);
        } catch (...) {
            std::fill(target + k, target + count, Out{});
            throw;
        }
        return;
    }
    detail::RunCollected(
        n, [source, target, element](std::int64_t k) { target[k] = element(source[k]); },
        [target](std::int64_t k) { target[k] = Out{}; });
}

/// Fills masses with element(i) for i = first .. last (64-bit indices, so last may be INT_MAX).
/// The caller has checked first <= last and that the count fits the vector.
template <class Element>
void TransformRange(std::int64_t first, std::int64_t last, std::vector<double>& masses,
                    Element&& element) {
    const std::size_t n = static_cast<std::size_t>(last - first + 1);
    if (n >= kRangeParallelThreshold && !omp_in_parallel()) {
        // As clearing and zero-filling first: failed slots hold 0.
        masses.resize(n);
        double* target = masses.data();
        detail::RunCollected(
            n, [target, first, element](std::int64_t k) { target[k] = element(first + k); },
            [target](std::int64_t k) { target[k] = 0.0; });
        return;
    }
    masses.clear();
    masses.reserve(n);
    for (std::int64_t i = first; i <= last; ++i)
        masses.push_back(element(i));
}

} // namespace Veln::QEL::Transformation
