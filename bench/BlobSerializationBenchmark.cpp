// The blob road against the text road for the same calibrations: DeserializeFromBlob and
// SerializeToBlob per call beside DeserializeFromString and SerializeToString, for a TOF
// calibration with an HPC layer and for the plain TOF calibration. Each blob is made once from the
// restored text, so both roads restore the same stack.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ModuleEntry.h"
#include "platform/Components/OutsideComponents.h"
#include "tests/support/InProcessSerializer.h"

using namespace Veln::VUK;
using Veln::QEL::ICalibrationTransformator;
using Veln::QEL::ICalibrationTransformatorFactorySerialization;

namespace {

const std::string kHpcText =
    "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 2 vCoeff "
    "V1.0VectorDouble 3 0.500000000000000111 0.00125000000000000003 -1.25000000000000003e-07  c2 0 "
    "c0 0 minMass 100.5 maxMass 3000.25 bUse 1 endCHPCData V3.0CTOFCalibrationConstants 2017.25 "
    "0.5 1000.12500000000011 25.0000000000000142 1.00000000000000002e-07 1  ";
const std::string kPlainText =
    "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff V1.0VectorDouble "
    "0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData V3.0CTOFCalibrationConstants 2017.25 0.5 "
    "1000.12500000000011 25.0000000000000142 1.00000000000000002e-07 1  ";

using QelInProcess::Serializer;

std::vector<unsigned char> BlobOf(const std::string& text) {
    std::vector<unsigned char> blob;
    Serializer()->SerializeToBlob(Serializer()->DeserializeFromString(text), blob);
    return blob;
}

void BM_DeserializeFromString(benchmark::State& state, const std::string& text) {
    const auto serializer = Serializer();
    for (auto _ : state)
        benchmark::DoNotOptimize(serializer->DeserializeFromString(text).Get());
}

void BM_DeserializeFromBlob(benchmark::State& state, const std::string& text) {
    const auto serializer = Serializer();
    const std::vector<unsigned char> blob = BlobOf(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(serializer->DeserializeFromBlob(blob).Get());
}

void BM_SerializeToString(benchmark::State& state, const std::string& text) {
    const auto serializer = Serializer();
    const auto calibration = serializer->DeserializeFromString(text);
    std::string written;
    for (auto _ : state) {
        serializer->SerializeToString(calibration, written);
        benchmark::DoNotOptimize(written.data());
    }
}

void BM_SerializeToBlob(benchmark::State& state, const std::string& text) {
    const auto serializer = Serializer();
    const auto calibration = serializer->DeserializeFromString(text);
    std::vector<unsigned char> written;
    for (auto _ : state) {
        serializer->SerializeToBlob(calibration, written);
        benchmark::DoNotOptimize(written.data());
    }
}

BENCHMARK_CAPTURE(BM_DeserializeFromString, TOFWithHpc, kHpcText);
BENCHMARK_CAPTURE(BM_DeserializeFromBlob, TOFWithHpc, kHpcText);
BENCHMARK_CAPTURE(BM_SerializeToString, TOFWithHpc, kHpcText);
BENCHMARK_CAPTURE(BM_SerializeToBlob, TOFWithHpc, kHpcText);
BENCHMARK_CAPTURE(BM_DeserializeFromString, TOF, kPlainText);
BENCHMARK_CAPTURE(BM_DeserializeFromBlob, TOF, kPlainText);
BENCHMARK_CAPTURE(BM_SerializeToString, TOF, kPlainText);
BENCHMARK_CAPTURE(BM_SerializeToBlob, TOF, kPlainText);

} // namespace

BENCHMARK_MAIN();
