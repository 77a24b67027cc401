// How many threads an array loop runs on, and running it there.
//
// A loop is worth one thread per kNanosecondsPerThread of work (its elements times the cost of one
// element), at most OpenMP's default team. A team's start and join cost microseconds on idle
// cores, but when the cores are busy with other work the join waits for threads the system has
// set aside, milliseconds at a time. So every team's run is timed: one slower than the calling
// thread alone would have been starts a back-off, during which loops run on the calling thread;
// each further slow team doubles it (up to kLongestBackOff), a team that pays for itself ends it.
// Which threads convert an element never changes its result.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include <omp.h>

namespace Veln::QEL::Transformation {

/// Work one more thread must get before a loop starts it.
inline constexpr double kNanosecondsPerThread = 25000.0;
/// Work a thread takes at a time at least, so that taking a chunk stays rare.
inline constexpr double kNanosecondsPerChunk = 4000.0;
/// The back-off after a first slow team, and the longest one (seconds).
inline constexpr double kFirstBackOff = 0.01;
inline constexpr double kLongestBackOff = 1.0;

namespace detail {

/// The back-off shared by every loop of the module.
class TeamBackOff {
public:
    static bool Active(double now) { return now < Until().load(std::memory_order_relaxed); }

    /// A team took `elapsed` seconds for work the calling thread would have done in `alone`.
    static void Report(double now, double elapsed, double alone) {
        if (elapsed <= alone) {
            Length().store(0.0, std::memory_order_relaxed);
            return;
        }
        const double last = Length().load(std::memory_order_relaxed);
        const double length = std::min(kLongestBackOff, last > 0.0 ? last * 2.0 : kFirstBackOff);
        Length().store(length, std::memory_order_relaxed);
        Until().store(now + length, std::memory_order_relaxed);
    }

private:
    static std::atomic<double>& Until() {
        static std::atomic<double> until{0.0};
        return until;
    }
    static std::atomic<double>& Length() {
        static std::atomic<double> length{0.0};
        return length;
    }
};

} // namespace detail

/// Threads a loop of n elements of the given cost is worth: one per kNanosecondsPerThread of work,
/// at most OpenMP's default team; 1 runs it on the calling thread.
inline int TeamSize(std::size_t n, double nanosecondsPerElement) {
    const double threads = static_cast<double>(n) * nanosecondsPerElement / kNanosecondsPerThread;
    if (threads < 2.0)
        return 1;
    const int most = omp_get_max_threads();
    return threads >= static_cast<double>(most) ? most : static_cast<int>(threads);
}

/// Elements per chunk a thread takes at a time: about eight chunks per thread, so a thread that the
/// system delays leaves its share to the others instead of holding up the whole loop, and at least
/// kNanosecondsPerChunk of work.
inline std::int64_t ChunkSize(std::int64_t count, int threads, double nanosecondsPerElement) {
    const auto least = static_cast<std::int64_t>(kNanosecondsPerChunk / nanosecondsPerElement) + 1;
    return std::max<std::int64_t>(least, count / (8 * static_cast<std::int64_t>(threads)));
}

/// Runs range(begin, end) over elements 0 .. n-1: on a team of the size the work is worth, or on
/// the calling thread (while a back-off lasts, too).
template <class Range>
void RunOnTeam(std::size_t n, double nanosecondsPerElement, const Range& range) {
    const std::int64_t count = static_cast<std::int64_t>(n);
    const int threads = TeamSize(n, nanosecondsPerElement);
    if (threads <= 1) {
        range(std::int64_t{0}, count);
        return;
    }
    const double start = omp_get_wtime();
    if (detail::TeamBackOff::Active(start)) {
        range(std::int64_t{0}, count);
        return;
    }
    const std::int64_t chunk = ChunkSize(count, threads, nanosecondsPerElement);
    const std::int64_t chunks = (count + chunk - 1) / chunk;
#pragma omp parallel for num_threads(threads) schedule(dynamic, 1)
    for (std::int64_t c = 0; c < chunks; ++c)
        range(c * chunk, std::min(count, (c + 1) * chunk));
    const double end = omp_get_wtime();
    detail::TeamBackOff::Report(end, end - start,
                                static_cast<double>(n) * nanosecondsPerElement * 1e-9);
}

} // namespace Veln::QEL::Transformation
