// The framework errors of the text readers of the correction layers (PSD, VANE1, VANE2): source,
// line, function and message of each, in one place for the code and its tests.
#pragma once

#include "Transformation/Utilities/Serialization/SerializationErrors.h"

namespace Veln::QEL::Transformation::LayerTextErrors {

#define QEL_LAYER_READER(name)                                                                     \
    "Veln::QEL::Transformation::CalibrationTransformatorFactorySerialization::" name

inline constexpr const char* kSerializer = SerializationErrors::kSerializerSource;
inline constexpr const char* kInvalidString = SerializationErrors::kInvalidStringMessage;

// PSD type part.
inline constexpr SerializationError kPSDPrefix{kSerializer, 1141,
                                               QEL_LAYER_READER("DeserializeFromStringPSD"),
                                               SerializationErrors::kPrefixMessage};
inline constexpr SerializationError kPSDExtension{
    kSerializer, 1178, QEL_LAYER_READER("DeserializeFromStringPSD"),
    "Unexpected calibration extension block, ignoring. Was data written with newer software?"};
inline constexpr SerializationError kPSDValues{
    kSerializer, 1204, QEL_LAYER_READER("DeserializeFromStringPSD"), kInvalidString};
inline constexpr SerializationError kPSDKind{
    kSerializer, 1219, QEL_LAYER_READER("DeserializeFromStringPSD"),
    "Invalid calibration serialization: Unknown psd type.", false};

// VANE1 type part.
inline constexpr SerializationError kVANEPrefix{
    kSerializer, 1330, QEL_LAYER_READER("DeserializeFromStringVANE"), kInvalidString};
inline constexpr SerializationError kVANEValues{
    kSerializer, 1281, QEL_LAYER_READER("DeserializeFromStringVANE"), kInvalidString};
inline constexpr SerializationError kVANETrailer{
    kSerializer, 1305, QEL_LAYER_READER("DeserializeFromStringVANE"), kInvalidString};

// VANE2 type part.
inline constexpr SerializationError kVANE2Prefix{
    kSerializer, 1434, QEL_LAYER_READER("DeserializeFromStringVANE2"), kInvalidString};
inline constexpr SerializationError kVANE2Values{
    kSerializer, 1425, QEL_LAYER_READER("DeserializeFromStringVANE2"), kInvalidString};

// A layer object the framework could not create.
inline constexpr SerializationError kLayerNotCreated{kSerializer, 1440,
                                                     QEL_LAYER_READER("DeserializeFromString"),
                                                     "failed to create calibration object"};

#undef QEL_LAYER_READER

} // namespace Veln::QEL::Transformation::LayerTextErrors
