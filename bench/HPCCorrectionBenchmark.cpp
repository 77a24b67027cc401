// The HPC layer's vector conversions (HPC over TOF quadratic) against hand-written loops in the
// same run.
//
// Weak correction (0.01 + 1e-5 m, whose first guess holds inside its range): IndexToMass of the
// layer's vector form, one thread and the default team, against a serial loop of the layer's
// scalar conversion and against the TOF law by hand plus the layer's scalar inverse correction.
//
// Strong correction (p(m) = 2 + 5e-3 m - 1e-6 m^2 on the masses of the indices, 900 to 3025 m/z,
// where p is 5.7 to 8 m/z and |p p'| 8e-3 to 2e-2, so every inversion needs the root search):
// IndexToMass and MassToIndex of the vector form against
//   - ScalarLoop: a serial loop of the layer's scalar conversion;
//   - HandNewton: the TOF law and the correction written out by hand, the correction inverted by
//     Newton's method from the layer's first guess (x0 = 2v - H(v), taken where H(x0) is within
//     1e-5 of v, else Newton steps to the layer's tolerance), serial; and the same loop under
//     `omp parallel for` (HandNewtonOmp, OpenMP's default team).
// BM_*1T limit OpenMP's team to one thread. Ratios are times of rows with the same arguments:
//   ./build/default/bench/HPCCorrectionBenchmark --benchmark_repetitions=5
//       --benchmark_min_time=0.2 --benchmark_filter=Strong
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include <omp.h>

#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationConstantsFunctional.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationTransformatorDecorator.h"
#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ModuleEntry.h"
#include "platform/Components/OutsideComponents.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreation.h"
#include "registry/TypedCreationHelpers.h"

using namespace Veln::VUK;
using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

CVUKPtr<ICalibrationTransformator> HPCOverTOF() {
    static const bool registered = [] {
        const std::unique_ptr<CVUKPtr<IObject>> entry(GetClassFactory());
        FactoryRegistry::Register(CVUKDynPtr<IObjectFactory>(*entry));
        Components::RegisterOutsideComponents();
        return true;
    }();
    (void)registered;
    auto factory =
        CreateComponent<ICalibrationTransformatorFactory>(GetCalibrationTransformatorFactoryGuid());
    // Correction 0.01 + 1e-5 m on [100, 3000] (m/z); TOF raw = 2000 + 0.5 i.
    return factory->CreateTransformatorTof(2000.0, 0.5, 1000.0, 25.0, 1e-7, {0.01, 1e-5}, 0.0, 0.0,
                                           100.0, 3000.0, true);
}

std::vector<double> Indices(std::size_t n) {
    std::vector<double> indices(n);
    for (std::size_t k = 0; k < n; ++k)
        indices[k] = 10000.0 + static_cast<double>(k % 100000);
    return indices;
}

/// Limits OpenMP's default team to one thread while it lives.
class OneThread {
public:
    OneThread() : saved_(omp_get_max_threads()) { omp_set_num_threads(1); }
    ~OneThread() { omp_set_num_threads(saved_); }

private:
    int saved_;
};

using Transformator = CVUKPtr<ICalibrationTransformator>;

