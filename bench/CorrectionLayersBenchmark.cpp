// IndexToMass and MassToIndex of a vector through each fragment-spectrum correction layer over a
// TOF calibration, on the default team and on one thread, against a hand-written serial loop of
// the same layer's scalar conversion, at 1e3 and 1e5 elements; likewise the index-range form and
// the integer-list form of IndexToMass (also through an HPC layer) against a serial loop of the
// layer's scalar IndexToMass of an int.
//
//   ./build/default/bench/CorrectionLayersBenchmark --benchmark_filter=IndexToMass
// Ratio = time of a vector row / time of the scalar-loop row with the same arguments (one thread:
// the vector form per core; default team: what a host gets):
//   BM_LayerIndexRange* / BM_LayerIntIndexScalarLoop, BM_LayerIntIndices* likewise.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstdint>
#include <memory>

#include <omp.h>
#include <string>
#include <vector>

#include "Transformation/CalibrationTransformatorPSDImpl.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ModuleEntry.h"
#include "platform/Components/OutsideComponents.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreation.h"
#include "registry/TypedCreationHelpers.h"

using namespace Veln::VUK;
using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

const std::string kFrame = "V3.0CCalibrator %s 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order "
                           "0 vCoeff V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 "
                           "endCHPCData ";
const std::string kTOF = "V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1 ";

// The layers over the TOF calibration raw = 2000 + 0.5 index (index range [10000, 110000]); the
// PSD and VANE1 layers restored from their texts, the VANE2 and VANE3 layers (which a host builds
// from polynomial objects) created through the framework.
const char* const kLayerNames[] = {"PSD", "VANE1", "VANE2", "VANE3", "HPC"};
// The rows of IndexToMass and MassToIndex of a vector take the first four.
constexpr std::size_t kVectorRowLayers = 4;

CVUKPtr<ICalibrationTransformatorFactorySerialization> Serializer() {
    static const CVUKPtr<ICalibrationTransformatorFactorySerialization> serializer = [] {
        const std::unique_ptr<CVUKPtr<IObject>> entry(GetClassFactory());
        FactoryRegistry::Register(CVUKDynPtr<IObjectFactory>(*entry));
        Components::RegisterOutsideComponents();
        return CVUKPtr<ICalibrationTransformatorFactorySerialization>(
            CreateVUKObject(kCalibrationTransformatorFactorySerializationGuid, "2.1.73.0"));
    }();
    return serializer;
}

CVUKPtr<ICalibrationTransformator> FromText(const std::string& strategy,
                                            const std::string& typePart) {
    std::string frame = kFrame;
    frame.replace(frame.find("%s"), 2, strategy);
    return Serializer()->DeserializeFromString(frame + typePart);
}

// raw = 10 sqrt(mass) on [0, 10000] (VANE2: through the identity massFunction).
CVUKPtr<ICalibrationPolynomialSimple> RootLaw(double reference) {
    return CreateCalibrationPolynomialSimple({0.0, 10.0}, reference, 0.0, 10000.0);
}

