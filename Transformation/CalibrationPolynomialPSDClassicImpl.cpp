// CalibrationPolynomialPSDClassic; see the header.
#include "Transformation/CalibrationPolynomialPSDClassicImpl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cmath>

#include "Transformation/CalibrationPolynomialSimpleImpl.h"

namespace Veln::QEL::Transformation {

// Derives effective coefficients from a stored list by rescaling each one with a power of a ratio,
// and keeps the result for later reads. The constructor with values fills that result, a stored
// change makes it stale, and GetCoefficients refreshes it on demand. IsEqual goes through
// GetCoefficients on both sides, while Serialize does not call it, so a caller who wants fresh
// values in the text after a change calls GetCoefficients first.
CalibrationPolynomialPSDClassic::CalibrationPolynomialPSDClassic(
    const CalibrationPolynomialPSDClassic& other)
    : IObject(other), IAdditionalParameter(other), ICalibrationPolynomial(other),
      ICalibrationPolynomialPSD(other), ICalibrationPolynomialPSDClassic(other),
      ICalibrationSerializationConstants(other), ICalibrationDeserializationConstants(other),
      Component(other), PSDPolynomialFields(other), psdCoefficients_(other.psdCoefficients_) {}

CalibrationPolynomialPSDClassic::CalibrationPolynomialPSDClassic(std::vector<double> coefficients,
                                                                 double psdValue0, double psdValue1,
                                                                 double parameter0,
                                                                 double parameter1,
                                                                 double parameter2)
    : Component(_Bool(false)),
      PSDPolynomialFields(psdValue0, psdValue1, parameter0, parameter1, parameter2),
      psdCoefficients_(std::move(coefficients)) {
    effective_ = ComputeEffective();
}

// With Parameter0 = 8, PSDValue0 = 2 and PSDValue1 = 2 the ratio is 4, and the coefficients 1, 1,
// 1, 1 become 8, 4, 2, 1.
std::vector<double> CalibrationPolynomialPSDClassic::ComputeEffective() const {
    // The ratio has to be positive and finite: a negative one makes std::pow return NaN for odd i,
    // where the exponent is not a whole number.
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
    return Effective([this] { return ComputeEffective(); });
}

void CalibrationPolynomialPSDClassic::SetParameter1(const double& value) {
    if (value < 0.0)
        return;
    Store(parameter1_, value);
}

// The check uses the stored Parameter1, so set Parameter1 first when moving the range: going from
// 10..20 to 1..5, a 5 set first is dropped because 10 >= 5.
void CalibrationPolynomialPSDClassic::SetParameter2(const double& value) {
    if (parameter1_ >= value)
        return;
    Store(parameter2_, value);
}

void CalibrationPolynomialPSDClassic::SetPSDCoefficients(const std::vector<double>& coefficients) {
    psdCoefficients_ = coefficients;
    // Without this, GetCoefficients would go on returning values derived from the old list.
    effectiveValid_ = false;
}

_Bool CalibrationPolynomialPSDClassic::IsEqual(CVUKPtr<ICalibrationPolynomial> other) {
    CVUKDynPtr<ICalibrationPolynomialPSD> psd(other);
    if (!psd)
        return _Bool(false);
    if (!SameValues(*psd))
        return _Bool(false);
    // The kind first, so that another kind's coefficients are never computed for nothing; then the
    // effective coefficients of both sides as they stand for the current values.
    CVUKDynPtr<ICalibrationPolynomialPSDClassic> classic(other);
    if (!classic)
        return _Bool(false);
    if (!CoefficientsEqual(GetCoefficients(), classic->GetCoefficients()))
        return _Bool(false);
    // Equal effective values do not prove equal input: with PSDValue1 = 0 and a finite ratio, any
    // finite coefficient turns into zero.
    return _Bool(CoefficientsEqual(psdCoefficients_, classic->GetPSDCoefficients()));
}

void CalibrationPolynomialPSDClassic::Serialize(std::string& text) {
    // The 0.0 and the two empty lists fill the places where the SPC/OCP polynomial passes its own
    // value and lists.
    AppendText(text, 0.0, psdCoefficients_, {}, {});
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationPolynomialPSDClassic>();

} // namespace Veln::QEL::Transformation
