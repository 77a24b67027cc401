// Scalar evaluation and inversion of the numeric functions the HPC layer (type 9) and the VANE
// layers (type 6) run per spectrum element, beside the same formulas written out by hand, so that
// the cost of the function handle and of the root search can be compared between changes.
#include "numerics/CFunction.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using VELN::HRV::CFunction;

namespace {
constexpr int kPoints = 1024;

// HPC: corrected mass P(m) on [100, 3000] with damping 1e-4, a mild cubic correction.
const std::vector<double> kHPCExtension = {100.0, 3000.0, 1e-4};
const std::vector<double> kHPCCoefficients = {0.02, 1.00001, -2e-9, 1e-13};
// VANE1: mass as sum c_i t^(i/2) of the flight time t on [1000, 90000].
const std::vector<double> kVANERange = {1000.0, 90000.0};
const std::vector<double> kVANECoefficients = {-0.3, 1e-3, 2.5e-7, 1e-12, -1e-17};

// Samples the middle of kPoints equal cells, so lo and hi themselves are not hit: on [50, 3100] a
// cell is about 2.98 wide and the first sample is about 51.49.
std::vector<double> Points(double lo, double hi) {
    std::vector<double> x(kPoints);
    for (int i = 0; i < kPoints; ++i)
        x[i] = lo + (hi - lo) * (i + 0.5) / kPoints;
    return x;
}

CFunction MakeHPC() {
    std::uint32_t status = 0;
    return CFunction(9, kHPCExtension, kHPCCoefficients, status);
}

CFunction MakeVANE() {
    std::uint32_t status = 0;
    CFunction f;
    f.Init(6, kVANERange, kVANECoefficients, {0, 1, 1, 2}, status);
    return f;
}

// Needs at least one coefficient, since back() on an empty vector is undefined. The cast to int
// lets a single coefficient give i = -1 and skip the loop, where unsigned arithmetic would wrap.
double HornerByHand(const std::vector<double>& c, double x) {
    double v = c.back();
    for (int i = static_cast<int>(c.size()) - 2; i >= 0; --i)
        v = v * x + c[i];
    return v;
}

// The samples run past both ends of [100, 3000], 17 below and 34 above, so the time mixes the
// polynomial with its extension.
void BM_HPCEvaluate(benchmark::State& state) {
    const CFunction f = MakeHPC();
    const std::vector<double> x = Points(50.0, 3100.0);
    for (auto _ : state)
        for (double m : x)
            benchmark::DoNotOptimize(f(m, 1));
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_HPCEvaluateByHand(benchmark::State& state) {
    const std::vector<double> x = Points(50.0, 3100.0);
    const double lo = kHPCExtension[0], hi = kHPCExtension[1], c = kHPCExtension[2];
    for (auto _ : state) {
        for (double m : x) {
            double v = 0.0;
            if (lo - 1e-10 <= m && m <= hi + 1e-10) {
                v = HornerByHand(kHPCCoefficients, m);
            } else {
                // The correction at the nearer edge fades out as a Gaussian, so v joins P at the
                // edge and tends to m far away. For m = 50: d = -50, exp(-0.25) is about 0.779,
                // and 0.02098 * 0.779 + 50 is about 50.0163.
                const double edge = m < lo ? lo : hi;
                const double d = m - edge;
                v = (HornerByHand(kHPCCoefficients, edge) - edge) * std::exp(-(d * c * d)) + m;
            }
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// Targets come from the forward function before timing starts. The interval y - 1 to y + 1 holds
// the root because P(m) differs from m by less than 0.1 over these samples.
void BM_HPCInverse(benchmark::State& state) {
    const CFunction f = MakeHPC();
    std::vector<double> targets;
    for (double m : Points(50.0, 3100.0))
        targets.push_back(f(m, 1));
    for (auto _ : state) {
        for (double y : targets) {
            std::uint32_t status = 0;
            double residual = 0.0;
            benchmark::DoNotOptimize(f.Inverse(y, y - 1.0, y + 1.0, status, residual));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_VANEEvaluate(benchmark::State& state) {
    const CFunction f = MakeVANE();
    const std::vector<double> x = Points(1000.0, 90000.0);
    for (auto _ : state)
        for (double t : x)
            benchmark::DoNotOptimize(f(t, 1));
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_VANEEvaluateByHand(benchmark::State& state) {
    const std::vector<double> x = Points(1000.0, 90000.0);
    for (auto _ : state)
        for (double x0 : x) {
            // With t the square root, coefficient i multiplies x0^(i/2); pow(t, 0.0) is 1 and
            // leaves the value unchanged.
            const double t = std::pow(x0, 0.5);
            benchmark::DoNotOptimize(std::pow(t, 0.0) * HornerByHand(kVANECoefficients, t));
        }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// Each search starts from the whole range, not from a window around the target, so its time is not
// directly comparable with BM_HPCInverse.
void BM_VANEInverse(benchmark::State& state) {
    const CFunction f = MakeVANE();
    std::vector<double> targets;
    for (double t : Points(1000.0, 90000.0))
        targets.push_back(f(t, 1));
    for (auto _ : state) {
        for (double y : targets) {
            std::uint32_t status = 0;
            double residual = 0.0;
            benchmark::DoNotOptimize(f.Inverse(y, 1000.0, 90000.0, status, residual));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
} // namespace

BENCHMARK(BM_HPCEvaluate);
BENCHMARK(BM_HPCEvaluateByHand);
BENCHMARK(BM_HPCInverse);
BENCHMARK(BM_VANEEvaluate);
BENCHMARK(BM_VANEEvaluateByHand);
BENCHMARK(BM_VANEInverse);

BENCHMARK_MAIN();
