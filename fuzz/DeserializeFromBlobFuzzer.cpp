// libFuzzer target: any bytes handed to DeserializeFromBlob end in a restored calibration, an empty
// pointer or one of the reader's errors (the toolbox's numbered exception, a framework error, a
// refused record value), never in a crash, a read outside the blob or a hang. A restored
// calibration is written back as blob and text and converts a few indices, so that what the reader
// builds is exercised too.
//
//   cmake --preset fuzz && cmake --build --preset fuzz
//   mkdir -p /tmp/blob-corpus && ./build/fuzz/fuzz/DeserializeFromBlobFuzzer -max_total_time=180 \
//       /tmp/blob-corpus fuzz/corpus/DeserializeFromBlobFuzzer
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
#include "numerics/CHRVBaseException.h"
#include "platform/Components/OutsideComponents.h"
#include "tests/support/InProcessSerializer.h"

using namespace Veln::VUK;
using Veln::QEL::ICalibrationTransformator;
using Veln::QEL::ICalibrationTransformatorFactorySerialization;

using QelInProcess::Serializer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> blob(data, data + size);
    const auto serializer = Serializer();
    try {
        const CVUKDynPtr<ICalibrationTransformator> calibration(
            serializer->DeserializeFromBlob(blob));
        if (!calibration)
            return 0;
        std::vector<unsigned char> written;
        serializer->SerializeToBlob(calibration, written);
        std::string text;
        serializer->SerializeToString(calibration, text);
        calibration->IndexToMass(0);
        std::vector<double> masses;
        calibration->IndexToMass(0, 15, masses);
        std::vector<double> indices;
        calibration->MassToIndex(masses, indices);
    } catch (const VELN::HRV::CHRVBaseException&) {
        // A blob that ends early, a block of unknown kind.
    } catch (const CVUKPtr<IException>&) {
        // A container or flag of unknown kind, values the constants or the text refuse.
    } catch (const std::logic_error&) {
        // A record value the mapping refuses, or a conversion without an answer.
    }
    return 0;
}
