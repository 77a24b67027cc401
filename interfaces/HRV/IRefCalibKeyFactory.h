// IRefCalibKeyFactory: reads the reference-calibration key of a stored calibration blob.
// Implemented by the calibration serializer. Not a framework object.
#pragma once

#include "IRefCalibKey.h"

#include <vector>

namespace VELN::HRV {

class __attribute__((visibility("default"))) IRefCalibKeyFactory {
public:
    /// A new key holding the reference key of the calibration stored in blob; the caller owns it
    /// and gives it back to DestroyRefCalibKey.
    virtual IRefCalibKey* CreateRefCalibKey(const std::vector<unsigned char>& blob) = 0;
    /// Deletes a key made by CreateRefCalibKey; null is ignored.
    virtual void DestroyRefCalibKey(IRefCalibKey* key) = 0;
    virtual ~IRefCalibKeyFactory() = default;
};

} // namespace VELN::HRV
