// CalibrationConstantsFunctionalLinear; see the header.
#include "Transformation/CalibrationConstantsFunctionalLinearImpl.h"

#include "Transformation/Utilities/Constants/ConstantsText.h"
#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {

// Holds the two coefficients of a straight line, compares them exactly and moves them to and from
// text. The coefficients sit in a virtual base, which each constructor here initialises directly,
// while the mode stays in this class. Serialize and Deserialize share one order, c0 before c1, and
// must change together; the mode keeps its old value when a text is read.
CalibrationConstantsFunctionalLinear::CalibrationConstantsFunctionalLinear()
    : LinearFunctionalConstants(0.0, 1.0), Component(_Bool(true)) {}

CalibrationConstantsFunctionalLinear::CalibrationConstantsFunctionalLinear(
    const CalibrationConstantsFunctionalLinear& other)
    : LinearFunctionalConstants(other), Component(_Bool(true)), mode_(other.mode_) {}

CalibrationConstantsFunctionalLinear::CalibrationConstantsFunctionalLinear(double c0, double c1,
                                                                           int mode)
    : LinearFunctionalConstants(c0, c1), Component(_Bool(false)), mode_(mode) {}

_Bool CalibrationConstantsFunctionalLinear::IsEqual(
    CVUKPtr<ICalibrationConstantsFunctional> other) {
    CVUKDynPtr<ICalibrationConstantsFunctionalLinear> linear(other);
    if (!linear)
        return false;
    // Exact comparison makes a NaN coefficient unequal even to itself. Reading through the
    // interface lets another implementation of it compare equal.
    return GetC0() == linear->GetC0() && GetC1() == linear->GetC1() &&
           GetCalibMode() == linear->GetCalibMode();
}

void CalibrationConstantsFunctionalLinear::Serialize(std::string& text) {
    WriteConstant(text, c0_);
    WriteConstant(text, c1_);
}

std::string CalibrationConstantsFunctionalLinear::Deserialize(std::string text) {
    CalibrationTextInput in(text);
    double value = 0.0;
    if (ReadTextReal(in, value))
        c0_ = value;
    if (ReadTextReal(in, value))
        c1_ = value;
    return RestOfLine(in);
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationConstantsFunctionalLinear>();

} // namespace Veln::QEL::Transformation
