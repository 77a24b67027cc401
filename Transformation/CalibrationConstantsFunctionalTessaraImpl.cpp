// CalibrationConstantsFunctionalTessara; see the header.
#include "Transformation/CalibrationConstantsFunctionalTessaraImpl.h"

#include "Transformation/Utilities/Constants/ConstantsText.h"
#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {

// Keeps the three coefficients of a quadratic calibration with a mode, compares them and converts
// the coefficients to and from text. The default coefficients 0, 1, 0 make mass equal to raw. The
// coefficients live in a virtual base, so a further derived class would have to initialise that
// base itself.
CalibrationConstantsFunctionalTessara::CalibrationConstantsFunctionalTessara()
    : QuadraticFunctionalConstants(0.0, 1.0, 0.0), Component(_Bool(true)) {}

CalibrationConstantsFunctionalTessara::CalibrationConstantsFunctionalTessara(
    const CalibrationConstantsFunctionalTessara& other)
    : QuadraticFunctionalConstants(other), Component(_Bool(true)), mode_(other.mode_) {}

CalibrationConstantsFunctionalTessara::CalibrationConstantsFunctionalTessara(double q0, double q1,
                                                                             double q2, int mode)
    : QuadraticFunctionalConstants(q0, q1, q2), Component(_Bool(true)), mode_(mode) {}

_Bool CalibrationConstantsFunctionalTessara::IsEqual(
    CVUKPtr<ICalibrationConstantsFunctional> other) {
    CVUKDynPtr<ICalibrationConstantsFunctionalTessara> tessara(other);
    if (!tessara)
        return false;
    // Exact comparison: a NaN coefficient makes the result false, even against the same object.
    return GetQ0() == tessara->GetQ0() && GetQ1() == tessara->GetQ1() &&
           GetQ2() == tessara->GetQ2() && GetCalibMode() == tessara->GetCalibMode();
}

void CalibrationConstantsFunctionalTessara::Serialize(std::string& text) {
    WriteConstant(text, q0_);
    WriteConstant(text, q1_);
    WriteConstant(text, q2_);
}

std::string CalibrationConstantsFunctionalTessara::Deserialize(std::string text) {
    CalibrationTextInput in(text);
    double value = 0.0;
    // A failed read keeps the current coefficient, so the text "5 7" replaces q0 and q1 and leaves
    // q2 alone.
    if (ReadTextReal(in, value))
        q0_ = value;
    if (ReadTextReal(in, value))
        q1_ = value;
    if (ReadTextReal(in, value))
        q2_ = value;
    return RestOfLine(in);
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationConstantsFunctionalTessara>();

} // namespace Veln::QEL::Transformation
