// ThreadSanitizer builds must run with LLVM's OpenMP race checker loaded into the OpenMP runtime:
// without it the parallel loops are not checked at all. The build passes the tool's path to every
// test; this test fails when the runtime did not load it (a wrong or stale path is otherwise
// ignored without a word). Other builds skip it.
#include <gtest/gtest.h>

#include <link.h>
#include <omp.h>

#include <cstring>

#if defined(__SANITIZE_THREAD__)
#define QEL_TEST_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QEL_TEST_THREAD_SANITIZER 1
#endif
#endif

namespace {

#ifdef QEL_TEST_THREAD_SANITIZER
bool SharedObjectLoaded(const char* namePart) {
    struct Search {
        const char* part;
        bool found;
    } search{namePart, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->part))
                s->found = true;
            return 0;
        },
        &search);
    return search.found;
}
#endif

TEST(OpenMPRaceChecker, LoadedInThreadSanitizerBuilds) {
#ifndef QEL_TEST_THREAD_SANITIZER
    GTEST_SKIP() << "not a ThreadSanitizer build";
#else
    // The runtime loads its tools when it starts, at the first OpenMP construct.
    int threads = 0;
#pragma omp parallel num_threads(2)
    {
#pragma omp single
        threads = omp_get_num_threads();
    }
    EXPECT_GE(threads, 1);
    EXPECT_TRUE(SharedObjectLoaded("libarcher"))
        << "the OpenMP runtime did not load the race checker (OMP_TOOL_LIBRARIES)";
#endif
}

} // namespace
