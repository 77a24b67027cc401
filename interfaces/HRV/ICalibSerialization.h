// ICalibSerialization: the toolbox's view of a storable calibration. Implemented by every plain
// transformator; a client that knows only the toolbox writes the calibration's text or binary form
// through it. Not a framework object: no reference count, no type record.
#pragma once

#include <string>
#include <vector>

namespace VELN::HRV {

class __attribute__((visibility("default"))) ICalibSerialization {
public:
    /// Writes the calibration's whole text form.
    virtual void SerializeToString(std::string& text) = 0;
    /// Appends the calibration's binary payload record(s), without a blob header.
    virtual void SerializeToBlob(std::vector<unsigned char>& blob) = 0;
    virtual ~ICalibSerialization() = default;
};

} // namespace VELN::HRV
