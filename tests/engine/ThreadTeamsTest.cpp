// Thread teams: sizes that follow the declared cost of the work, the back-off after slow teams,
// and that a team visits every element exactly once.
#include "Transformation/Utilities/Transformations/ArrayLoops.h"
#include "Transformation/Utilities/Transformations/HPCCorrection.h"
#include "Transformation/Utilities/Transformations/LawElements.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

using namespace Veln::QEL::Transformation;

using TOFQuadraticIndexToMass = IndexToMassElement<RMQuadratic<SquareRoot>, RILinear>;
using TOF2CubicIndexToMass = IndexToMassElement<RMShift<RMCubic<SquareRoot>>, RILinear>;
using TOF2CubicMassToIndex = MassToIndexElement<RMShift<RMCubic<SquareRoot>>, RILinear>;
using LinearIndexToMass = IndexToMassElement<RMInverse<RMLinear<NoSquareRoot>>, RILinear>;
using TessaraMassToIndex = MassToIndexElement<RMInverse<RMQuadratic<NoSquareRoot>>, RILinear>;

TEST(ThreadTeams, ElementsCostWhatTheirLanesDeclare) {
    // The cubic's inverse (roots and divisions in a dependent chain) costs far more than its
    // forward law or a multiply-add law; a law with a square root and divisions lies between.
    constexpr double cubic = NanosecondsPerElement<TOF2CubicIndexToMass>();
    constexpr double cubicForward = NanosecondsPerElement<TOF2CubicMassToIndex>();
    constexpr double linear = NanosecondsPerElement<LinearIndexToMass>();
    constexpr double tessara = NanosecondsPerElement<TessaraMassToIndex>();
    constexpr double quadratic = NanosecondsPerElement<TOFQuadraticIndexToMass>();
    EXPECT_GT(cubic, 5 * cubicForward);
    EXPECT_LT(linear, 0.5);
    EXPECT_GT(tessara, quadratic);
    EXPECT_GT(quadratic, 2 * linear);
    // A functor without a lane keeps the scalar figure; a declared one wins over both.
    const auto scalar = [](double x) { return x; };
    EXPECT_EQ(NanosecondsPerElement<decltype(scalar)>(), kScalarElementNanoseconds);
    EXPECT_EQ(NanosecondsPerElement<decltype(WithCost<40>(scalar))>(), 40.0);
}

TEST(ThreadTeams, AnElementMayDeclareItsCostAtRunTime) {
    struct Measured {
        double nanoseconds;
        double operator()(double x) const { return x; }
        double Nanoseconds() const { return nanoseconds; }
    };
    EXPECT_EQ(NanosecondsPerElement(Measured{7.5}), 7.5);
    EXPECT_EQ(NanosecondsPerElement(WithCost<40>([](double x) { return x; })), 40.0);
    // The HPC inverse: 4 ns where its first guess holds across the range (|p p'| about 4e-7, below
    // the guess's 1e-5), 10 ns more where every value needs the root search (|p p'| above 1e-3).
    EXPECT_EQ(HPCCorrection({0.01, 1e-5}, 100.0, 3000.0).InverseNanoseconds(), 4.0);
    EXPECT_EQ(HPCCorrection({0.5, 2e-3, -1e-7}, 100.0, 3000.0).InverseNanoseconds(), 14.0);
}

