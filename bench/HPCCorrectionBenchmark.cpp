// The HPC layer's vector conversions (IndexToMass of a vector through HPC over TOF quadratic)
// against hand-written serial loops: of the layer's scalar conversion, and of the TOF law written
// out by hand plus the layer's scalar inverse correction (the target: the library within 1.5x of
// the latter). The correction loops attempt every element from one element on, but start threads
// only when the work pays for them. BM_*1T limit OpenMP's team to one thread.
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

void LibraryVector(benchmark::State& state) {
    const auto layer = HPCOverTOF();
    const std::vector<double> indices = Indices(static_cast<std::size_t>(state.range(0)));
    std::vector<double> masses;
    for (auto _ : state) {
        layer->IndexToMass(indices, masses);
        benchmark::DoNotOptimize(masses.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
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
    const std::vector<double> indices = Indices(static_cast<std::size_t>(state.range(0)));
    std::vector<double> masses(indices.size());
    for (auto _ : state) {
        for (std::size_t k = 0; k < indices.size(); ++k)
            masses[k] = layer->IndexToMass(indices[k]);
        benchmark::DoNotOptimize(masses.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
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
    const std::vector<double> indices = Indices(static_cast<std::size_t>(state.range(0)));
    std::vector<double> masses(indices.size());
    for (auto _ : state) {
        for (std::size_t k = 0; k < indices.size(); ++k)
            masses[k] = hpc->InvertHPC(tof.IndexToMass(indices[k]));
        benchmark::DoNotOptimize(masses.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HPCHandTOFPlusCorrection)->RangeMultiplier(10)->Range(1000, 1000000)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
