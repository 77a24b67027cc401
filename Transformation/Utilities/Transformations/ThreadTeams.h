// How many threads an array loop runs on, and running it there.
//
// A loop is worth one thread per kNanosecondsPerThread of work (its elements times the cost one
// element declares), at most OpenMP's default team. On idle cores a team's start and join cost a
// few microseconds, so a team pays from a few microseconds of work on; but when the cores are busy
// with other work the join waits for threads the system has set aside, milliseconds at a time. So
// every team's run is timed against what its threads measured the work to cost on one thread:
// two slow teams in a row (one slower than the calling thread alone would have been) start a
// back-off, during which loops run on the calling thread; each further pair doubles it (up to
// kLongestBackOff), and each team that pays for itself halves what the next back-off will be (so
// that on busy cores a team that pays by chance does not restart the ramp from its shortest step,
// while on idle cores, where every team pays, it is gone after a few loops). A single slow team is
// forgiven: the first team after a quiet spell wakes sleeping threads and is slow on idle cores too.
// Which threads convert an element never changes its result.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>

#include <omp.h>

namespace Veln::QEL::Transformation {

/// Work one more thread must get before a loop starts it. An OpenMP region of 2 to 8 threads
/// starts and joins in 2-3 us on idle cores of the build machine (a full team of 15 in about 4 us),
/// so a second thread pays from about 5 us of work, and each further one once it takes a share of
/// a few microseconds.
inline constexpr double kNanosecondsPerThread = 2500.0;
/// Work a thread takes at a time at least, so that taking a chunk (an atomic increment) stays
/// cheap.
inline constexpr double kNanosecondsPerChunk = 1000.0;
/// Chunks per thread where the work allows: a thread that the system delays leaves its share to the
/// others instead of holding up the whole loop.
inline constexpr std::int64_t kChunksPerThread = 4;
/// Slow teams in a row that start a back-off.
inline constexpr int kSlowTeamsBeforeBackOff = 2;
/// The back-off after the first slow teams, and the longest one (seconds).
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
            SlowTeams().store(0, std::memory_order_relaxed);
            const double halved = Length().load(std::memory_order_relaxed) * 0.5;
            Length().store(halved < kFirstBackOff ? 0.0 : halved, std::memory_order_relaxed);
            return;
        }
        if (SlowTeams().fetch_add(1, std::memory_order_relaxed) + 1 < kSlowTeamsBeforeBackOff)
            return;
        SlowTeams().store(0, std::memory_order_relaxed);
        const double last = Length().load(std::memory_order_relaxed);
        const double length = std::min(kLongestBackOff, last > 0.0 ? last * 2.0 : kFirstBackOff);
        Length().store(length, std::memory_order_relaxed);
        Until().store(now + length, std::memory_order_relaxed);
    }

    /// Forgets every team reported so far (tests).
    static void Reset() {
        SlowTeams().store(0, std::memory_order_relaxed);
        Length().store(0.0, std::memory_order_relaxed);
        Until().store(0.0, std::memory_order_relaxed);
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
    static std::atomic<int>& SlowTeams() {
        static std::atomic<int> slow{0};
        return slow;
    }
};

/// The fastest rate (seconds per element) any thread of a team kept over its chunks. A thread the
/// system interrupted measures a slower rate than it would have alone; the fastest one is the best
/// estimate of what the whole loop costs on one thread.
class FastestRate {
public:
    void Offer(double seconds, std::int64_t elements) {
        const double rate = seconds / static_cast<double>(elements);
        double known = rate_.load(std::memory_order_relaxed);
        while (rate < known &&
               !rate_.compare_exchange_weak(known, rate, std::memory_order_relaxed)) {
        }
    }
    double SecondsFor(std::int64_t elements) const {
        return rate_.load(std::memory_order_relaxed) * static_cast<double>(elements);
    }

private:
    std::atomic<double> rate_{std::numeric_limits<double>::infinity()};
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

/// Elements per chunk a thread takes at a time: about kChunksPerThread chunks per thread, and at
/// least kNanosecondsPerChunk of work.
inline std::int64_t ChunkSize(std::int64_t count, int threads, double nanosecondsPerElement) {
    const auto least = static_cast<std::int64_t>(kNanosecondsPerChunk / nanosecondsPerElement) + 1;
    return std::max<std::int64_t>(least,
                                  count / (kChunksPerThread * static_cast<std::int64_t>(threads)));
}

/// Runs range(begin, end) over elements 0 .. n-1: on a team of the size the work is worth, or on
/// the calling thread (while a back-off lasts, too). `range` must not throw.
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
    std::atomic<std::int64_t> nextChunk{0};
    detail::FastestRate fastest;
#pragma omp parallel num_threads(threads)
    {
        // Each thread times its own run of chunks: two clock reads per thread, not per chunk.
        std::int64_t done = 0;
        double began = 0.0;
        for (;;) {
            const std::int64_t c = nextChunk.fetch_add(1, std::memory_order_relaxed);
            if (c >= chunks)
                break;
            if (done == 0)
                began = omp_get_wtime();
            const std::int64_t begin = c * chunk;
            const std::int64_t end = std::min(count, begin + chunk);
            range(begin, end);
            done += end - begin;
        }
        if (done > 0)
            fastest.Offer(omp_get_wtime() - began, done);
    }
    const double end = omp_get_wtime();
    detail::TeamBackOff::Report(end, end - start, fastest.SecondsFor(count));
}

} // namespace Veln::QEL::Transformation
