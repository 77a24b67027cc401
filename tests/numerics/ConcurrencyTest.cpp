// One function evaluated and inverted from several threads at once gives exactly the serial
// results (run under ThreadSanitizer in the tsan preset).
#include "numerics/CFunction.h"

#include <gtest/gtest.h>

#include <thread>

using VELN::HRV::CFunction;

namespace {
constexpr int kThreads = 8;
constexpr int kPoints = 4000;

// Values (and, with invert, inverses) of f at kPoints points spread over [lo, hi], computed by
// `threads` threads that each take every threads-th point.
std::vector<double> Run(const CFunction& f, double lo, double hi, int threads, bool invert) {
    std::vector<double> out(2 * kPoints);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = t; i < kPoints; i += threads) {
                const double x = lo + (hi - lo) * (i + 0.37) / kPoints;
                std::uint32_t status = 0;
                double residual = 0.0;
                out[2 * i] = f(x, 1);
                if (invert)
                    out[2 * i + 1] = f.Inverse(out[2 * i], lo, hi, status, residual);
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    return out;
}

void ExpectSameInParallel(const CFunction& f, double lo, double hi, bool invert = true) {
    EXPECT_EQ(Run(f, lo, hi, kThreads, invert), Run(f, lo, hi, 1, invert));
}
} // namespace

TEST(Concurrency, RealPolynomialAndHPC) {
    std::uint32_t status = 0;
    CFunction vane;
    vane.Init(6, {1.0, 400.0}, {0.5, 2.0, 0.01}, {0, 1, 1, 2}, status);
    ExpectSameInParallel(vane, 0.5, 420.0);
    const CFunction hpc(9, {100.0, 3000.0, 1e-4}, {0.01, 1.00001, 1e-9}, status);
    ExpectSameInParallel(hpc, 50.0, 3100.0);
}

// The interval and fixed-grid types keep search hints; the points avoid shared grid nodes, where
// the value would depend on which bar the search meets first.
TEST(Concurrency, SearchHintTypes) {
    std::vector<double> nodes, values;
    for (int i = 0; i <= 16; ++i) {
        nodes.push_back(i);
        values.push_back(i * i * 0.5);
    }
    std::uint32_t status = 0;
    const CFunction linear(2, nodes, values, status);
    ExpectSameInParallel(linear, 0.0, 16.0);
    const CFunction grid(7, nodes, values, status);
    ExpectSameInParallel(grid, 0.0, 16.0, false);
    const CFunction haar(8, nodes, values, status);
    ExpectSameInParallel(haar, 0.0, 16.0, false);
}
