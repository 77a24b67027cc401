// The text type part shared by the Tessara transformators; see TessaraTransformator.h.
#include "Transformation/Utilities/Transformations/TessaraTransformator.h"

#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"

namespace Veln::QEL::Transformation {

namespace {
constexpr const char* kSource = R"(.\CalibrationTransformatorTessaraImpl)";
constexpr const char* kFunction =
    "Veln::QEL::Transformation::CalibrationTransformatorTessara::SerializeDataToString";
constexpr int kNotTessaraLine = 121;
constexpr const char* kNotTessaraMessage = "not a Tessara transformator";
} // namespace

void AppendTessaraDataText(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                           const CVUKPtr<ICalibrationConstantsPhysical>& physical,
                           std::string& text) {
    // A Tessara text always carries Tessara physical constants: the reader restores whatever
    // follows the functional text as such, so other constants (a default linear object holds
    // Linear ones, which write nothing) would come back as a different raw axis.
    if (!CVUKDynPtr<ICalibrationConstantsPhysicalTessara>(physical))
        RaiseVukError(kSource, kNotTessaraLine, kFunction, kNotTessaraMessage);
    const CVUKDynPtr<ICalibrationSerializationConstants> functionalText(functional);
    const CVUKDynPtr<ICalibrationSerializationConstants> physicalText(physical);
    if (!functionalText || !physicalText)
        RaiseVukError(kSource, TransformatorErrors::kNoTextLine, kFunction,
                      TransformatorErrors::kNoTextMessage);
    // Built apart and appended whole, so that a failure leaves `text` as it was.
    std::string part = NewTextPart();
    part += kTessaraPrefix;
    part += ' ';
    functionalText->Serialize(part);
    physicalText->Serialize(part);
    AppendTextInt(part, functional->GetCalibMode());
    part += "  ";
    text += part;
}

} // namespace Veln::QEL::Transformation
