// CalibrationConstantsFunctionalFTMS2; see the header.
#include "Transformation/CalibrationConstantsFunctionalFTMS2Impl.h"

#include "Transformation/Utilities/Constants/FTMSConstantsText.h"
#include "Transformation/Utilities/Constants/FunctionalConstantsErrors.h"
#include "Transformation/Utilities/Constants/ToleranceEquality.h"
#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {

// Keeps A, B and N as entered and derives the linear coefficients from them, so a setter has to
// refresh each coefficient its value enters: SetA c0, SetB c1, SetN both. With A = 2, B = 4 and N
// = 8 this gives c0 = -16 and c1 = 2; SetN(16) then gives -32 and 4. Serialize writes A and B
// without N, which Deserialize takes from the point count when one is read.
CalibrationConstantsFunctionalFTMS2::CalibrationConstantsFunctionalFTMS2()
    : LinearFunctionalConstants(0.0, 1.0), Component(_Bool(true)) {}

CalibrationConstantsFunctionalFTMS2::CalibrationConstantsFunctionalFTMS2(
    const CalibrationConstantsFunctionalFTMS2& other)
    : LinearFunctionalConstants(other), Component(_Bool(true)), a_(other.a_), b_(other.b_),
      n_(other.n_), ignoreRawOffset_(other.ignoreRawOffset_), mode_(other.mode_) {}

// n_ must be set before the body runs, because SetA and SetB multiply and divide with it; they
// replace the 0.0 and 1.0 given to the base.
CalibrationConstantsFunctionalFTMS2::CalibrationConstantsFunctionalFTMS2(double a, double b, int n)
    : LinearFunctionalConstants(0.0, 1.0), Component(_Bool(true)), b_(b), n_(n) {
    SetA(a);
    SetB(b);
}

void CalibrationConstantsFunctionalFTMS2::SetA(const double& value) {
    a_ = value;
    c0_ = static_cast<double>(n_) * (value * -1.0);
}

void CalibrationConstantsFunctionalFTMS2::SetB(const double& value) {
    b_ = value;
    c1_ = static_cast<double>(n_) / value;
}

void CalibrationConstantsFunctionalFTMS2::SetN(const int& value) {
    n_ = value;
    // Both are rebuilt from a_ and b_ instead of scaling the old coefficients, so values written
    // through the linear view do not carry over.
    c0_ = (a_ * -1.0) * static_cast<double>(value);
    c1_ = static_cast<double>(value) / b_;
}

void CalibrationConstantsFunctionalFTMS2::SetCalibMode(const int& mode) {
    RequireAcceptedMode(FunctionalConstantsErrors::kFTMS2SetCalibMode, mode);
    mode_ = mode;
}

_Bool CalibrationConstantsFunctionalFTMS2::IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) {
    CVUKDynPtr<ICalibrationConstantsFunctionalFTMS2> ftms(other);
    if (!ftms)
        return false;
    return NearlyEqual(GetA(), ftms->GetA()) && NearlyEqual(GetB(), ftms->GetB()) &&
           GetN() == ftms->GetN() && GetIgnoreRawOffset() == ftms->GetIgnoreRawOffset();
}

void CalibrationConstantsFunctionalFTMS2::Serialize(std::string& text) {
    WriteFTMSFunctionalText(text, GetA(), GetB(), 0.0, false);
}

std::string CalibrationConstantsFunctionalFTMS2::Deserialize(std::string text) {
    const FTMSFunctionalText read = ReadFTMSFunctionalText(text);
    if (read.v0)
        SetA(*read.v0);
    if (read.v1)
        SetB(*read.v1);
    // SetA and SetB above used the N held before this call; SetN recomputes both coefficients with
    // the new one. Without a point count the old N stays in effect.
    if (read.pointCount)
        SetN(*read.pointCount);
    if (read.ignoreRawOffset)
        SetIgnoreRawOffset(*read.ignoreRawOffset);
    // A mode other than 2 raises here with the other fields already applied.
    if (read.icrMode)
        SetCalibMode(*read.icrMode);
    return read.rest;
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationConstantsFunctionalFTMS2>();

} // namespace Veln::QEL::Transformation
