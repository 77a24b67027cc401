// The calibration serializer: stores a transformator (a plain one or a stack of layers) as a binary
// blob or as a text that begins "V3.0CCalibrator", and restores it. The seven operations are
// declared in slot order; keep it.
#pragma once

#include <string>
#include <vector>

#include "ClassIdentities.h"
#include "ICalibrationTemperatureCompensator.h"
#include "ICalibrationTransformator.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationTransformatorFactorySerialization : public virtual IObject {
public:
    virtual void SerializeToBlob(CVUKPtr<ICalibrationTransformator> transformator,
                                 std::vector<unsigned char>& blob) = 0;
    virtual void SerializeRefToBlob(CVUKPtr<ICalibrationTransformator> transformator,
                                    std::vector<unsigned char>& blob, unsigned char key0,
                                    unsigned char key1, unsigned char key2, unsigned char key3) = 0;
    /// Accepts and releases both arguments; there is nothing to set.
    virtual void
    SetTemperatureCompensator(CVUKPtr<ICalibrationTransformator> transformator,
                              CVUKPtr<ICalibrationTemperatureCompensator> compensator) = 0;
    /// The restored transformator's IObject view; empty when the blob holds none.
    virtual CVUKPtr<IObject> DeserializeFromBlob(const std::vector<unsigned char>& blob) = 0;
    /// Replaces `text` with the whole calibration text of `transformator`.
    virtual void SerializeToString(CVUKPtr<ICalibrationTransformator> transformator,
                                   std::string& text) = 0;
    /// The transformator (stack) that `text` describes.
    virtual CVUKPtr<ICalibrationTransformator> DeserializeFromString(const std::string& text) = 0;
    /// 1, 2 or 3 for the header prefixes "V1.0CCalibrator", "V2.0CCalibrator", "V3.0CCalibrator".
    virtual int GetStringVersionNumberOfStringPrefix(const std::string& prefix) = 0;
};

/// The class GUID under which hosts create the serializer, and its version.
inline constexpr VUK::VUK_GUID kCalibrationTransformatorFactorySerializationGuid =
    ClassIdentities::kCalibrationTransformatorFactorySerialization.classGuid;

} // namespace Veln::QEL
