// The parts shared by the FTMS transformators; see FTMSTransformator.h.
#include "Transformation/Utilities/Transformations/FTMSTransformator.h"

#include "Transformation/Utilities/Constants/ConstantsText.h"
#include "Transformation/Utilities/Serialization/BlobTypeIds.h"
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/SerializationErrors.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {

namespace {
// Holds the non-template side of the FTMS transformators as free functions over the general
// functional and physical constants pointers. A function that needs a more specific interface asks
// the pointer for it, and a missing required one ends in a framework error. The class template
// calls these functions for its mode and flag operations, its default constants and its text and
// blob output. No state is kept here; the constants stay with the calling object. The text writers
// check everything first, build their part separately and append it last.
constexpr const char* kSource = R"(.\CalibrationTransformatorFTMSImpl)";
// Relies on the joining of adjacent string literals, so name must itself be a literal.
#define QEL_FTMS_FUNCTION(name) "Veln::QEL::Transformation::CalibrationTransformatorFTMS::" name
// Passed as the error's line argument in place of the real source line, so edits to this file do
// not shift the reported numbers.
constexpr int kNoFTMSConstantsLine = 110;
constexpr int kNoTextLine = 120;
constexpr int kModeNotAcceptedLine = 130;
constexpr const char* kNoFTMSConstantsMessage =
    "invalid calibration constants: the transformator holds no FTMS constants";
constexpr const char* kNoTextMessage =
    "invalid calibration constants: the constants offer no text serialization";
constexpr const char* kSpaceChargeTextMessage =
    "invalid calibration constants: space-charge constants have no text form";
constexpr const char* kModeNotAcceptedMessage = "invalid calibration constants: icr mode invalid";

// The result is never empty, because a failed query raises before the return; callers therefore
// dereference it directly. The function argument is the operation name that the error reports.
CVUKDynPtr<ICalibrationConstantsFunctionalFTMS>
RequireFTMS(const CVUKPtr<ICalibrationConstantsFunctional>& functional, const char* function) {
    CVUKDynPtr<ICalibrationConstantsFunctionalFTMS> ftms(functional);
    if (!ftms)
        RaiseVukError(kSource, kNoFTMSConstantsLine, function, kNoFTMSConstantsMessage);
    return ftms;
}

// The text of calibrations that read back: FTMS constants without space charge.
void RequireTextForm(const CVUKPtr<ICalibrationConstantsFunctional>& functional) {
    // Constants without the FTMS interface raise their own error inside RequireFTMS, before the
    // space-charge question is asked.
    if (RequireFTMS(functional, QEL_FTMS_FUNCTION("SerializeDataToString"))->IsSCC())
        RaiseVukError(kSource, kNoTextLine, QEL_FTMS_FUNCTION("SerializeDataToString"),
                      kSpaceChargeTextMessage);
}

[[noreturn]] void RaiseNoText() {
    RaiseVukError(kSource, kNoTextLine, QEL_FTMS_FUNCTION("SerializeDataToString"), kNoTextMessage);
}
} // namespace

int FTMSSerializationType(const CVUKPtr<ICalibrationConstantsFunctional>& functional) {
    // There is no fallback code: constants that are not FTMS raise an error.
    return RequireFTMS(functional, QEL_FTMS_FUNCTION("GetSerializationType"))->IsSCC()
               ? BlobTypeId::kFTMSSpaceCharge
               : BlobTypeId::kFTMS;
}

int FTMSIgnoreRawOffset(const CVUKPtr<ICalibrationConstantsFunctional>& functional) {
    return RequireFTMS(functional, QEL_FTMS_FUNCTION("GetIgnoreRawOffset"))->GetIgnoreRawOffset();
}

// Changes the functional constants only. The caller must then reapply the constants setting, as
// the template's SetIgnoreRawOffset does, or the physical constants keep the old flag.
void SetFTMSIgnoreRawOffset(const CVUKPtr<ICalibrationConstantsFunctional>& functional, int value) {
    RequireFTMS(functional, QEL_FTMS_FUNCTION("SetIgnoreRawOffset"))->SetIgnoreRawOffset(value);
}

void RequireStorableFTMS(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                         const CVUKPtr<ICalibrationConstantsPhysical>& physical) {
    const CVUKDynPtr<ICalibrationConstantsFunctionalFTMS2> ftms2(functional);
    const CVUKDynPtr<ICalibrationConstantsPhysicalFTMS> axis(physical);
    // Only the pairing of FTMS2 with FTMS physical constants is judged. Counts of 3 and 3 pass, 3
    // and 4 raise, and any other pairing passes unchecked.
    if (!ftms2 || !axis || ftms2->GetN() == axis->GetPointCount())
        return;
    // Source, line and function come from the shared error entry; only the two counts are added to
    // its message.
    const SerializationError& e = SerializationErrors::kFTMS2PointCountsDiffer;
    RaiseVukError(e.source, e.line, e.function,
                  std::string(e.message) + ": functional point count " +
                      std::to_string(ftms2->GetN()) + ", physical point count " +
                      std::to_string(axis->GetPointCount()));
}

// The operation arrives at run time, so the name is joined as a std::string and not by the macro.
void RaiseFTMSModeNotAccepted(const char* operation) {
    RaiseVukError(kSource, kModeNotAcceptedLine,
                  std::string("Veln::QEL::Transformation::CalibrationTransformatorFTMS::") +
                      operation,
                  kModeNotAcceptedMessage);
}

int FTMSPhysicalMode(const CVUKPtr<ICalibrationConstantsPhysical>& physical) {
    CVUKDynPtr<ICalibrationConstantsPhysicalFTMS> ftms(physical);
    // The -1 differs from mode 2, so AssimilateIndexOffset then treats raw as not being the index.
    return ftms ? ftms->GetIcrMode() : -1;
}

CVUKPtr<ICalibrationConstantsPhysical> CreateDefaultFTMSPhysical() {
    return CVUKPtr<ICalibrationConstantsPhysical>(CreateCalibrationConstantsPhysicalFTMS());
}

CVUKPtr<ICalibrationConstantsFunctional> CreateDefaultFTMS1356Functional() {
    return CVUKPtr<ICalibrationConstantsFunctional>(CreateCalibrationConstantsFunctionalFTMS1356());
}

void AppendFTMSDataText(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                        const CVUKPtr<ICalibrationConstantsPhysical>& physical, std::string& text) {
    // Runs before the interface queries so that space-charge constants get their specific message,
    // not the general one about missing text.
    RequireTextForm(functional);
    const CVUKDynPtr<ICalibrationSerializationConstants> functionalText(functional);
    const CVUKDynPtr<ICalibrationSerializationConstants> physicalText(physical);
    if (!functionalText || !physicalText)
        RaiseNoText();
    // The functional text comes first: the reader finds the ICR mode as the sixth value.
    std::string part = NewTextPart();
    part += kFTMSPrefix;
    part += ' ';
    functionalText->Serialize(part);
    physicalText->Serialize(part);
    part += ' ';
    // Reached only when both Serialize calls have returned, so an exception from either leaves
    // text unchanged.
    text += part;
}

void AppendFTMSQuadraticDataText(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                                 const CVUKPtr<ICalibrationConstantsPhysical>& physical,
                                 std::string& text) {
    RequireTextForm(functional);
    const CVUKDynPtr<ICalibrationConstantsFunctionalFTMS1356> quadratic(functional);
    const CVUKDynPtr<ICalibrationConstantsFunctionalFTMS> ftms(functional);
    const CVUKDynPtr<ICalibrationConstantsPhysicalFTMS> axis(physical);
    // RequireTextForm has already proved the FTMS interface, so what can still fail here is the
    // FTMS1356 interface or the physical constants.
    if (!quadratic || !ftms || !axis)
        RaiseNoText();
    // Built apart and appended whole, so that a failure leaves `text` as it was.
    std::string out = NewTextPart();
    out += kFTMSPrefix;
    out += ' ';
    // The coefficients go out as Q2, Q0, Q1, not in ascending order; anything that parses this
    // text depends on these positions.
    WriteConstant(out, quadratic->GetQ2());
    WriteConstant(out, quadratic->GetQ0());
    WriteConstant(out, quadratic->GetQ1());
    WriteConstant(out, quadratic->GetRootFlag() ? 1 : 0);
    WriteConstant(out, axis->GetPointCount());
    // Sixth value after the prefix, following three coefficients, the root flag and the point
    // count, which is the same place the mode has in the linear text.
    WriteConstant(out, ftms->GetCalibMode());
    WriteConstant(out, ftms->GetIgnoreRawOffset());
    WriteConstant(out, axis->GetRawOffset());
    WriteConstant(out, axis->GetRawSpan());
    out += ' ';
    text += out;
}

#undef QEL_FTMS_FUNCTION

} // namespace Veln::QEL::Transformation
