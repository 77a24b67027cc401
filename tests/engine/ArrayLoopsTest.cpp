// The array conversions: thresholds and their error behaviour, index ranges, aliasing, nested
// parallel regions, and equality of every path with the scalar law.
#include "EngineFixtures.h"
#include "support/VukErrorCapture.h"

#include "Transformation/Utilities/Transformations/ArrayLoops.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <climits>
#include <functional>
#include <random>
#include <stdexcept>
#include <thread>

namespace {

using namespace EngineTest;

// The failing element's own error. The caller sees it when the call runs serially, because the
// loop stops at that element.
constexpr const char* kElementMessage =
    "complex valued solution in computation due to invalid calibration constants/value range";
// Replaces the elements' own messages when the loop collects errors: the remaining elements are
// still attempted and this is raised once at the end.
constexpr const char* kCollectedMessage =
    "a transformation failed, most likely due to bad calibration constants";

/// c0 = 10, c1 = 4, c2 = -0.25: M(r) exists for r <= 14 (D = 14 - r), raises above.
CVUKPtr<ICalibrationTransformator> FailingAbove14() {
    return MakeTOF(Law::Quadratic, 10, 4, -0.25);
}

TEST(ArrayLoops, ThresholdDecidesTheErrorAndWhatFailedSlotsHold) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    auto tof = FailingAbove14();
    const double good = tof->RawToMass(12.0); // D = 2
    // The sizes 99 and 100 straddle the threshold for vectors; each size is run with a separate
    // output and in place, because failed slots hold different values in the two forms.
    const struct {
        std::size_t n;
        bool inPlace;
    } cases[] = {{99, false}, {99, true},      {100, false},
                 {100, true}, {100000, false}, {100000, true}}; // the last two on a thread team
    for (const auto& c : cases) {
        std::vector<double> raws(c.n, 12.0);
        // Raw 20 gives D = 14 - 20 = -6, so element 10 fails while its neighbours at raw 12
        // convert.
        raws[10] = 20.0;
        std::vector<double> out(c.n, 7.0); // stale values of a reused output must not survive
        std::vector<double>& result = c.inPlace ? raws : out;
        const std::string message = LogicErrorMessage([&] {
            if (c.inPlace)
                tof->RawToMass(raws);
            else
                tof->RawToMass(raws, out);
        });
        // The output has its full size even though the call raised; a serial failure does not
        // shorten it.
        ASSERT_EQ(result.size(), c.n);
        const bool serial = c.n < 100;
        EXPECT_EQ(message, serial ? kElementMessage : kCollectedMessage) << c.n;
        // With n = 99 the loop stops at element 10: a separate output holds 0 from there on, while
        // in place slot 10 keeps 20 and the later ones keep 12. From n = 100 on, slot 10 alone is
        // left unconverted.
        for (std::size_t k = 0; k < c.n; ++k) {
            double expected = good;
            if (k == 10)
                expected = c.inPlace ? 20.0 : 0.0;
            else if (serial && k > 10)
                expected = c.inPlace ? 12.0 : 0.0; // never reached
            EXPECT_EQ(result[k], expected) << c.n << (c.inPlace ? " in place " : " ") << k;
        }
    }
}

// Ranges switch to collecting errors at 8 indices, far below the 100 elements at which vectors
// switch.
TEST(ArrayLoops, RangeThresholdIsEightIndices) {
    auto tof = FailingAbove14(); // raw = index on the default axis
    std::vector<double> masses;
    // 12..18: 7 indices, serial: 12, 13, 14 are converted, 15 raises its own error.
    EXPECT_EQ(LogicErrorMessage([&] { tof->IndexToMass(12, 18, masses); }), kElementMessage);
    // A serial range keeps just the results reached before the error, unlike the vector form,
    // which keeps its full size and holds 0 in the unreached slots.
    EXPECT_EQ(masses.size(), 3u);
    // 12..19: 8 indices, collected: every index attempted, failed slots 0.
    masses.assign(20, 7.0);
    EXPECT_EQ(LogicErrorMessage([&] { tof->IndexToMass(12, 19, masses); }), kCollectedMessage);
    ASSERT_EQ(masses.size(), 8u);
    // Slot 2 is index 12 + 2 = 14, where D is exactly 0 and a mass still exists; slot 3 is index
    // 15, the first to fail.
    EXPECT_EQ(masses[2], tof->IndexToMass(14));
    EXPECT_EQ(masses[3], 0.0);
    EXPECT_EQ(masses[7], 0.0);
}

