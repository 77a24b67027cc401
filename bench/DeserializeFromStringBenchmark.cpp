// Restoring a TOF calibration text with an HPC block (DeserializeFromString: parse, create the
// constants, the TOF transformator, the HPC polynomial and layer through the framework) against the
// floors: extracting the same fields with a bare std::istringstream, and parsing its numbers with
// bare std::from_chars, and nothing else.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TextNumberAnchors.h"
#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ModuleEntry.h"
#include "platform/Components/OutsideComponents.h"

using namespace Veln::VUK;
using Veln::QEL::ICalibrationTransformator;
using Veln::QEL::ICalibrationTransformatorFactorySerialization;

namespace {

const std::string kText =
    "V3.0CCalibrator 1 1 3 1 10 501  V1.0CHPCData  Order 2 vCoeff V1.0VectorDouble 3 "
    "0.500000000000000111 0.00125000000000000003 -1.25000000000000003e-07  c2 0 c0 0 minMass "
    "100.5 maxMass 3000.25 bUse 1 endCHPCData V3.0CTOFCalibrationConstants 2017.25 0.5 "
    "1000.12500000000011 25.0000000000000142 1.00000000000000002e-07 1  ";

// The same TOF calibration without HPC block and bounds, to show what the layers cost.
const std::string kPlainText =
    "V3.0CCalibrator 1 1 3 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff V1.0VectorDouble "
    "0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData V3.0CTOFCalibrationConstants 2017.25 0.5 "
    "1000.12500000000011 25.0000000000000142 1.00000000000000002e-07 1  ";

// Registers the module's class factory and the outside components for the whole run.
struct Framework {
    Framework() {
        const std::unique_ptr<CVUKPtr<IObject>> entry(GetClassFactory());
        factory = FactoryRegistry::Register(CVUKDynPtr<IObjectFactory>(*entry));
        components = Veln::QEL::Components::RegisterOutsideComponents();
    }
    FactoryRegistry::Cookie factory = 0;
    FactoryRegistry::Cookie components = 0;
};

void Deserialize(benchmark::State& state, const std::string& text) {
    static Framework framework;
    const CVUKDynPtr<ICalibrationTransformatorFactorySerialization> serializer(
        CreateVUKObject(Veln::QEL::kCalibrationTransformatorFactorySerializationGuid, "2.1.73.0"));
    for (auto _ : state) {
        CVUKPtr<ICalibrationTransformator> calibration = serializer->DeserializeFromString(text);
        benchmark::DoNotOptimize(calibration.Get());
    }
}

void BM_DeserializeFromString(benchmark::State& state) {
    Deserialize(state, kText);
}
BENCHMARK(BM_DeserializeFromString);

void BM_DeserializeFromStringWithoutLayers(benchmark::State& state) {
    Deserialize(state, kPlainText);
}
BENCHMARK(BM_DeserializeFromStringWithoutLayers);

// The floor: the same tokens extracted into locals, numbers as numbers.
void BM_IstringstreamFloor(benchmark::State& state) {
    for (auto _ : state) {
        std::istringstream in(kText);
        std::string token;
        int header[7] = {};
        int order = 0, count = 0, use = 0, mode = 0;
        double coefficients[3], c2, c0, minMass, maxMass, tof[5];
        in >> token;
        for (int k = 1; k < 7; ++k)
            in >> header[k];
        in >> token >> token >> order >> token >> token >> count;
        for (double& c : coefficients)
            in >> c;
        in >> token >> c2 >> token >> c0 >> token >> minMass >> token >> maxMass >> token >> use >>
            token >> token;
        for (double& v : tof)
            in >> v;
        in >> mode;
        benchmark::DoNotOptimize(header);
        benchmark::DoNotOptimize(coefficients);
        benchmark::DoNotOptimize(tof);
        benchmark::DoNotOptimize(c2 + c0 + minMass + maxMass + order + count + use + mode);
    }
}
BENCHMARK(BM_IstringstreamFloor);

// The lower floor: the text split at its blanks and each number parsed with std::from_chars.
void BM_FromCharsFloor(benchmark::State& state) {
    const std::vector<TextAnchors::Field> fields = TextAnchors::FieldsOf(kText);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextAnchors::ParseNumbers(kText, fields));
}
BENCHMARK(BM_FromCharsFloor);

} // namespace

BENCHMARK_MAIN();
