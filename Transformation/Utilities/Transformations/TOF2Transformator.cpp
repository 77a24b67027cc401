// The serialization parts shared by the TOF2 transformators; see TOF2Transformator.h.
#include "Transformation/Utilities/Transformations/TOF2Transformator.h"
#include "Transformation/Utilities/Serialization/BlobTypeIds.h"

namespace Veln::QEL::Transformation {

namespace {
// Supplies what is specific to TOF2 when a calibration is serialized: the blob type code, picked
// from two facts about the constants, and the text type part, which the shared AppendTOFTypePart
// writes from this format. Both functions work only on the objects passed in and keep no state
// between calls.
constexpr TOFTypePartFormat kTOF2Format{
    kTOF2Prefix, kTOF2TemperatureCompensatedTag, R"(.\CalibrationTransformatorTOF2Impl)",
    "Veln::QEL::Transformation::CalibrationTransformatorTOF2::SerializeDataToString"};
} // namespace

int TOF2SerializationType(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                          const CVUKPtr<IAdditionalParameter>& additional) {
    const TOFCalibrationKind kind = ClassifyTOFCalibration(functional, additional);
    // Compensated constants without reference information give kTOF2TempComp; adding reference
    // information gives kTOF2TempCompRef.
    if (kind.temperatureCompensated)
        return kind.withReference ? BlobTypeId::kTOF2TempCompRef : BlobTypeId::kTOF2TempComp;
    return kind.withReference ? BlobTypeId::kTOF2Ref : BlobTypeId::kTOF2;
}

void AppendTOF2DataText(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                        const CVUKPtr<ICalibrationConstantsPhysical>& physical, std::string& text) {
    AppendTOFTypePart(kTOF2Format, functional, physical, text);
}

} // namespace Veln::QEL::Transformation
