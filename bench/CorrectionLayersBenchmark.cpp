// IndexToMass of a vector through each fragment-spectrum correction layer over a TOF calibration,
// against a hand-written serial loop of the same layer's scalar IndexToMass, at 1e3 and 1e5
// indices. Each layer is restored from a calibration text, as a host gets it.
//
//   ./build/default/bench/CorrectionLayersBenchmark --benchmark_filter=IndexToMass
// Ratio = time of the vector row / time of the scalar-loop row with the same arguments.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ModuleEntry.h"
#include "platform/Components/OutsideComponents.h"

using namespace Veln::VUK;
using namespace Veln::QEL;

namespace {

const std::string kFrame = "V3.0CCalibrator %s 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order "
                           "0 vCoeff V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 "
                           "endCHPCData ";
const std::string kTOF = "V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1 ";

struct LayerText {
    const char* name;
    const char* strategy;
    std::string typePart;
};

// One calibration text per layer; the index range of every layer is [10000, 110000].
const LayerText kLayers[] = {
    {"PSD", "6",
     "V3.0CPSDCalibrationConstants " + kTOF +
         "1 1 1 1 0 10000 110000 V1.0VectorDouble 0 V1.0VectorDouble 3 0.5 0.99 1e-5 "
         "V1.0VectorDouble 0 V1.0VectorDouble 0 -1 "},
};

std::string Text(const LayerText& layer) {
    std::string frame = kFrame;
    frame.replace(frame.find("%s"), 2, layer.strategy);
    return frame + layer.typePart;
}

CVUKPtr<ICalibrationTransformator> Restore(std::size_t which) {
    static const CVUKPtr<ICalibrationTransformatorFactorySerialization> serializer = [] {
        const std::unique_ptr<CVUKPtr<IObject>> entry(GetClassFactory());
        FactoryRegistry::Register(CVUKDynPtr<IObjectFactory>(*entry));
        Components::RegisterOutsideComponents();
        return CVUKPtr<ICalibrationTransformatorFactorySerialization>(
            CreateVUKObject(kCalibrationTransformatorFactorySerializationGuid, "2.1.73.0"));
    }();
    return serializer->DeserializeFromString(Text(kLayers[which]));
}

std::vector<double> Indices(std::size_t n) {
    std::vector<double> indices(n);
    for (std::size_t k = 0; k < n; ++k)
        indices[k] = 10000.0 + static_cast<double>(k % 100000);
    return indices;
}

void BM_LayerIndexToMassVector(benchmark::State& state) {
    const std::size_t which = static_cast<std::size_t>(state.range(0));
    const auto layer = Restore(which);
    const std::vector<double> indices = Indices(static_cast<std::size_t>(state.range(1)));
    std::vector<double> masses;
    for (auto _ : state) {
        layer->IndexToMass(indices, masses);
        benchmark::DoNotOptimize(masses.data());
    }
    state.SetLabel(kLayers[which].name);
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void BM_LayerIndexToMassScalarLoop(benchmark::State& state) {
    const std::size_t which = static_cast<std::size_t>(state.range(0));
    const auto layer = Restore(which);
    const std::vector<double> indices = Indices(static_cast<std::size_t>(state.range(1)));
    std::vector<double> masses(indices.size());
    for (auto _ : state) {
        for (std::size_t k = 0; k < indices.size(); ++k)
            masses[k] = layer->IndexToMass(indices[k]);
        benchmark::DoNotOptimize(masses.data());
    }
    state.SetLabel(kLayers[which].name);
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void LayerArguments(benchmark::internal::Benchmark* bench) {
    for (std::size_t which = 0; which < std::size(kLayers); ++which)
        for (long n : {1000L, 100000L})
            bench->Args({static_cast<long>(which), n});
}
BENCHMARK(BM_LayerIndexToMassVector)->Apply(LayerArguments);
BENCHMARK(BM_LayerIndexToMassScalarLoop)->Apply(LayerArguments);

} // namespace

BENCHMARK_MAIN();
