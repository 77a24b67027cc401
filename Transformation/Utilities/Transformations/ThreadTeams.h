// How many threads an array loop runs on, and running it there.
//
// A loop is worth one thread per kNanosecondsPerThread of work (its elements times the cost one
// element declares), at most OpenMP's default team; a team is always the default team, the work
// deciding how it is cut into chunks (see RunOnTeam). On idle cores a team's start and join cost a
// few microseconds, so a team pays from a few microseconds of work on; but when the cores are busy
// with other work the join waits for threads the system has set aside, milliseconds at a time. So
// every team's run is timed against what its threads measured the work to cost on one thread:
// two slow teams in a row (one slower than the calling thread alone would have been) start a
// back-off, during which loops run on the calling thread. Each further pair doubles it (up to
// kLongestBackOff), and a pair that lost much makes it at least kBackOffPerLoss times what the two
// teams lost: on busy cores, where a team can lose tens of milliseconds, the teams that find out
// whether the cores are free again then cost a few percent of the loops' time, while on idle
// cores a marginally slow pair starts only a short back-off. Each team that pays for itself halves
// what the next back-off will be (so that on busy cores a team that pays by chance does not
// restart the ramp from its shortest step, while on idle cores, where every team pays, it is gone
// after a few loops). A single slow team is forgiven, and a slow team that found the threads
// asleep (no team in the kWarmSpell before it) after one that paid is not judged at all: waking
// them is slow on idle cores too.
//
// Loops keep one back-off per work class (their work within a factor of two), not one for the
// whole module: how much busy cores cost a team depends on the work it shares out (a team for a
// millisecond pays where one for ten microseconds does not), and a conversion often runs a cheap
// loop right before an expensive one (a decoratee's law, then a layer's search). Under a single
// back-off the cheap loop's team, slow after a quiet spell, would use up the forgiveness, and the
// expensive loop's team, meeting the same waking threads, would start the back-off again: the
// expensive loop would stay on one thread on idle cores. A back-off holds every smaller class
// too, so that on busy cores the classes need not each find out for themselves.
// Which threads convert an element never changes its result.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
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
/// Work a loop must have before it runs on a team at all. Every team is the default team, and
/// waking and joining all its threads costs 5-10 us on idle cores of the build machine and far more
/// on busy ones: loops of 12-15 us measured 1.1-1.6x one thread on idle cores on a full team, and
/// an HPC inverse of 14 us twice one thread on busy cores.
inline constexpr double kLeastTeamNanoseconds = 20000.0;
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
/// How long the OpenMP runtime's threads wait awake for the next team, at least (seconds). A team
/// that starts later wakes sleeping threads, which on idle cores of a virtual machine takes up to
/// a millisecond: such a team, slow after one that paid, is not judged (it says nothing about how
/// busy the cores are), so a back-off, after which the threads sleep, does not prolong itself.
/// The next one is: loops called far apart on busy cores still back off.
inline constexpr double kWarmSpell = 1e-3;
/// The back-off after a pair of slow teams, at least, per second the two lost.
inline constexpr double kBackOffPerLoss = 20.0;

namespace detail {

/// The back-off of one work class.
class alignas(64) TeamBackOff {
public:
    bool Active(double now) const { return now < until_.load(std::memory_order_relaxed); }

    /// A team took `elapsed` seconds for work the calling thread would have done in `alone`.
    /// `asleep`: the team found the runtime's threads asleep; such a slow team right after one
    /// that paid is not judged. Returns when the back-off it started ends (0 if it started none).
    double Report(double now, double elapsed, double alone, bool asleep = false) {
        if (elapsed <= alone) {
            lastPaid_.store(true, std::memory_order_relaxed);
            slowTeams_.store(0, std::memory_order_relaxed);
            loss_.store(0.0, std::memory_order_relaxed);
            const double halved = length_.load(std::memory_order_relaxed) * 0.5;
            length_.store(halved < kFirstBackOff ? 0.0 : halved, std::memory_order_relaxed);
            return 0.0;
        }
        if (lastPaid_.exchange(false, std::memory_order_relaxed) && asleep)
            return 0.0;
        const double loss = loss_.load(std::memory_order_relaxed) + (elapsed - alone);
        loss_.store(loss, std::memory_order_relaxed);
        if (slowTeams_.fetch_add(1, std::memory_order_relaxed) + 1 < kSlowTeamsBeforeBackOff)
            return 0.0;
        slowTeams_.store(0, std::memory_order_relaxed);
        loss_.store(0.0, std::memory_order_relaxed);
        const double last = length_.load(std::memory_order_relaxed);
        const double doubled = last > 0.0 ? last * 2.0 : kFirstBackOff;
        const double length = std::min(kLongestBackOff, std::max(doubled, kBackOffPerLoss * loss));
        length_.store(length, std::memory_order_relaxed);
        until_.store(now + length, std::memory_order_relaxed);
        return now + length;
    }