CVUKPtr<ICalibrationTransformator> Restore(std::size_t which) {
    const CVUKPtr<ICalibrationTransformator> tof = FromText("1", kTOF);
    switch (which) {
    case 0:
        return FromText("6", "V3.0CPSDCalibrationConstants " + kTOF +
                                 "1 1 1 1 0 10000 110000 V1.0VectorDouble 0 V1.0VectorDouble 3 "
                                 "0.5 0.99 1e-5 V1.0VectorDouble 0 V1.0VectorDouble 0 -1 ");
    case 1:
        // mass = 1e-6 (raw)^2 on [0, 1e5].
        return FromText("7", "V3.0CVANECalibrationConstants " + kTOF +
                                 "0 10000 110000 0 0 100000 0 0 1 1 V1.0VectorDouble 5 0 0 0 0 "
                                 "1e-06 V1.0VectorDouble 0 0 0 0 ");
    case 2: {
        auto polynomial = CreateCalibrationPolynomialVANE2();
        polynomial->GetPolynomialCollection()->Add(CVUKPtr<IObject>(RootLaw(100.0)));
        polynomial->SetPolynomial0(CreateCalibrationPolynomialSimple({0.0, 1.0}, 100.0, 0.0, 1e8));
        polynomial->SetValue0(100.0);
        polynomial->SetIntValue0(3);
        polynomial->SetExtendRange(_Bool(true));
        return CVUKPtr<ICalibrationTransformator>(
            CreateCalibrationTransformatorVANE2(polynomial, tof));
    }
    case 3: {
        auto polynomial = CreateCalibrationPolynomialVANE3();
        polynomial->SetParameter1(0.0);
        polynomial->SetParameter2(10000.0);
        polynomial->SetCoefficients({0.0, 10.0});
        polynomial->SetExtendRange(_Bool(true));
        return CreateComponentWithArgs<ICalibrationTransformator>(
            GetCalibrationTransformatorVANE3Guid(), polynomial, tof);
    }
    default:
        // The correction 0.01 + 1e-5 m over every mass of the indices.
        return CreateComponent<ICalibrationTransformatorFactory>(
                   GetCalibrationTransformatorFactoryGuid())
            ->CreateTransformatorTof(2000.0, 0.5, 1000.0, 25.0, 0.0, {0.01, 1e-5}, 0.0, 0.0, 0.0,
                                     1e8, _Bool(true));
    }
}

std::vector<double> Indices(std::size_t n) {
    std::vector<double> indices(n);
    for (std::size_t k = 0; k < n; ++k)
        indices[k] = 10000.0 + static_cast<double>(k % 100000);
    return indices;
}

// The inputs of a direction: indices for IndexToMass, the layer's masses at them for MassToIndex.
std::vector<double> Inputs(const CVUKPtr<ICalibrationTransformator>& layer, bool fromMass,
                           std::size_t n) {
    std::vector<double> inputs = Indices(n);
    if (fromMass)
        for (double& x : inputs)
            x = layer->IndexToMass(x);
    return inputs;
}

double Scalar(ICalibrationTransformator& layer, bool fromMass, double x) {
    return fromMass ? layer.MassToIndex(x) : layer.IndexToMass(x);
}

// Teams of at most `threads` (0: the default team) while it lives.
class ThreadLimit {
public:
    explicit ThreadLimit(long threads) {
        if (threads > 0)
            omp_set_num_threads(static_cast<int>(threads));
    }
    ~ThreadLimit() { omp_set_num_threads(defaultThreads_); }

private:
    int defaultThreads_ = omp_get_max_threads();
};

