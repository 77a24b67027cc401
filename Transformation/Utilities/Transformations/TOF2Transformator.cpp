// The serialization parts shared by the TOF2 transformators; see TOF2Transformator.h.
#include "Transformation/Utilities/Transformations/TOF2Transformator.h"

namespace Veln::QEL::Transformation {

namespace {
constexpr TOFTypePartFormat kTOF2Format{
    kTOF2Prefix, kTOF2TemperatureCompensatedTag, R"(.\CalibrationTransformatorTOF2Impl)",
    "Veln::QEL::Transformation::CalibrationTransformatorTOF2::SerializeDataToString"};
} // namespace

int TOF2SerializationType(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                          const CVUKPtr<IAdditionalParameter>& additional) {
    const TOFCalibrationKind kind = ClassifyTOFCalibration(functional, additional);
    return 9 + (kind.temperatureCompensated ? 1 : 0) + (kind.withReference ? 2 : 0);
}

void AppendTOF2DataText(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                        const CVUKPtr<ICalibrationConstantsPhysical>& physical, std::string& text) {
    AppendTOFTypePart(kTOF2Format, functional, physical, text);
}

} // namespace Veln::QEL::Transformation
