// CalibrationTransformatorLinear: the serialization operations; see the header.
#include "Transformation/CalibrationTransformatorLinearImpl.h"

#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {

namespace {
// A raw string, so the backslash stays a literal character.
constexpr const char* kSource = R"(.\CalibrationTransformatorLinearImpl)";
constexpr const char* kFunction =
    "Veln::QEL::Transformation::CalibrationTransformatorLinear::SerializeDataToString";
} // namespace

void CalibrationTransformatorLinear::SerializeDataToBlob(std::vector<unsigned char>& blob) {
    SerializeLinearToBlob(CVUKPtr<ICalibrationTransformator>(this), blob);
}

void CalibrationTransformatorLinear::SerializeDataToString(std::string& text) {
    const CVUKDynPtr<ICalibrationSerializationConstants> functionalText(HeldFunctional());
    // Constants that do not offer the serialization interface leave this pointer empty; the error
    // is raised before `text` is touched.
    if (!functionalText)
        RaiseVukError(kSource, TransformatorErrors::kNoTextLine, kFunction,
                      TransformatorErrors::kNoTextMessage);
    // Built apart and appended whole at the end, so that an error thrown by Serialize leaves
    // `text` as it was.
    std::string part = NewTextPart();
    part += kPrefix;
    part += ' ';
    // No blank is added after this call, so the constants' text must end with its own separator,
    // or the last coefficient would run into "-1".
    functionalText->Serialize(part);
    // The mode is not stored: every Linear text carries -1.
    part += "-1  ";
    text += part;
}

// Explicit instantiation: emits the function in this translation unit, though nothing here calls
// it.
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorLinear>();

} // namespace Veln::QEL::Transformation