// The vector form on `threads` threads at most (0: OpenMP's default team).
template <bool kFromMass, int kThreads> void BM_LayerVector(benchmark::State& state) {
    const std::size_t which = static_cast<std::size_t>(state.range(0));
    const auto layer = Restore(which);
    const std::vector<double> inputs =
        Inputs(layer, kFromMass, static_cast<std::size_t>(state.range(1)));
    std::vector<double> outputs;
    const int team = omp_get_max_threads();
    if (kThreads > 0)
        omp_set_num_threads(kThreads);
    for (auto _ : state) {
        if (kFromMass)
            layer->MassToIndex(inputs, outputs);
        else
            layer->IndexToMass(inputs, outputs);
        benchmark::DoNotOptimize(outputs.data());
    }
    omp_set_num_threads(team);
    state.SetLabel(kLayerNames[which]);
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

template <bool kFromMass> void BM_LayerScalarLoop(benchmark::State& state) {
    const std::size_t which = static_cast<std::size_t>(state.range(0));
    const auto layer = Restore(which);
    const std::vector<double> inputs =
        Inputs(layer, kFromMass, static_cast<std::size_t>(state.range(1)));
    std::vector<double> outputs(inputs.size());
    for (auto _ : state) {
        for (std::size_t k = 0; k < inputs.size(); ++k)
            outputs[k] = Scalar(*layer, kFromMass, inputs[k]);
        benchmark::DoNotOptimize(outputs.data());
    }
    state.SetLabel(kLayerNames[which]);
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void LayerArguments(benchmark::internal::Benchmark* bench) {
    for (std::size_t which = 0; which < kVectorRowLayers; ++which)
        for (long n : {1000L, 100000L})
            bench->Args({static_cast<long>(which), n});
}
// IndexToMass: the default team, one thread, and the scalar loop; MassToIndex likewise.
BENCHMARK(BM_LayerVector<false, 0>)->Name("BM_LayerIndexToMassVector")->Apply(LayerArguments);
BENCHMARK(BM_LayerVector<false, 1>)
    ->Name("BM_LayerIndexToMassVectorOneThread")
    ->Apply(LayerArguments);
BENCHMARK(BM_LayerScalarLoop<false>)->Name("BM_LayerIndexToMassScalarLoop")->Apply(LayerArguments);
BENCHMARK(BM_LayerVector<true, 0>)->Name("BM_LayerMassToIndexVector")->Apply(LayerArguments);
BENCHMARK(BM_LayerVector<true, 1>)
    ->Name("BM_LayerMassToIndexVectorOneThread")
    ->Apply(LayerArguments);
BENCHMARK(BM_LayerScalarLoop<true>)->Name("BM_LayerMassToIndexScalarLoop")->Apply(LayerArguments);

// ---- IndexToMass of whole-number indices: the range and integer-list forms -------------------
// The indices 10000 .. 10000 + n - 1 (every layer's range), as an index range or an int vector,
// on `threads` threads at most (0: OpenMP's default team).
template <bool kRange, int kThreads> void BM_LayerIntegerForm(benchmark::State& state) {
    const std::size_t which = static_cast<std::size_t>(state.range(0));
    const auto layer = Restore(which);
    const int first = 10000;
    const int last = first + static_cast<int>(state.range(1)) - 1;
    std::vector<int> indices;
    for (int i = first; i <= last; ++i)
        indices.push_back(i);
    std::vector<double> outputs;
    const ThreadLimit limit(kThreads);
    for (auto _ : state) {
        if (kRange)
            layer->IndexToMass(first, last, outputs);
        else
            layer->IndexToMass(indices, outputs);
        benchmark::DoNotOptimize(outputs.data());
    }
    state.SetLabel(kLayerNames[which]);
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void BM_LayerIntIndexScalarLoop(benchmark::State& state) {
    const std::size_t which = static_cast<std::size_t>(state.range(0));
    const auto layer = Restore(which);
    std::vector<double> outputs(static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) {
        for (std::size_t k = 0; k < outputs.size(); ++k)
            outputs[k] = layer->IndexToMass(10000 + static_cast<int>(k));
        benchmark::DoNotOptimize(outputs.data());
    }
    state.SetLabel(kLayerNames[which]);
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void EveryLayerArguments(benchmark::internal::Benchmark* bench) {
    for (std::size_t which = 0; which < std::size(kLayerNames); ++which)
        for (long n : {1000L, 100000L})
            bench->Args({static_cast<long>(which), n});
}
BENCHMARK(BM_LayerIntegerForm<true, 0>)
    ->Name("BM_LayerIndexRangeVector")
    ->Apply(EveryLayerArguments);
BENCHMARK(BM_LayerIntegerForm<true, 1>)
    ->Name("BM_LayerIndexRangeOneThread")
    ->Apply(EveryLayerArguments);
BENCHMARK(BM_LayerIntegerForm<false, 0>)
    ->Name("BM_LayerIntIndicesVector")
    ->Apply(EveryLayerArguments);
BENCHMARK(BM_LayerIntegerForm<false, 1>)
    ->Name("BM_LayerIntIndicesOneThread")
    ->Apply(EveryLayerArguments);
BENCHMARK(BM_LayerIntIndexScalarLoop)->Apply(EveryLayerArguments);

// ---- PSD: the inverse and the set-up ---------------------------------------------------------
// MassToIndex of the wide PSD layer's masses at the same indices: the vector form (each element
// solved from the previous result) against a serial loop of the scalar form.
//   ratio = BM_PSDMassToIndexVector / BM_PSDMassToIndexScalarLoop (same n)
// Restoring the wide PSD layer from its text on the default team and on one thread, and the
// set-up's monotonic walk over the layer's integer masses against the walk one pair of scalar
// evaluations at a time (as the set-up walked before its vector form).
//   ratio = BM_PSDMonotonicWalk / BM_PSDMonotonicWalkOneByOne

std::vector<double> PSDMasses(std::size_t n) {
    const auto layer = Restore(0);
    std::vector<double> masses;
    layer->IndexToMass(Indices(n), masses);
    return masses;
}

void BM_PSDMassToIndexVector(benchmark::State& state) {
    const auto layer = Restore(0);
    const std::vector<double> masses = PSDMasses(static_cast<std::size_t>(state.range(0)));
    std::vector<double> indices;
    for (auto _ : state) {
        layer->MassToIndex(masses, indices);
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PSDMassToIndexScalarLoop(benchmark::State& state) {
    const auto layer = Restore(0);
    const std::vector<double> masses = PSDMasses(static_cast<std::size_t>(state.range(0)));
    std::vector<double> indices(masses.size());
    for (auto _ : state) {
        for (std::size_t k = 0; k < masses.size(); ++k)
            indices[k] = layer->MassToIndex(masses[k]);
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The PSD map alone over the same masses (the cost per element that sizes its teams): the wide
// layer's polynomial of three coefficients (lanes), and one of twelve (scalar form).
void BM_PSDApplyVector(benchmark::State& state) {
    const std::vector<double> masses = PSDMasses(static_cast<std::size_t>(state.range(0)));
    const CVUKPtr<ICalibrationTransformatorPSD> layer =
        state.range(1) == 3
            ? CVUKDynPtr<ICalibrationTransformatorPSD>(Restore(0))
            : CreateCalibrationTransformatorPSD(
                  FromText("1", kTOF), CreateCalibrationPolynomialPSDClassic(
                                           {0.5, 0.99, 1e-5, 1e-9, 0, 0, 0, 0, 0, 0, 0, 1e-40}, 1.0,
                                           1.0, 1.0, 10000.0, 110000.0));
    std::vector<double> mapped;
    for (auto _ : state) {
        layer->ApplyPSD(masses, mapped);
        benchmark::DoNotOptimize(mapped.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PSDApplyVector)->Args({1000, 3})->Args({100000, 3})->Args({100000, 12});

BENCHMARK(BM_PSDMassToIndexVector)->Arg(1000)->Arg(100000);
BENCHMARK(BM_PSDMassToIndexScalarLoop)->Arg(1000)->Arg(100000);

// Argument: 0 the default team, else that many threads at most.
void BM_PSDRestoreFromText(benchmark::State& state) {
    const ThreadLimit limit(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Restore(0).Get());
}
BENCHMARK(BM_PSDRestoreFromText)->Arg(0)->Arg(1)->UseRealTime();

// The walk over the integers of the wide layer's mass range.
struct PSDWalk {
    CVUKPtr<ICalibrationTransformator> layer = Restore(0);
    const PSDMassMap& map = dynamic_cast<CalibrationTransformatorPSD&>(*layer).GetMassMap();
    std::uint32_t first = static_cast<std::uint32_t>(map.low + 1.0);
    std::uint32_t last = static_cast<std::uint32_t>(map.high) - 2;
};

void BM_PSDMonotonicWalk(benchmark::State& state) {
    const ThreadLimit limit(state.range(0));
    const PSDWalk walk;
    for (auto _ : state)
        benchmark::DoNotOptimize(walk.map.FallsBetweenIntegers(walk.first, walk.last));
    state.SetItemsProcessed(state.iterations() * (walk.last - walk.first));
}
BENCHMARK(BM_PSDMonotonicWalk)->Arg(0)->Arg(1)->UseRealTime();

void BM_PSDMonotonicWalkOneByOne(benchmark::State& state) {
    const PSDWalk walk;
    for (auto _ : state) {
        bool falls = false;
        for (std::uint32_t i = walk.first; i < walk.last; ++i)
            if (walk.map.Apply(static_cast<double>(i)) >
                walk.map.Apply(static_cast<double>(i + 1))) {
                falls = true;
                break;
            }
        benchmark::DoNotOptimize(falls);
    }
    state.SetItemsProcessed(state.iterations() * (walk.last - walk.first));
}
BENCHMARK(BM_PSDMonotonicWalkOneByOne);

} // namespace

BENCHMARK_MAIN();
