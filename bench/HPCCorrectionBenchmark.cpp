// The HPC layer's vector conversions (IndexToMass of a vector through HPC over TOF quadratic)
// against a hand-written serial loop of the layer's scalar conversion: the correction loops attempt
// every element from one element on, but start threads only when the work pays for them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "platform/Components/OutsideComponents.h"
#include "registry/ClassGuids.h"
#include "interfaces/QEL/ModuleEntry.h"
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

void BM_HPCIndexToMassVector(benchmark::State& state) {
    const auto layer = HPCOverTOF();
    const std::vector<double> indices = Indices(static_cast<std::size_t>(state.range(0)));
    std::vector<double> masses;
    for (auto _ : state) {
        layer->IndexToMass(indices, masses);
        benchmark::DoNotOptimize(masses.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HPCIndexToMassVector)->RangeMultiplier(10)->Range(1, 1000000);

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
BENCHMARK(BM_HPCIndexToMassScalarLoop)->RangeMultiplier(10)->Range(1, 1000000);

} // namespace

BENCHMARK_MAIN();
