// CalibrationConstantsFunctionalFTMS1356; see the header.
#include "Transformation/CalibrationConstantsFunctionalFTMS1356Impl.h"

#include "Transformation/Utilities/Constants/FTMSConstantsText.h"
#include "Transformation/Utilities/Constants/FunctionalConstantsErrors.h"
#include "Transformation/Utilities/Constants/ToleranceEquality.h"
#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {

namespace Errors = FunctionalConstantsErrors;

namespace {
// Holds the three terms of a quadratic law plus a root flag that is state of its own. The value
// constructors check the mode and derive the flag from it here, but SetCalibMode leaves the flag
// alone, so two objects in the same mode can differ in it and IsEqual compares both. Constructors
// and text use the order q2, q0, q1, while the base takes q0, q1, q2. Deserialize applies what was
// read through the public setters.
bool TakesNearRoot(int mode) {
    return mode == 3 || mode == 6;
}
} // namespace

CalibrationConstantsFunctionalFTMS1356::CalibrationConstantsFunctionalFTMS1356()
    : QuadraticFunctionalConstants(0.0, 1.0, 0.0), Component(_Bool(true)) {
    rootFlag_ = false;
}

CalibrationConstantsFunctionalFTMS1356::CalibrationConstantsFunctionalFTMS1356(
    const CalibrationConstantsFunctionalFTMS1356& other)
    : QuadraticFunctionalConstants(other), Component(_Bool(true)),
      ignoreRawOffset_(other.ignoreRawOffset_), mode_(other.mode_) {}

// The arguments are reordered for the base: (2.0, 0.5, 3.0, 6) gives q2 = 2.0, q0 = 0.5 and q1 =
// 3.0, and mode 6 sets the root flag; mode 5 would clear it.
CalibrationConstantsFunctionalFTMS1356::CalibrationConstantsFunctionalFTMS1356(double q2, double q0,
                                                                               double q1, int mode)
    : QuadraticFunctionalConstants(q0, q1, q2), Component(_Bool(true)) {
    RequireAcceptedMode(Errors::kFTMS1356FourValueConstructor, mode);
    mode_ = mode;
    rootFlag_ = TakesNearRoot(mode);
}

CalibrationConstantsFunctionalFTMS1356::CalibrationConstantsFunctionalFTMS1356(double q2, double q0,
                                                                               double q1, int mode,
                                                                               int ignoreRawOffset)
    : QuadraticFunctionalConstants(q0, q1, q2), Component(_Bool(true)),
      ignoreRawOffset_(ignoreRawOffset) {
    // The mode is checked before it is stored, and an error leaves the constructor, so the caller
    // gets no object at all.
    RequireAcceptedMode(Errors::kFTMS1356FiveValueConstructor, mode);
    mode_ = mode;
    rootFlag_ = TakesNearRoot(mode);
}

void CalibrationConstantsFunctionalFTMS1356::SetCalibMode(const int& mode) {
    RequireAcceptedMode(Errors::kFTMS1356SetCalibMode, mode);
    mode_ = mode;
}

_Bool CalibrationConstantsFunctionalFTMS1356::IsEqual(
    CVUKPtr<ICalibrationConstantsFunctional> other) {
    CVUKDynPtr<ICalibrationConstantsFunctionalFTMS1356> ftms(other);
    if (!ftms)
        return false;
    return NearlyEqual(GetQ2(), ftms->GetQ2()) && NearlyEqual(GetQ0(), ftms->GetQ0()) &&
           NearlyEqual(GetQ1(), ftms->GetQ1()) &&
           GetIgnoreRawOffset() == ftms->GetIgnoreRawOffset() &&
           GetCalibMode() == ftms->GetCalibMode() &&
           static_cast<bool>(GetRootFlag()) == static_cast<bool>(ftms->GetRootFlag());
}

void CalibrationConstantsFunctionalFTMS1356::Serialize(std::string& text) {
    WriteFTMSFunctionalText(text, GetQ2(), GetQ0(), GetQ1(), GetRootFlag());
}

std::string CalibrationConstantsFunctionalFTMS1356::Deserialize(std::string text) {
    const FTMSFunctionalText read = ReadFTMSFunctionalText(text);
    if (read.v0)
        SetQ2(*read.v0);
    if (read.v1)
        SetQ0(*read.v1);
    if (read.v2)
        SetQ1(*read.v2);
    // Only the value 1 sets the flag: 0 or 2 clears it, and a missing field keeps the current one.
    if (read.flag)
        SetRootFlag(*read.flag == 1);
    // SetCalibMode does not touch the root flag, so the one just read stays, even where a
    // constructor would derive another from this mode. An unaccepted mode raises after the terms
    // and the root flag have been replaced.
    if (read.icrMode)
        SetCalibMode(*read.icrMode);
    if (read.ignoreRawOffset)
        SetIgnoreRawOffset(*read.ignoreRawOffset);
    return read.rest;
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationConstantsFunctionalFTMS1356>();

} // namespace Veln::QEL::Transformation