TEST(ArrayLoops, RangeFormsAndTheirLimits) {
    auto tof = MakeTOF(Law::Linear, 10, 4, 0, 5, 0.5);
    // The old entry must be replaced, not appended to: a range with equal ends yields one mass.
    std::vector<double> masses{42};
    tof->IndexToMass(5, 5, masses);
    ASSERT_EQ(masses.size(), 1u);
    EXPECT_EQ(masses[0], tof->IndexToMass(5));
    // Both ends are included, so -2 to 1 gives four masses, and negative indices are valid.
    tof->IndexToMass(-2, 1, masses);
    ASSERT_EQ(masses.size(), 4u);
    EXPECT_EQ(masses[0], tof->IndexToMass(-2));

    // Seven indices run serially and eight take the collecting path, so the shared first seven
    // masses must agree across the threshold.
    std::vector<double> seven, eight;
    tof->IndexToMass(3, 9, seven);
    tof->IndexToMass(3, 10, eight);
    ASSERT_EQ(eight.size(), 8u);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(seven[k], eight[k]);

    // Ranges ending at INT_MAX terminate; ranges at INT_MIN do not wrap.
    for (const auto& [first, last] :
         {std::pair{INT_MAX - 2, INT_MAX}, std::pair{INT_MAX - 9, INT_MAX},
          std::pair{INT_MIN, INT_MIN + 1}}) {
        // The ranges hold 3, 10 and 2 indices, so INT_MAX is reached on both sides of the
        // threshold of 8. A plain int counter tested with k <= last would never end there.
        tof->IndexToMass(first, last, masses);
        ASSERT_EQ(masses.size(),
                  static_cast<std::size_t>(static_cast<long long>(last) - first + 1));
        EXPECT_EQ(masses.back(), tof->IndexToMass(last));
        EXPECT_EQ(masses.front(), tof->IndexToMass(first));
    }

    // A reversed range is rejected before the output is touched, so these two values must survive
    // the call.
    masses = {1, 2};
    const auto e = QelTest::CatchVukError([&] { tof->IndexToMass(5, 4, masses); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "invalid transformation: range invalid");
    // The reported line and function are compared as literal values, so code moved within the
    // implementation must still report exactly these.
    EXPECT_EQ(e.line, 52);
    EXPECT_EQ(e.function, "Veln::QEL::Functors::RangeTransformation");
    EXPECT_EQ(masses, (std::vector<double>{1, 2}));
}

TEST(ArrayLoops, SameVectorAsInputAndOutputConvertsInPlace) {
    auto tof = MakeTOF(Law::Quadratic, 10, 4, 0.25);
    // One size on each side of the 100-element threshold. The expected values are computed
    // beforehand because the call overwrites its own input.
    for (std::size_t n : {5, 150}) {
        std::vector<double> values(n), expected(n);
        for (std::size_t k = 0; k < n; ++k) {
            values[k] = static_cast<double>(k);
            expected[k] = tof->MassToRaw(values[k]);
        }
        tof->MassToRaw(values, values);
        EXPECT_EQ(values, expected) << n;
    }
}

TEST(ArrayLoops, EmptyInputEmptiesTheOutput) {
    auto tof = MakeTOF(Law::Linear, 10, 4);
    std::vector<double> out{1, 2, 3};
    tof->IndexToMass(std::vector<double>{}, out);
    EXPECT_TRUE(out.empty());
    // The index output is a vector of int and must lose its old entry in the same way.
    std::vector<int> indices{1};
    tof->MassToNearestIndex(std::vector<double>{}, indices);
    EXPECT_TRUE(indices.empty());
    std::vector<double> none;
    tof->RawToMass(none);
    EXPECT_TRUE(none.empty());
}

TEST(ArrayLoops, InsideAParallelRegionTheCallRunsSerially) {
    auto tof = FailingAbove14();
    // 150 elements would collect errors outside a parallel region, so getting the element's own
    // message shows that the call ran serially.
    std::vector<double> raws(150, 12.0);
    raws[10] = 20.0;
    std::string message = "not run";
    bool active = false;
#pragma omp parallel num_threads(2)
    {
#pragma omp master
        {
            // num_threads is a request: the runtime may supply a single thread, and then the
            // region is not active and the test is skipped below.
            active = omp_in_parallel() != 0;
            std::vector<double> out;
            // The error is turned into a string here because an exception may not leave a parallel
            // region. The master thread alone writes the message, and it is read after the region
            // has ended.
            message = LogicErrorMessage([&] { tof->RawToMass(raws, out); });
        }
    }
    if (!active)
        GTEST_SKIP() << "the runtime gave no active parallel region";
    EXPECT_EQ(message, kElementMessage);
}

TEST(ArrayLoops, EveryPathGivesTheScalarResultsBitForBit) {
    auto tof = MakeTOF(Law::Quadratic, 1000, 100, 0.1, 5000, 0.25);
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> index(0.0, 200000.0);
    // 50 lies below the vector threshold and the other two above it; the range call collects
    // errors at all three sizes.
    for (std::size_t n : {std::size_t{50}, std::size_t{3000}, std::size_t{200000}}) {
        std::vector<double> indices(n);
        std::vector<int> whole(n);
        for (std::size_t k = 0; k < n; ++k) {
            indices[k] = index(random);
            // The cast drops the fraction, so the int overload is compared with the scalar call at
            // the whole index, not at the random one.
            whole[k] = static_cast<int>(indices[k]);
        }
        std::vector<double> masses, fromInts, range, raws, back;
        tof->IndexToMass(indices, masses);
        tof->IndexToMass(whole, fromInts);
        tof->IndexToMass(0, static_cast<int>(n) - 1, range);
        tof->IndexToRaw(indices, raws);
        tof->MassToIndex(masses, back);
        for (std::size_t k = 0; k < n; ++k) {
            // Compared with no tolerance. ASSERT stops at the first mismatch instead of reporting
            // up to 200000 of them.
            ASSERT_EQ(masses[k], tof->IndexToMass(indices[k])) << k;
            ASSERT_EQ(fromInts[k], tof->IndexToMass(whole[k])) << k;
            ASSERT_EQ(range[k], tof->IndexToMass(static_cast<int>(k))) << k;
            ASSERT_EQ(raws[k], tof->IndexToRaw(indices[k])) << k;
            ASSERT_EQ(back[k], tof->MassToIndex(masses[k])) << k;
        }
    }
}

TEST(ArrayLoops, HostThreadsConvertWithOneObjectAtTheSameTime) {
    auto tof = MakeTOF(Law::Quadratic, 1000, 100, 0.1, 5000, 0.25);
    const std::size_t n = 50000; // each call on a thread team of its own
    std::vector<double> indices(n);
    for (std::size_t k = 0; k < n; ++k)
        indices[k] = static_cast<double>(k);
    std::vector<double> expected;
    tof->IndexToMass(indices, expected);
    // Sized before the threads start and not resized afterwards, so the references they hold stay
    // valid and each thread writes a vector of its own.
    std::vector<std::vector<double>> results(4);
    std::vector<std::thread> hosts;
    for (auto& result : results)
        hosts.emplace_back([&] { tof->IndexToMass(indices, result); });
    // All threads must be joined before the results are read, and destroying a std::thread that is
    // still joinable would end the program.
    for (auto& host : hosts)
        host.join();
    for (const auto& result : results)
        EXPECT_EQ(result, expected);
}

TEST(ArrayLoops, OtherExceptionsLeaveTheLoopAndAreRethrown) {
    // Sizes for the calling-thread and the multi-thread collected path.
    for (std::size_t n : {std::size_t{500}, std::size_t{100000}}) {
        std::vector<double> values(n, 1.0);
        // Just the middle element exceeds 1.5 and throws; the others go from 1 to 2.
        values[n / 2] = 2.0;
        EXPECT_THROW(TransformInPlace(values,
                                      [](double x) {
                                          if (x > 1.5)
                                              throw std::runtime_error("not a logic error");
                                          return x + 1.0;
                                      }),
                     std::runtime_error);
        EXPECT_EQ(values[0], 2.0);     // converted
        EXPECT_EQ(values[n / 2], 2.0); // failed: keeps the input
        // Logic errors and another kind together: the other kind is reported.
        const std::int64_t last = static_cast<std::int64_t>(n) - 1;
        // Element 3 raises its logic error long before the last element raises the other kind, so
        // this passes only if the loop goes on after a logic error and ranks the other kind above
        // it.
        EXPECT_THROW(RunElementLoop(n, kVectorParallelThreshold,
                                    [&](std::int64_t k) {
                                        if (k == 3)
                                            throw std::logic_error("logic");
                                        if (k == last)
                                            throw std::runtime_error("other");
                                    }),
                     std::runtime_error);
        // Framework errors are carried out as they are.
        const auto e = QelTest::CatchVukError([&] {
            // By now each value is 2, converted or not, so every element attempted raises the same
            // framework error and the message does not depend on which one is carried out.
            TransformInPlace(values, [](double x) -> double {
                if (x > 1.5)
                    RaiseVukError(R"(.\Test)", 1, "Test", "framework error in an element");
                return x + 1.0;
            });
        });
        EXPECT_TRUE(e.thrown);
        EXPECT_EQ(e.message, "framework error in an element");
    }
}

} // namespace
