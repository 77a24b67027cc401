// The shared-instance cache of the outside components: only a success is kept, failures are
// retried, and racing threads all get the one kept object.
#include "Transformation/Utilities/Constants/CachedOnSuccess.h"

#include "support/FakeHPCPolynomial.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Veln::QEL::ICalibrationPolynomialHPC;
using Veln::QEL::Transformation::CachedOnSuccess;
using Veln::VUK::CVUKPtr;
using Object = CVUKPtr<ICalibrationPolynomialHPC>;

// The tests compare what the cache hands out with IsSameObject, so the polynomial's coefficient
// and mass range play no part in them.
Object NewObject() {
    return QelTest::FakeHPCPolynomial::Make({1.0}, 0.0, 1.0);
}

TEST(CachedOnSuccess, EmptyResultsAndExceptionsAreRetriedASuccessIsKept) {
    CachedOnSuccess<ICalibrationPolynomialHPC> cache;
    int calls = 0;
    // Empty, throws, empty, then an object: four creations, the fourth kept.
    const auto create = [&calls]() -> Object {
        // Counts before the throw, so the creation that fails with an exception is included in the
        // four.
        ++calls;
        if (calls == 2)
            throw std::runtime_error("not yet");
        return calls < 4 ? Object() : NewObject();
    };
    EXPECT_FALSE(cache.Get(create));
    EXPECT_THROW(cache.Get(create), std::runtime_error);
    EXPECT_FALSE(cache.Get(create));
    const Object kept = cache.Get(create);
    ASSERT_TRUE(kept);
    EXPECT_EQ(calls, 4);
    // From the fourth call on, create would deliver an object each time, so a cache that asked
    // again would show up both in the identity check and in the count.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(cache.Get(create).IsSameObject(kept));
    EXPECT_EQ(calls, 4) << "nothing is created once an object is kept";
}

TEST(CachedOnSuccess, RacingThreadsShareTheOneKeptObject) {
    CachedOnSuccess<ICalibrationPolynomialHPC> cache;
    constexpr int kFailures = 50;
    int calls = 0; // creation runs under the cache's lock
    const auto create = [&calls]() -> Object {
        return ++calls <= kFailures ? Object() : NewObject();
    };
    constexpr int kThreads = 8;
    constexpr int kRequests = 200;
    // Sized before the threads start; each thread then appends to its own element, so the lists
    // need no lock.
    std::vector<std::vector<Object>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int r = 0; r < kRequests; ++r)
                if (Object got = cache.Get(create))
                    seen[t].push_back(got);
        });
    // The joins must come before calls and seen are read here without a lock.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(calls, kFailures + 1);
    const Object kept = cache.Get(create);
    std::size_t successes = 0;
    for (const auto& results : seen)
        for (const Object& got : results) {
            EXPECT_TRUE(got.IsSameObject(kept));
            ++successes;
        }
    // Each failed creation costs one request its result: 8 * 200 - 50 = 1550 requests got the
    // object.
    EXPECT_EQ(successes, std::size_t{kThreads * kRequests - kFailures});
}

} // namespace