/// Times convert(inputs, out), a vector form of the library.
template <class Convert>
void TimeVector(benchmark::State& state, const std::vector<double>& inputs,
                const Convert& convert) {
    std::vector<double> out;
    for (auto _ : state) {
        convert(inputs, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
}

/// Times a serial loop out[k] = scalar(inputs[k]).
template <class Scalar>
void TimeScalarLoop(benchmark::State& state, const std::vector<double>& inputs,
                    const Scalar& scalar) {
    std::vector<double> out(inputs.size());
    for (auto _ : state) {
        for (std::size_t k = 0; k < inputs.size(); ++k)
            out[k] = scalar(inputs[k]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
}

enum class Conversion { kIndexToMass, kMassToIndex };

/// Times the layer's vector form of `conversion` over `inputs`.
void TimeLayer(benchmark::State& state, const Transformator& layer,
               const std::vector<double>& inputs, Conversion conversion) {
    TimeVector(state, inputs, [&](const std::vector<double>& in, std::vector<double>& out) {
        if (conversion == Conversion::kIndexToMass)
            layer->IndexToMass(in, out);
        else
            layer->MassToIndex(in, out);
    });
}

void LibraryVector(benchmark::State& state) {
    TimeLayer(state, HPCOverTOF(), Indices(static_cast<std::size_t>(state.range(0))),
              Conversion::kIndexToMass);
}

void BM_HPCIndexToMassVector(benchmark::State& state) {
    LibraryVector(state);
}
BENCHMARK(BM_HPCIndexToMassVector)->RangeMultiplier(10)->Range(1000, 1000000)->UseRealTime();

void BM_HPCIndexToMassVector1T(benchmark::State& state) {
    const OneThread limit;
    LibraryVector(state);
}
BENCHMARK(BM_HPCIndexToMassVector1T)->RangeMultiplier(10)->Range(1000, 1000000)->UseRealTime();

void BM_HPCIndexToMassScalarLoop(benchmark::State& state) {
    const auto layer = HPCOverTOF();
    TimeScalarLoop(state, Indices(static_cast<std::size_t>(state.range(0))),
                   [&](double index) { return layer->IndexToMass(index); });
}
BENCHMARK(BM_HPCIndexToMassScalarLoop)->RangeMultiplier(10)->Range(1000, 1000000)->UseRealTime();

// The TOF quadratic law by hand, from the decoratee's constants.
struct HandTOF {
    double c0, c2, sign, a, a2, rawOffset, rawStep;
    double IndexToMass(double index) const {
        const double r = index * rawStep + rawOffset;
        const double d = c0 > r ? a2 - ((r - c0) * 4.0) * c2 : a2 - ((c0 - r) * 4.0) * c2;
        if (0 > d)
            throw std::logic_error("complex");
        const double q = (std::sqrt(d) * sign + a) * -0.5;
        const double y = (c0 - r) / q;
        return 0 > y ? (-y) * y : y * y;
    }
};

HandTOF HandTOFOf(const CVUKPtr<ICalibrationTransformator>& layer) {
    const CVUKDynPtr<ICalibrationTransformatorDecorator> decorator(layer);
    const auto tof = decorator->GetDecoratee();
    const CVUKDynPtr<ICalibrationConstantsFunctionalComputationQuadratic> law(
        tof->GetFunctionalConstants());
    const CVUKDynPtr<ICalibrationConstantsPhysicalLinear> axis(tof->GetPhysicalConstants());
    const double c1 = law->GetCoefficient1();
    return {law->GetCoefficient0(),
            law->GetCoefficient2(),
            0 > c1 ? -1.0 : 1.0,
            0 > c1 ? -std::sqrt(-c1) : std::sqrt(c1),
            c1,
            axis->GetA0(),
            axis->GetA1()};
}

void BM_HPCHandTOFPlusCorrection(benchmark::State& state) {
    const auto layer = HPCOverTOF();
    const CVUKDynPtr<ICalibrationTransformatorHPC> hpc(layer);
    const HandTOF tof = HandTOFOf(layer);
    TimeScalarLoop(state, Indices(static_cast<std::size_t>(state.range(0))),
                   [&](double index) { return hpc->InvertHPC(tof.IndexToMass(index)); });
}
BENCHMARK(BM_HPCHandTOFPlusCorrection)->RangeMultiplier(10)->Range(1000, 1000000)->UseRealTime();

// The strong correction over the TOF law raw = 2000 + 0.5 i, d0 = 1000, d1 = 25, d2 = 1e-7: the
// masses of the indices 10000 .. 20000 (900 to 3025 m/z) fill the correction's range.
constexpr double kFirstIndex = 10000.0;
constexpr double kLastIndex = 20000.0;
const std::vector<double> kStrongCoefficients{2.0, 5e-3, -1e-6};

CVUKPtr<ICalibrationTransformator> StrongHPCOverTOF() {
    (void)HPCOverTOF(); // registers the module
    auto factory =
        CreateComponent<ICalibrationTransformatorFactory>(GetCalibrationTransformatorFactoryGuid());
    const auto tof = factory->CreateTransformatorTof(2000.0, 0.5, 1000.0, 25.0, 1e-7);
    const double low = tof->IndexToMass(kFirstIndex);
    const double high = tof->IndexToMass(kLastIndex);
    return CVUKPtr<ICalibrationTransformator>(CreateCalibrationTransformatorHPC(
        tof, CreateCalibrationPolynomialHPC(kStrongCoefficients, 0.0, 0.0, std::fmin(low, high),
                                            std::fmax(low, high))));
}

/// The correction H(m) = m + p(m) by hand, with the layer's range and damping, and its inverse by
/// Newton's method from the layer's first guess.
struct HandCorrection {
    std::vector<double> h; // H's coefficients: p's with the identity joined
    double lo, hi, damping;

    explicit HandCorrection(const CVUKPtr<ICalibrationTransformator>& layer) {
        const CVUKDynPtr<ICalibrationTransformatorHPC> hpc(layer);
        const auto polynomial = hpc->GetHPCPolynomial();
        h = polynomial->GetCoefficients();
        h[1] += 1.0;
        lo = polynomial->GetMinMass();
        hi = polynomial->GetMaxMass();
        const double d = std::fmax(Polynomial(hi) - hi, Polynomial(lo) - lo);
        damping = std::fmin(1.0, std::exp(1.0) * 0.25 / (d * d));
    }
    double Polynomial(double x) const { return (h[2] * x + h[1]) * x + h[0]; }
    double Value(double x) const {
        if (x >= lo && x <= hi)
            return Polynomial(x);
        const double edge = x < lo ? lo : hi;
        const double d = x - edge;
        return (Polynomial(edge) - edge) * std::exp(-(d * damping * d)) + x;
    }
    double Slope(double x) const {
        if (x >= lo && x <= hi)
            return 2.0 * h[2] * x + h[1];
        const double edge = x < lo ? lo : hi;
        const double d = x - edge;
        return 1.0 - (Polynomial(edge) - edge) * (2.0 * damping * d) * std::exp(-(d * damping * d));
    }
    double Invert(double v) const {
        double x = (v - Value(v)) + v;
        double r = Value(x) - v;
        if (std::fabs(r) < 1e-5)
            return x;
        const double tol = std::fmax(1e-13, std::fabs(v) * 1e-13);
        for (int step = 0; step < 100 && std::fabs(r) > tol; ++step) {
            x -= r / Slope(x);
            r = Value(x) - v;
        }
        return x;
    }
};

std::vector<double> StrongIndices(std::size_t n) {
    std::vector<double> indices(n);
    for (std::size_t k = 0; k < n; ++k)
        indices[k] = kFirstIndex +
                     (kLastIndex - kFirstIndex) * static_cast<double>(k) / static_cast<double>(n);
    return indices;
}

std::vector<double> StrongMasses(std::size_t n) {
    std::vector<double> masses;
    StrongHPCOverTOF()->IndexToMass(StrongIndices(n), masses);
    return masses;
}

void StrongVectorIndexToMass(benchmark::State& state) {
    TimeLayer(state, StrongHPCOverTOF(), StrongIndices(static_cast<std::size_t>(state.range(0))),
              Conversion::kIndexToMass);
}

void BM_HPCStrongIndexToMass(benchmark::State& state) {
    StrongVectorIndexToMass(state);
}
BENCHMARK(BM_HPCStrongIndexToMass)->RangeMultiplier(10)->Range(1000, 1000000)->UseRealTime();

void BM_HPCStrongIndexToMass1T(benchmark::State& state) {
    const OneThread limit;
    StrongVectorIndexToMass(state);
}
BENCHMARK(BM_HPCStrongIndexToMass1T)->RangeMultiplier(10)->Range(1000, 1000000)->UseRealTime();

void BM_HPCStrongIndexToMassScalarLoop(benchmark::State& state) {
    const auto layer = StrongHPCOverTOF();
    TimeScalarLoop(state, StrongIndices(static_cast<std::size_t>(state.range(0))),
                   [&](double index) { return layer->IndexToMass(index); });
}
BENCHMARK(BM_HPCStrongIndexToMassScalarLoop)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->UseRealTime();

void BM_HPCStrongIndexToMassHandNewton(benchmark::State& state) {
    const auto layer = StrongHPCOverTOF();
    const HandTOF tof = HandTOFOf(layer);
    const HandCorrection correction(layer);
    TimeScalarLoop(state, StrongIndices(static_cast<std::size_t>(state.range(0))),
                   [&](double index) { return correction.Invert(tof.IndexToMass(index)); });
}
BENCHMARK(BM_HPCStrongIndexToMassHandNewton)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->UseRealTime();

void BM_HPCStrongIndexToMassHandNewtonOmp(benchmark::State& state) {
    const auto layer = StrongHPCOverTOF();
    const HandTOF tof = HandTOFOf(layer);
    const HandCorrection correction(layer);
    const std::vector<double> indices = StrongIndices(static_cast<std::size_t>(state.range(0)));
    std::vector<double> masses(indices.size());
    const std::int64_t n = static_cast<std::int64_t>(indices.size());
    for (auto _ : state) {
#pragma omp parallel for
        for (std::int64_t k = 0; k < n; ++k)
            masses[k] = correction.Invert(tof.IndexToMass(indices[k]));
        benchmark::DoNotOptimize(masses.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HPCStrongIndexToMassHandNewtonOmp)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->UseRealTime();

void StrongVectorMassToIndex(benchmark::State& state) {
    TimeLayer(state, StrongHPCOverTOF(), StrongMasses(static_cast<std::size_t>(state.range(0))),
              Conversion::kMassToIndex);
}

void BM_HPCStrongMassToIndex(benchmark::State& state) {
    StrongVectorMassToIndex(state);
}
BENCHMARK(BM_HPCStrongMassToIndex)->RangeMultiplier(10)->Range(1000, 1000000)->UseRealTime();

void BM_HPCStrongMassToIndex1T(benchmark::State& state) {
    const OneThread limit;
    StrongVectorMassToIndex(state);
}
BENCHMARK(BM_HPCStrongMassToIndex1T)->RangeMultiplier(10)->Range(1000, 1000000)->UseRealTime();

void BM_HPCStrongMassToIndexScalarLoop(benchmark::State& state) {
    const auto layer = StrongHPCOverTOF();
    TimeScalarLoop(state, StrongMasses(static_cast<std::size_t>(state.range(0))),
                   [&](double mass) { return layer->MassToIndex(mass); });
}
BENCHMARK(BM_HPCStrongMassToIndexScalarLoop)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
