// The serialization operations every transformator offers to the calibration serializer: the blob
// payload and its type code, the whole text calibration, the text prefix of its type and the
// type-specific text part (prefix, blank, constants).
#pragma once

#include <string>
#include <vector>

#include "FrameworkTypes.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationSerializationTransformators : public virtual IObject {
public:
    /// Appends the binary payload record(s); writes no blob header.
    virtual void SerializeDataToBlob(std::vector<unsigned char>& blob) = 0;
    /// The blob type code of this calibration.
    virtual int GetSerializationType() = 0;
    /// Replaces `text` with the whole text calibration (header, HPC block, type part).
    virtual void SerializeToString(std::string& text) = 0;
    /// The versioned type prefix, e.g. "V3.0CTOFCalibrationConstants".
    virtual std::string GetPrefix() = 0;
    /// Appends the type part: prefix, one blank, the constants' texts.
    virtual void SerializeDataToString(std::string& text) = 0;
};

} // namespace Veln::QEL