TEST(ThreadTeams, TeamSizeFollowsTheWork) {
    const int most = omp_get_max_threads();
    struct Case {
        std::size_t n;
        double nanoseconds;
        int threads;
    };
    // threads = n * cost / 2500 ns, none below 20 us of work, at most the default team.
    const Case cases[] = {
        {1000, 2.0, 1},                  // 2 us: one thread
        {9999, 2.0, 1},                  // just under 20 us: still one
        {10000, 2.0, std::min(8, most)}, // 20 us: a team
        {20000, 1.0, std::min(8, most)},
        {10000, 10.0, std::min(40, most)},
        {1000000, 0.3, std::min(120, most)},
        {0, 1e9, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TeamSize(c.n, c.nanoseconds), c.threads) << c.n << " x " << c.nanoseconds;
}

TEST(ThreadTeams, ChunksTakeAtLeastTheLeastWorkAndAboutFourPerThread) {
    // 1 us of work at 2 ns per element is 500 elements (+1 for the truncation).
    EXPECT_EQ(ChunkSize(10000, 8, 2.0), 501);
    // 1e6 elements on 10 threads: 1e6 / 40 chunks, far above the least.
    EXPECT_EQ(ChunkSize(1000000, 10, 2.0), 25000);
}

TEST(BackOff, OneSlowTeamIsForgivenTwoInARowStartIt) {
    detail::TeamBackOff backOff;
    backOff.Report(100.0, 1.2e-3, 1e-3); // slow: took 1.2 ms for 1 ms of work
    EXPECT_FALSE(backOff.Active(100.0));
    backOff.Report(100.0, 1e-4, 1e-3); // pays: the count starts again
    backOff.Report(100.0, 1.2e-3, 1e-3);
    EXPECT_FALSE(backOff.Active(100.0));
    backOff.Report(100.0, 1.2e-3, 1e-3); // the second slow team in a row
    EXPECT_TRUE(backOff.Active(100.0));
    EXPECT_TRUE(backOff.Active(100.0 + 0.9 * kFirstBackOff));
    EXPECT_FALSE(backOff.Active(100.0 + kFirstBackOff));
}

TEST(BackOff, DoublesUpToTheLongestAndTeamsThatPayHalveIt) {
    // Pairs that lose 0.2 ms: the doubling, not their loss, sets the length.
    detail::TeamBackOff backOff;
    double now = 0.0;
    double length = kFirstBackOff;
    for (int round = 0; round < 12; ++round) {
        backOff.Report(now, 2e-4, 1e-4);
        backOff.Report(now, 2e-4, 1e-4);
        EXPECT_TRUE(backOff.Active(now + 0.99 * length)) << round;
        EXPECT_FALSE(backOff.Active(now + length)) << round;
        now += length;
        length = std::min(kLongestBackOff, 2 * length);
    }
    // One team that pays: the next back-off is half the last (1 s), doubled again to 1 s.
    backOff.Report(now, 1e-5, 1e-4);
    backOff.Report(now, 2e-4, 1e-4);
    backOff.Report(now, 2e-4, 1e-4);
    EXPECT_TRUE(backOff.Active(now + 0.99 * kLongestBackOff));
    now += kLongestBackOff;
    // Enough teams that pay (1 s halved below 10 ms): the ramp starts from its first step.
    for (int paying = 0; paying < 7; ++paying)
        backOff.Report(now, 1e-5, 1e-4);
    backOff.Report(now, 2e-4, 1e-4);
    backOff.Report(now, 2e-4, 1e-4);
    EXPECT_TRUE(backOff.Active(now + 0.99 * kFirstBackOff));
    EXPECT_FALSE(backOff.Active(now + kFirstBackOff));
}

TEST(BackOff, APairThatLostMuchBacksOffForManyTimesItsLoss) {
    detail::TeamBackOff backOff;
    // Two teams that took 12 ms for 1 ms of work (busy cores): 22 ms lost, 0.44 s of back-off.
    backOff.Report(100.0, 12e-3, 1e-3);
    backOff.Report(100.0, 12e-3, 1e-3);
    const double length = kBackOffPerLoss * 22e-3;
    EXPECT_TRUE(backOff.Active(100.0 + 0.99 * length));
    EXPECT_FALSE(backOff.Active(100.0 + 1.01 * length));
    // A team that paid in between: the loss before it counts no more.
    detail::TeamBackOff other;
    other.Report(100.0, 40e-3, 1e-3);
    other.Report(100.0, 0.5e-3, 1e-3);
    other.Report(100.0, 1.2e-3, 1e-3);
    other.Report(100.0, 1.2e-3, 1e-3);
    EXPECT_TRUE(other.Active(100.0 + 0.99 * kFirstBackOff));
    EXPECT_FALSE(other.Active(100.0 + kFirstBackOff));
    // The longest back-off bounds it.
    detail::TeamBackOff busy;
    busy.Report(100.0, 1.0, 1e-3);
    busy.Report(100.0, 1.0, 1e-3);
    EXPECT_TRUE(busy.Active(100.0 + 0.99 * kLongestBackOff));
    EXPECT_FALSE(busy.Active(100.0 + kLongestBackOff));
}

TEST(BackOff, OneWorkClassBackingOffLeavesTheOthersOnTheirTeams) {
    if (omp_get_max_threads() < 2)
        GTEST_SKIP() << "one thread only";
    // A cheap loop (20 us of work, 8 threads' worth) whose teams were slow twice, and an expensive
    // one (2 ms) run right after it, as a layer's search runs after its decoratee's law.
    constexpr std::size_t n = 10000;
    constexpr double cheap = 2.0;
    constexpr double expensive = 200.0;
    detail::ResetBackOffs();
    detail::TeamBackOff& cheapClass = detail::BackOffOf(detail::WorkClass(ThreadsWorth(n, cheap)));
    cheapClass.Report(omp_get_wtime(), 1.0, 0.5);
    cheapClass.Report(omp_get_wtime(), 1.0, 0.5);
    const auto threadsUsed = [](double nanoseconds) {
        std::atomic<int> parallel{0};
        RunOnTeam(n, nanoseconds, [&](std::int64_t, std::int64_t) {
            if (omp_in_parallel())
                parallel.store(1, std::memory_order_relaxed);
        });
        return parallel.load() != 0;
    };
    EXPECT_FALSE(threadsUsed(cheap));
    EXPECT_TRUE(threadsUsed(expensive));
    detail::ResetBackOffs();
}

TEST(BackOff, ASlowTeamThatWokeTheThreadsIsJudgedOnlyAfterAnotherSuch) {
    detail::TeamBackOff backOff;
    // Loops far apart on busy cores: every team finds the threads asleep and is slow. The first
    // one is not judged, the next two start the back-off.
    backOff.Report(100.0, 1.2e-3, 1e-3, true);
    backOff.Report(100.0, 1.2e-3, 1e-3, true);
    EXPECT_FALSE(backOff.Active(100.0));
    backOff.Report(100.0, 1.2e-3, 1e-3, true);
    EXPECT_TRUE(backOff.Active(100.0));
    // After a team that paid, one such team is not judged again.
    detail::TeamBackOff idle;
    idle.Report(100.0, 1.2e-3, 1e-3);
    idle.Report(100.0, 0.5e-3, 1e-3);
    idle.Report(100.0, 5e-3, 1e-3, true);
    idle.Report(100.0, 1.2e-3, 1e-3);
    EXPECT_FALSE(idle.Active(100.0));
}

TEST(BackOff, ABackOffHoldsTheSmallerWorkClassesOnly) {
    detail::ResetBackOffs();
    const double now = omp_get_wtime();
    detail::ReportTeam(6, now, 1.2e-3, 1e-3);
    detail::ReportTeam(6, now, 1.2e-3, 1e-3);
    for (int c = 0; c < detail::kWorkClasses; ++c)
        EXPECT_EQ(detail::BackOffOf(c).Active(now), c <= 6) << c;
    // A longer back-off below is kept.
    detail::ReportTeam(3, now, 1.0, 1e-3);
    detail::ReportTeam(3, now, 1.0, 1e-3);
    detail::ReportTeam(6, now + 0.1, 1.2e-3, 1e-3);
    detail::ReportTeam(6, now + 0.1, 1.2e-3, 1e-3);
    EXPECT_TRUE(detail::BackOffOf(3).Active(now + 0.5));
    EXPECT_FALSE(detail::BackOffOf(6).Active(now + 0.5));
    detail::ResetBackOffs();
}

TEST(ThreadTeams, EveryElementRunsExactlyOnce) {
    // Sizes around the chunk and team limits, with a cost that starts a full team.
    for (const std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{501}, std::size_t{502},
                                std::size_t{9999}, std::size_t{100003}}) {
        std::vector<std::atomic<int>> visits(n);
        std::atomic<bool> backwards{false};
        RunOnTeam(n, 100.0, [&](std::int64_t begin, std::int64_t end) {
            if (begin >= end)
                backwards = true;
            for (std::int64_t k = begin; k < end; ++k)
                visits[static_cast<std::size_t>(k)].fetch_add(1, std::memory_order_relaxed);
        });
        EXPECT_FALSE(backwards) << n;
        for (std::size_t k = 0; k < n; ++k)
            ASSERT_EQ(visits[k].load(), 1) << n << " " << k;
    }
}

} // namespace
