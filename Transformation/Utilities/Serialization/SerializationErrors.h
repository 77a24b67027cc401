// The framework errors of the calibration text frame, the text readers and the serializer helpers:
// source, line, function and message of each, kept in one place so that code and tests name them
// alike. Errors with `withIdentifier` false are raised in the framework's five-value form (no error
// identifier), the others with the identifier of "Veln.VUK.Exception.ObjectInvalid1".
#pragma once

namespace Veln::QEL::Transformation {

struct SerializationError {
    const char* source;
    int line;
    const char* function;
    const char* message;
    bool withIdentifier = true;
};

/// Raises `error` as the framework exception (CVUKPtr<IException>).
[[noreturn]] void RaiseSerializationError(const SerializationError& error);

namespace SerializationErrors {

inline constexpr const char* kSerializerSource = "CalibrationTransformatorFactorySerializationImpl";
inline constexpr const char* kHelpersSource = "TransformatorSerializationHelpers";

#define QEL_SERIALIZER_FUNCTION(name)                                                              \
    "Veln::QEL::Transformation::CalibrationTransformatorFactorySerialization::" name

inline constexpr const char* kPrefixMessage =
    "Calibration deserialization failed: invalid calibration constants prefix string";
inline constexpr const char* kInvalidStringMessage =
    "Invalid calibration string, ignoring. Was data written with newer software?";

// Serializer object: text frame.
inline constexpr SerializationError kNoSerializationInterface{
    kSerializerSource, 770, QEL_SERIALIZER_FUNCTION("SerializeToString"),
    "ICalibrationSerializationPtr of ICalibrationTransformatorPtr"};
inline constexpr SerializationError kBadMarker{kSerializerSource, 794,
                                               QEL_SERIALIZER_FUNCTION("DeserializeFromString"),
                                               "CalibrationTransformatorFactorySerialization"};
inline constexpr SerializationError kHPCLayerNotCreated{
    kSerializerSource, 843, QEL_SERIALIZER_FUNCTION("DeserializeFromString"),
    "failed to create hpcTransformator"};
inline constexpr SerializationError kBadHeaderPrefix{
    kSerializerSource, 878, QEL_SERIALIZER_FUNCTION("GetStringVersionNumberOfStringPrefix"),
    "CalibrationTransformatorFactorySerialization"};
inline constexpr SerializationError kBadHPCTag{kSerializerSource, 890,
                                               QEL_SERIALIZER_FUNCTION("DeserializeFromStringHPC"),
                                               "Hpc Deserialization failed: wrong version number"};
inline constexpr SerializationError kBadHPCSuffix{
    kSerializerSource, 916, QEL_SERIALIZER_FUNCTION("DeserializeFromStringHPC"),
    "Hpc Deserialization failed: suffix ID"};
inline constexpr SerializationError kUnknownStrategy{
    kSerializerSource, 1000, QEL_SERIALIZER_FUNCTION("DeserializeFromString"),
    "Calibration deserialization failed: unknown calibration strategy"};

// Serializer object: TOF type-part readers. A TOF part that ends early or holds a non-number is
// refused at the reader's prefix line with the invalid-string message.
inline constexpr SerializationError kBadTOFPrefix{
    kSerializerSource, 1015, QEL_SERIALIZER_FUNCTION("DeserializeFromStringTOF"), kPrefixMessage};
inline constexpr SerializationError kBadTOFValues{
    kSerializerSource, 1015, QEL_SERIALIZER_FUNCTION("DeserializeFromStringTOF"),
    kInvalidStringMessage};
inline constexpr SerializationError kBadTOFModifiedPrefix{
    kSerializerSource, 1049, QEL_SERIALIZER_FUNCTION("DeserializeFromStringTOFModifiedStream"),
    kPrefixMessage};
inline constexpr SerializationError kBadTOFModifiedValues{
    kSerializerSource, 1049, QEL_SERIALIZER_FUNCTION("DeserializeFromStringTOFModifiedStream"),
    kInvalidStringMessage};

// Serializer object: FTMS type-part reader. A part whose nine values cannot all be read is
// refused at the prefix line with the invalid-string message.
inline constexpr SerializationError kBadFTMSPrefix{
    kSerializerSource, 1475, QEL_SERIALIZER_FUNCTION("DeserializeFromStringFTMS"), kPrefixMessage};
inline constexpr SerializationError kUnknownFTMSMode{
    kSerializerSource, 1567, QEL_SERIALIZER_FUNCTION("DeserializeFromStringFTMS"),
    "unknown FTMS operation mode"};
inline constexpr SerializationError kBadFTMSValues{
    kSerializerSource, 1475, QEL_SERIALIZER_FUNCTION("DeserializeFromStringFTMS"),
    kInvalidStringMessage};

// Serializer object: TOF2, Linear and Tessara type-part readers. A part whose values cannot all
// be read is refused at the prefix line with the invalid-string message.
inline constexpr SerializationError kBadTOF2Prefix{
    kSerializerSource, 1082, QEL_SERIALIZER_FUNCTION("DeserializeFromStringTOF2"), kPrefixMessage};
inline constexpr SerializationError kBadTOF2Values{
    kSerializerSource, 1082, QEL_SERIALIZER_FUNCTION("DeserializeFromStringTOF2"),
    kInvalidStringMessage};
inline constexpr SerializationError kBadLinearPrefix{
    kSerializerSource, 1109, QEL_SERIALIZER_FUNCTION("DeserializeFromStringLinear"),
    kPrefixMessage};
inline constexpr SerializationError kBadLinearValues{
    kSerializerSource, 1109, QEL_SERIALIZER_FUNCTION("DeserializeFromStringLinear"),
    kInvalidStringMessage};
inline constexpr SerializationError kBadTessaraPrefix{
    kSerializerSource, 1447, QEL_SERIALIZER_FUNCTION("DeserializeFromStringTessara"),
    kPrefixMessage};
inline constexpr SerializationError kBadTessaraValues{
    kSerializerSource, 1447, QEL_SERIALIZER_FUNCTION("DeserializeFromStringTessara"),
    kInvalidStringMessage};

// Serializer object: temperature-compensated TOF and TOF2 type parts (a tag, then the prefix).
inline constexpr SerializationError kBadTOF1TempCompTag{
    kSerializerSource, 1582, QEL_SERIALIZER_FUNCTION("DeserializeFromStringTOF1TempComp"),
    kPrefixMessage};
inline constexpr SerializationError kBadTOF1TempCompPrefix{
    kSerializerSource, 1588, QEL_SERIALIZER_FUNCTION("DeserializeFromStringTOF1TempComp"),
    kPrefixMessage};
inline constexpr SerializationError kBadTOF2TempCompTag{
    kSerializerSource, 1617, QEL_SERIALIZER_FUNCTION("DeserializeFromStringTOF2TempComp"),
    kPrefixMessage};
inline constexpr SerializationError kBadTOF2TempCompPrefix{
    kSerializerSource, 1623, QEL_SERIALIZER_FUNCTION("DeserializeFromStringTOF2TempComp"),
    kPrefixMessage};

// Serializer object: blob reader and its extension.
inline constexpr SerializationError kBlobBadHpcFlag{
    kSerializerSource, 722, QEL_SERIALIZER_FUNCTION("DeserializeFromBlob"),
    "Invalid serialization: transformator type unknown."};
inline constexpr SerializationError kExtensionBadMagic{
    kSerializerSource, 443, QEL_SERIALIZER_FUNCTION("DeserializeExtension"),
    "invalid serialization: id unknown"};
inline constexpr SerializationError kExtensionTrailingData{
    kSerializerSource, 456, QEL_SERIALIZER_FUNCTION("DeserializeExtension"),
    "Invalid serialization: data invalid. Was data written with newer software?"};
inline constexpr SerializationError kRefExtensionBadMagic{
    kSerializerSource, 482, QEL_SERIALIZER_FUNCTION("DeserializeRefExtension"),
    "invalid serialization: id unknown"};
inline constexpr SerializationError kRefExtensionTrailingData{
    kSerializerSource, 496, QEL_SERIALIZER_FUNCTION("DeserializeRefExtension"),
    "Invalid serialization: data invalid. Was data written with newer software?"};
inline constexpr SerializationError kReferenceInfoNotCreated{
    kSerializerSource, 1702, QEL_SERIALIZER_FUNCTION("SerializeRefToBlob"),
    "failed to create reference information"};
// One HPC record follows the payload; a second HPC layer beneath the first has no place.
inline constexpr SerializationError kNestedHPCLayerBlob{
    "CalibrationTransformatorHPCImpl", 290,
    "Veln::QEL::Transformation::CalibrationTransformatorHPC::SerializeDataToBlob",
    "HPC layer over an HPC layer cannot be serialized"};

// Shared helpers.
inline constexpr SerializationError kTemplateNoSerialization{
    kHelpersSource, 32, "Veln::QEL::Transformation::SerializeTransformatorTemplate",
    "transformer doesn't offer serialization interface"};
inline constexpr SerializationError kPraefixNoSerialization{
    kHelpersSource, 42, "Veln::QEL::Transformation::SerializePraefixAndConstants",
    "transformator doesn't offer ICalibrationSerializationTransformatorsDynPtr"};
inline constexpr SerializationError kPraefixNoConstants{
    kHelpersSource, 62, "Veln::QEL::Transformation::SerializePraefixAndConstants",
    "transformator doesn't hold valid phys and fun constants"};
inline constexpr SerializationError kPolynomialTruncated{
    kHelpersSource, 160, "Veln::QEL::Transformation::DeserializePolynomialSimple",
    "Invalid polynomial string:  was data written with a newer software?"};
inline constexpr SerializationError kPolynomialTag{
    kHelpersSource, 166, "Veln::QEL::Transformation::DeserializePolynomialSimple",
    "Invalid polynomial string:  was data written with a newer software?"};
inline constexpr SerializationError kVector{kHelpersSource, 205,
                                            "Veln::QEL::Transformation::DeserializeVector",
                                            "vector deserialization", false};
// The header holds the index offset and bounds as ints: values beyond the range saturate, NaN has
// no int to stand for it and is refused.
inline constexpr SerializationError kHeaderValueOutOfRange{
    kHelpersSource, 90, "Veln::QEL::Transformation::SerializeCalibratorHeader",
    "index offset or index bound does not fit the calibration header"};
// One HPC block describes one HPC layer; a second layer beneath it would be lost.
inline constexpr SerializationError kNestedHPCLayer{
    kHelpersSource, 110, "Veln::QEL::Transformation::SerializeHPCData",
    "HPC layer over an HPC layer cannot be serialized"};

// The FTMS2 text and record hold one point count, the physical one, from which a restore also
// takes the functional one: functional constants with another count would come back changed. The
// message goes on with both counts.
inline constexpr SerializationError kFTMS2PointCountsDiffer{
    kHelpersSource, 130, "Veln::QEL::Transformation::RequireStorableFTMS",
    "an FTMS2 calibration whose functional point count differs from its physical point count "
    "cannot be stored"};

#undef QEL_SERIALIZER_FUNCTION

} // namespace SerializationErrors
} // namespace Veln::QEL::Transformation
