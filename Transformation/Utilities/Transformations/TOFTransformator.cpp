// The serialization parts shared by the TOF transformators; see TOFTransformator.h.
#include "Transformation/Utilities/Transformations/TOFTransformator.h"

#include "Transformation/Utilities/Serialization/BlobTypeIds.h"
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "interfaces/QEL/IAdditionalParameter.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"

namespace Veln::QEL::Transformation {

namespace {
// Turns a calibration's constants into a blob type code and a text type part. Both paths ask the
// objects at run time which interfaces they offer, since the parameters arrive as general base
// types. The classification and the text writer hold nothing specific to TOF, so TOF2 reuses them
// with its own codes and format.
constexpr TOFTypePartFormat kTOFFormat{
    kTOFPrefix, "V1.0CTOFTemperatureCompensatedCalibrationConstants",
    R"(.\CalibrationTransformatorTOFImpl)",
    "Veln::QEL::Transformation::CalibrationTransformatorTOF::SerializeDataToString"};
} // namespace

TOFCalibrationKind
ClassifyTOFCalibration(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                       const CVUKPtr<IAdditionalParameter>& additional) {
    // The initializers are positional: swapping them would still compile, but would exchange the
    // codes for compensated and referenced calibrations.
    return {static_cast<bool>(
                CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation>(functional)),
            static_cast<bool>(CVUKDynPtr<IAdditionalParameterReferenceInfo>(additional))};
}

int TOFSerializationType(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                         const CVUKPtr<IAdditionalParameter>& additional) {
    const TOFCalibrationKind kind = ClassifyTOFCalibration(functional, additional);
    // The codes are not ordered as in TOF2: compensated with reference is 2 and compensated alone
    // 3, against 12 and 10 there, so a fixed offset cannot convert them.
    if (kind.temperatureCompensated)
        return kind.withReference ? BlobTypeId::kTOF1TempCompRef : BlobTypeId::kTOF1TempComp;
    return kind.withReference ? BlobTypeId::kTOF1Ref : BlobTypeId::kTOF1;
}

void AppendTOFTypePart(const TOFTypePartFormat& format,
                       const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                       const CVUKPtr<ICalibrationConstantsPhysical>& physical, std::string& text) {
    const CVUKDynPtr<ICalibrationSerializationConstants> physicalText(physical);
    const CVUKDynPtr<ICalibrationSerializationConstants> functionalText(functional);
    // The format's source and function make the error name the calibration type being written,
    // though the check is shared.
    if (!physicalText || !functionalText)
        RaiseVukError(format.errorSource, TransformatorErrors::kNoTextLine, format.errorFunction,
                      TransformatorErrors::kNoTextMessage);
    // Built apart and appended whole, so that a failure leaves `text` as it was.
    std::string part = NewTextPart();
    // The reader of temperature-compensated calibrations expects their tag first.
    if (CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation>(functional)) {
        // The tag precedes the normal prefix and does not replace it.
        part += format.temperatureCompensatedTag;
        part += ' ';
    }
    part += format.prefix;
    part += ' ';
    // Physical text comes before functional here, the reverse of the Tessara part, and no
    // separator is added between them.
    physicalText->Serialize(part);
    functionalText->Serialize(part);
    part += ' ';
    text += part;
}

void AppendTOFDataText(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                       const CVUKPtr<ICalibrationConstantsPhysical>& physical, std::string& text) {
    AppendTOFTypePart(kTOFFormat, functional, physical, text);
}

} // namespace Veln::QEL::Transformation
