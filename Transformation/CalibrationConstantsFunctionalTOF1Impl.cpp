// CalibrationConstantsFunctionalTOF1; see the header.
#include "Transformation/CalibrationConstantsFunctionalTOF1Impl.h"

#include "Transformation/Utilities/Constants/ConstantsText.h"
#include "Transformation/Utilities/Constants/TOFUtilitiesAccess.h"
#include "Transformation/Utilities/Constants/ToleranceEquality.h"
#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {

// Stores D0, D1, D2 and a mode, and offers the same law as c0, c1, c2. Only c1 differs from its
// stored form, so its getter and setter convert at each call, while equality and text use D1 as
// stored. The default D1 is the converted 1.0, so a new object stands for c1 = 1.
CalibrationConstantsFunctionalTOF1::CalibrationConstantsFunctionalTOF1()
    : Component(_Bool(true)), d1_(ToTOF1Constant(1.0)) {}

CalibrationConstantsFunctionalTOF1::CalibrationConstantsFunctionalTOF1(
    const CalibrationConstantsFunctionalTOF1& other)
    : Component(_Bool(true)), d0_(other.d0_), d1_(other.d1_), d2_(other.d2_), mode_(other.mode_) {}

CalibrationConstantsFunctionalTOF1::CalibrationConstantsFunctionalTOF1(double d0, double d1,
                                                                       double d2, int mode)
    : Component(_Bool(true)), d0_(d0), d1_(d1), d2_(d2), mode_(mode) {}

// Nothing is cached, so a SetD1 shows here at once. GetCoefficient1Squared works from D1 by itself
// (D1 = 2e6 gives 0.25), so a change of convention must reach both.
double CalibrationConstantsFunctionalTOF1::GetCoefficient1() {
    return FromTOF1Constant(d1_);
}

void CalibrationConstantsFunctionalTOF1::SetCoefficient1(const double& value) {
    SetD1(ToTOF1Constant(value));
}

_Bool CalibrationConstantsFunctionalTOF1::IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) {
    CVUKDynPtr<ICalibrationConstantsFunctionalTOF1> tof1(other);
    if (!tof1)
        return false;
    return NearlyEqual(GetD0(), tof1->GetD0()) && NearlyEqual(GetD1(), tof1->GetD1()) &&
           NearlyEqual(GetD2(), tof1->GetD2()) && GetCalibMode() == tof1->GetCalibMode();
}

void CalibrationConstantsFunctionalTOF1::Serialize(std::string& text) {
    WriteConstant(text, GetD0());
    WriteConstant(text, GetD1());
    WriteConstant(text, GetD2());
    WriteConstant(text, mode_);
}

std::string CalibrationConstantsFunctionalTOF1::Deserialize(std::string text) {
    CalibrationTextInput in(text);
    double value = 0.0;
    // Each value is stored as soon as it is read: a text that ends after D0 changes D0 and leaves
    // D1, D2 and the mode as they were.
    if (ReadTextReal(in, value))
        SetD0(value);
    if (ReadTextReal(in, value))
        SetD1(value);
    if (ReadTextReal(in, value))
        SetD2(value);
    int mode = 0;
    if (ReadTruncatedMode(in, mode))
        mode_ = mode;
    return RestOfLine(in);
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationConstantsFunctionalTOF1>();

} // namespace Veln::QEL::Transformation
