// CalibrationPolynomialPSDClassic; see the header.
#include "Transformation/CalibrationPolynomialPSDClassicImpl.h"

#include <cmath>
#include <sstream>

#include "Transformation/CalibrationPolynomialSimpleImpl.h"
#include "Transformation/Utilities/Constants/PSDPolynomialText.h"
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"

namespace Veln::QEL::Transformation {

CalibrationPolynomialPSDClassic::CalibrationPolynomialPSDClassic(
    const CalibrationPolynomialPSDClassic& other)
    : IObject(other), IAdditionalParameter(other), ICalibrationPolynomial(other),
      ICalibrationPolynomialPSD(other), ICalibrationPolynomialPSDClassic(other),
      ICalibrationSerializationConstants(other), ICalibrationDeserializationConstants(other),
      Component(other), psdCoefficients_(other.psdCoefficients_), psdValue0_(other.psdValue0_),
      psdValue1_(other.psdValue1_), parameter0_(other.parameter0_), parameter1_(other.parameter1_),
      parameter2_(other.parameter2_), effectiveValid_(other.effectiveValid_),
      effective_(other.effective_) {}

CalibrationPolynomialPSDClassic::CalibrationPolynomialPSDClassic(std::vector<double> coefficients,
                                                                 double psdValue0, double psdValue1,
                                                                 double parameter0,
                                                                 double parameter1,
                                                                 double parameter2)
    : Component(_Bool(false)), psdCoefficients_(std::move(coefficients)), psdValue0_(psdValue0),
      psdValue1_(psdValue1), parameter0_(parameter0), parameter1_(parameter1),
      parameter2_(parameter2) {
    effective_ = ComputeEffective();
}

std::vector<double> CalibrationPolynomialPSDClassic::ComputeEffective() const {
    const double ratio = parameter0_ / psdValue0_;
    std::vector<double> effective;
    effective.reserve(psdCoefficients_.size());
    for (std::size_t i = 0; i < psdCoefficients_.size(); ++i)
        effective.push_back(std::pow(ratio, 1.0 - 0.5 * static_cast<double>(i)) *
                            (psdCoefficients_[i] * psdValue1_));
    return effective;
}

std::vector<double> CalibrationPolynomialPSDClassic::GetCoefficients() {
    // Recomputed whenever a value changed, an emptied coefficient list included: a list that no
    // longer exists must not leave its old coefficients behind.
    if (!effectiveValid_) {
        effective_ = ComputeEffective();
        effectiveValid_ = true;
    }
    return effective_;
}

void CalibrationPolynomialPSDClassic::SetParameter0(const double& value) {
    parameter0_ = value;
    effectiveValid_ = false;
}

void CalibrationPolynomialPSDClassic::SetParameter1(const double& value) {
    if (value < 0.0)
        return;
    parameter1_ = value;
    effectiveValid_ = false;
}

void CalibrationPolynomialPSDClassic::SetParameter2(const double& value) {
    if (parameter1_ >= value)
        return;
    parameter2_ = value;
    effectiveValid_ = false;
}

void CalibrationPolynomialPSDClassic::SetPSDValue0(const double& value) {
    psdValue0_ = value;
    effectiveValid_ = false;
}

void CalibrationPolynomialPSDClassic::SetPSDValue1(const double& value) {
    psdValue1_ = value;
    effectiveValid_ = false;
}

void CalibrationPolynomialPSDClassic::SetPSDCoefficients(const std::vector<double>& coefficients) {
    psdCoefficients_ = coefficients;
    effectiveValid_ = false;
}

_Bool CalibrationPolynomialPSDClassic::IsEqual(CVUKPtr<ICalibrationPolynomial> other) {
    CVUKDynPtr<ICalibrationPolynomialPSD> psd(other);
    if (!psd)
        return _Bool(false);
    if (!(parameter0_ == psd->GetParameter0() && parameter1_ == psd->GetParameter1() &&
          parameter2_ == psd->GetParameter2() && psdValue0_ == psd->GetPSDValue0() &&
          psdValue1_ == psd->GetPSDValue1()))
        return _Bool(false);
    // The kind first, so that another kind's coefficients are never computed for nothing; then the
    // effective coefficients of both sides as they stand for the current values.
    CVUKDynPtr<ICalibrationPolynomialPSDClassic> classic(other);
    if (!classic)
        return _Bool(false);
    if (!CoefficientsEqual(GetCoefficients(), classic->GetCoefficients()))
        return _Bool(false);
    return _Bool(CoefficientsEqual(psdCoefficients_, classic->GetPSDCoefficients()));
}

void CalibrationPolynomialPSDClassic::Serialize(std::string& text) {
    std::ostringstream out = MakeCalibrationTextOutput();
    PSDPolynomialTextFields fields;
    fields.psdValue0 = psdValue0_;
    fields.psdValue1 = psdValue1_;
    fields.parameter0 = parameter0_;
    fields.parameter1 = parameter1_;
    fields.parameter2 = parameter2_;
    fields.effective = effective_;
    fields.psd = psdCoefficients_;
    WritePSDPolynomialText(out, fields);
    text += out.str();
}

} // namespace Veln::QEL::Transformation
