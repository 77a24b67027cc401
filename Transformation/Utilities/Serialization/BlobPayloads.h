// The blob's type ids and what the reader does with each: which record follows the header, which
// extension reader (normal or reference) takes the bytes after it. A calibration type is one row.
#pragma once

#include <cstdint>

#include "Transformation/Utilities/Serialization/CalibrationRecordMapping.h"

namespace Veln::QEL::Transformation {

using BlobPayloadReader = TransformatorPtr (*)(BlobReader& reader, FactoryPtr factory);

struct BlobPayloadType {
    std::uint16_t typeId;
    bool referenceExtension; // the extension is read as that of a reference blob
    BlobPayloadReader read;  // reads the payload record and builds its transformator
};

/// The row of `typeId`; null for 0xFFFF (no transformator) and for every unassigned id.
const BlobPayloadType* FindBlobPayloadType(std::uint16_t typeId);

} // namespace Veln::QEL::Transformation
