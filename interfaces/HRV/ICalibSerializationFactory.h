// ICalibSerializationFactory: restores calibrations for a client that knows only the toolbox.
// Implemented by the calibration serializer. Not a framework object: the views it hands out are
// raw pointers in create/destroy pairs.
#pragma once

#include "ICalibSerialization.h"

#include <string>
#include <vector>

namespace VELN::HRV {

class __attribute__((visibility("default"))) ICalibSerializationFactory {
public:
    /// Restores a calibration from its text form and returns its serialization view, or null
    /// when the restored calibration has none (every composite layer). The factory keeps the
    /// calibration alive for the caller until DestroySerialization; never delete the view.
    virtual ICalibSerialization* CreateSerializationFromString(const std::string& text) = 0;
    /// The same from the binary form; null also when nothing was restored.
    virtual ICalibSerialization*
    CreateSerializationFromBlob(const std::vector<unsigned char>& blob) = 0;
    /// Ends the caller's hold on a view returned above; null is ignored.
    virtual void DestroySerialization(ICalibSerialization* serialization) = 0;
    virtual ~ICalibSerializationFactory() = default;
};

} // namespace VELN::HRV