    /// Runs loops on the calling thread until `until` at least.
    void HoldUntil(double until) {
        double known = until_.load(std::memory_order_relaxed);
        while (known < until &&
               !until_.compare_exchange_weak(known, until, std::memory_order_relaxed)) {
        }
    }

    /// Forgets every team reported so far.
    void Reset() {
        lastPaid_.store(true, std::memory_order_relaxed);
        slowTeams_.store(0, std::memory_order_relaxed);
        loss_.store(0.0, std::memory_order_relaxed);
        length_.store(0.0, std::memory_order_relaxed);
        until_.store(0.0, std::memory_order_relaxed);
    }

private:
    std::atomic<double> until_{0.0};
    std::atomic<double> length_{0.0};
    std::atomic<double> loss_{0.0}; // what the slow teams in a row lost (seconds)
    std::atomic<int> slowTeams_{0};
    std::atomic<bool> lastPaid_{true}; // whether the last team judged paid (or none was)
};

/// Work classes: class c holds loops worth 2^c to 2^(c+1) threads (the last one every larger loop).
inline constexpr int kWorkClasses = 16;

/// The work class of a loop worth `threads` threads (at least 2).
inline int WorkClass(double threads) {
    const int exponent = std::ilogb(threads);
    return exponent < kWorkClasses - 1 ? exponent : kWorkClasses - 1;
}

/// The back-off of each work class, for the whole module.
inline TeamBackOff& BackOffOf(int workClass) {
    static TeamBackOff backOffs[kWorkClasses];
    return backOffs[workClass];
}

/// A team of work class `workClass` took `elapsed` seconds for work of `alone` on one thread. A
/// back-off it starts holds every smaller class as well: a team that did not pay for its work
/// will not pay for less. (A smaller class's back-off leaves the larger ones alone: their teams
/// may well pay.)
inline void ReportTeam(int workClass, double now, double elapsed, double alone,
                       bool asleep = false) {
    const double until = BackOffOf(workClass).Report(now, elapsed, alone, asleep);
    if (until > 0.0)
        for (int c = 0; c < workClass; ++c)
            BackOffOf(c).HoldUntil(until);
}

/// When the last team of the module ended (omp_get_wtime seconds).
inline std::atomic<double>& LastTeamEnd() {
    static std::atomic<double> end{0.0};
    return end;
}

/// Whether a team that started at `start` found the runtime's threads asleep: no team ended in the
/// kWarmSpell before it.
inline bool FoundThreadsAsleep(double start) {
    return start - LastTeamEnd().load(std::memory_order_relaxed) > kWarmSpell;
}

/// Forgets every team of every class (tests).
inline void ResetBackOffs() {
    for (int c = 0; c < kWorkClasses; ++c)
        BackOffOf(c).Reset();
}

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

/// Threads the work of n elements of the given cost is worth, unbounded.
inline double ThreadsWorth(std::size_t n, double nanosecondsPerElement) {
    return static_cast<double>(n) * nanosecondsPerElement / kNanosecondsPerThread;
}

/// Threads a loop of n elements of the given cost is worth: one per kNanosecondsPerThread of work,
/// at most OpenMP's default team; 1 (the calling thread) below kLeastTeamNanoseconds of work.
inline int TeamSize(std::size_t n, double nanosecondsPerElement) {
    const double threads = ThreadsWorth(n, nanosecondsPerElement);
    if (threads * kNanosecondsPerThread < kLeastTeamNanoseconds)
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

/// Runs range(begin, end) over elements 0 .. n-1: on the default team in chunks for the threads
/// the work is worth, or on the calling thread (while a back-off lasts, too). `range` must not
/// throw.
template <class Range>
void RunOnTeam(std::size_t n, double nanosecondsPerElement, const Range& range) {
    const std::int64_t count = static_cast<std::int64_t>(n);
    const int threads = TeamSize(n, nanosecondsPerElement);
    if (threads <= 1) {
        range(std::int64_t{0}, count);
        return;
    }
    const int workClass = detail::WorkClass(ThreadsWorth(n, nanosecondsPerElement));
    const double start = omp_get_wtime();
    if (detail::BackOffOf(workClass).Active(start)) {
        range(std::int64_t{0}, count);
        return;
    }
    const std::int64_t chunk = ChunkSize(count, threads, nanosecondsPerElement);
    const std::int64_t chunks = (count + chunk - 1) / chunk;
    std::atomic<std::int64_t> nextChunk{0};
    detail::FastestRate fastest;
    // Every team is the default team: the OpenMP runtime ends the threads a smaller team leaves
    // out, and the next larger team would start them again (tens of microseconds each), so
    // teams of changing sizes cost far more than they save. The work decides the chunks (and so
    // how many threads find any); threads that find none only join.
#pragma omp parallel num_threads(omp_get_max_threads())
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
    const double alone = fastest.SecondsFor(count);
    detail::ReportTeam(workClass, end, end - start, alone, detail::FoundThreadsAsleep(start));
    detail::LastTeamEnd().store(end, std::memory_order_relaxed);
}

} // namespace Veln::QEL::Transformation
