// CalibrationConstantsFunctionalFTMS04; see the header.
#include "Transformation/CalibrationConstantsFunctionalFTMS04Impl.h"

#include "Transformation/Utilities/Constants/FTMSConstantsText.h"
#include "Transformation/Utilities/Constants/FunctionalConstantsErrors.h"
#include "Transformation/Utilities/Constants/ToleranceEquality.h"
#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {

// A and B live only in the linear base, so the accessors flip the sign of A on every pass while
// the linear view sees the stored coefficients directly. The constructors store the mode and flag
// as given, whereas SetCalibMode checks the mode first. Deserialize goes through the same setters
// as other callers, so a mode found in text meets that same check.
CalibrationConstantsFunctionalFTMS04::CalibrationConstantsFunctionalFTMS04()
    : LinearFunctionalConstants(0.0, 1.0), Component(_Bool(true)) {}

CalibrationConstantsFunctionalFTMS04::CalibrationConstantsFunctionalFTMS04(
    const CalibrationConstantsFunctionalFTMS04& other)
    : LinearFunctionalConstants(other), Component(_Bool(true)),
      ignoreRawOffset_(other.ignoreRawOffset_), mode_(other.mode_) {}

// The base takes A negated, as SetA does: a = 3 is stored as c0 = -3, and GetA negates it again to
// return 3.
CalibrationConstantsFunctionalFTMS04::CalibrationConstantsFunctionalFTMS04(double a, double b,
                                                                           int mode,
                                                                           int ignoreRawOffset)
    : LinearFunctionalConstants(a * -1.0, b), Component(_Bool(true)),
      ignoreRawOffset_(ignoreRawOffset), mode_(mode) {}

void CalibrationConstantsFunctionalFTMS04::SetCalibMode(const int& mode) {
    RequireAcceptedMode(FunctionalConstantsErrors::kFTMS04SetCalibMode, mode);
    mode_ = mode;
}

_Bool CalibrationConstantsFunctionalFTMS04::IsEqual(
    CVUKPtr<ICalibrationConstantsFunctional> other) {
    CVUKDynPtr<ICalibrationConstantsFunctionalFTMS04> ftms(other);
    if (!ftms)
        return false;
    return NearlyEqual(GetA(), ftms->GetA()) && NearlyEqual(GetB(), ftms->GetB()) &&
           GetCalibMode() == ftms->GetCalibMode() &&
           GetIgnoreRawOffset() == ftms->GetIgnoreRawOffset();
}

void CalibrationConstantsFunctionalFTMS04::Serialize(std::string& text) {
    WriteFTMSFunctionalText(text, 0.0, GetA(), GetB(), false);
}

std::string CalibrationConstantsFunctionalFTMS04::Deserialize(std::string text) {
    const FTMSFunctionalText read = ReadFTMSFunctionalText(text);
    // A field that was not read leaves the current value alone. A and B are already stored when
    // the mode is checked, so an unaccepted mode raises with both replaced and the
    // ignore-raw-offset flag not yet applied.
    if (read.v1)
        SetA(*read.v1);
    if (read.v2)
        SetB(*read.v2);
    if (read.icrMode)
        SetCalibMode(*read.icrMode);
    if (read.ignoreRawOffset)
        SetIgnoreRawOffset(*read.ignoreRawOffset);
    return read.rest;
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationConstantsFunctionalFTMS04>();

} // namespace Veln::QEL::Transformation
