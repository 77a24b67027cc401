// libFuzzer target: any text handed to DeserializeFromString ends in a restored calibration or a
// framework error, never in a crash, a hang or another exception. A restored calibration is also
// written back and converts an index, a range and the range's masses back, so that what the reader
// builds is exercised too.
//
// The smoke run as CI does it: ctest --preset fuzz (see fuzz/CMakeLists.txt). A longer run:
//   cmake --preset fuzz && cmake --build --preset fuzz
//   mkdir -p /tmp/corpus && ./build/fuzz/fuzz/DeserializeFromStringFuzzer -max_total_time=180 \
//       /tmp/corpus fuzz/corpus/DeserializeFromStringFuzzer
// (libFuzzer adds what it finds to the first folder, so the seeds in the tree stay as they are).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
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

using QelInProcess::Serializer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto serializer = Serializer();
    try {
        const CVUKPtr<ICalibrationTransformator> calibration =
            serializer->DeserializeFromString(text);
        std::string written;
        serializer->SerializeToString(calibration, written);
        calibration->IndexToMass(0);
        // The vector loops of the layers (HPC correction, bounds clamps) and the widths.
        std::vector<double> masses;
        calibration->IndexToMass(0, 15, masses);
        std::vector<double> indices;
        calibration->MassToIndex(masses, indices);
        calibration->GetIndexWidth(masses.back(), 1.0);
    } catch (const CVUKPtr<IException>&) {
        // A malformed text or a value the header cannot hold.
    } catch (const std::logic_error&) {
        // A conversion of a restored calibration that has no answer (negative discriminant, ...).
    }
    return 0;
}
