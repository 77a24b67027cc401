// The serialization parts shared by the TOF transformators; see TOFTransformator.h.
#include "Transformation/Utilities/Transformations/TOFTransformator.h"

#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {

namespace {
constexpr const char* kSource = R"(.\CalibrationTransformatorTOFImpl)";
constexpr int kNoTextLine = 120;
constexpr const char* kNoTextFunction =
    "Veln::QEL::Transformation::CalibrationTransformatorTOF::SerializeDataToString";
constexpr const char* kNoTextMessage =
    "invalid calibration constants: the constants offer no text serialization";
constexpr const char* kTemperatureCompensatedTag =
    "V1.0CTOFTemperatureCompensatedCalibrationConstants";
} // namespace

int TOFSerializationType(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                         const CVUKPtr<IAdditionalParameter>& additional) {
    const bool compensated = static_cast<bool>(
        CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation>(functional));
    const bool reference =
        static_cast<bool>(CVUKDynPtr<IAdditionalParameterReferenceInfo>(additional));
    if (compensated)
        return reference ? 2 : 3;
    return reference ? 4 : 1;
}

void AppendTOFDataText(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                       const CVUKPtr<ICalibrationConstantsPhysical>& physical, std::string& text) {
    const CVUKDynPtr<ICalibrationSerializationConstants> physicalText(physical);
    const CVUKDynPtr<ICalibrationSerializationConstants> functionalText(functional);
    if (!physicalText || !functionalText)
        RaiseVukError(kSource, kNoTextLine, kNoTextFunction, kNoTextMessage);
    std::string part;
    // The reader of temperature-compensated calibrations expects their tag first.
    if (CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation>(functional))
        part += std::string(kTemperatureCompensatedTag) + " ";
    part += std::string(kTOFPrefix) + " ";
    physicalText->Serialize(part);
    functionalText->Serialize(part);
    part += ' ';
    text += part;
}

DefaultTOFConstants DefaultTOFConstants::Create() {
    DefaultTOFConstants defaults;
    defaults.physical =
        CVUKPtr<ICalibrationConstantsPhysical>(CreateCalibrationConstantsPhysicalTOF());
    defaults.functional =
        CVUKPtr<ICalibrationConstantsFunctional>(CreateCalibrationConstantsFunctionalTOF1());
    return defaults;
}

} // namespace Veln::QEL::Transformation
