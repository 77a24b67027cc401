// CalibrationPolynomialVANE1; see the header.
#include "Transformation/CalibrationPolynomialVANE1Impl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cmath>

#include "Transformation/CalibrationPolynomialSimpleImpl.h"
#include "Transformation/Utilities/Constants/ToleranceEquality.h"

namespace Veln::QEL::Transformation {

// The copy keeps the effective coefficients: a copied polynomial describes the same function.
CalibrationPolynomialVANE1::CalibrationPolynomialVANE1(const CalibrationPolynomialVANE1& other)
    : IObject(other), IAdditionalParameter(other), ICalibrationPolynomial(other),
      ICalibrationPolynomialSimple(other), ICalibrationPolynomialVANE(other),
      ICalibrationPolynomialVANE1(other), ICalibrationSerializationConstants(other),
      ICalibrationDeserializationConstants(other), Component(other), VANEPolynomialFields(other),
      stored_(other.stored_), value0_(other.value0_), value1_(other.value1_),
      value2_(other.value2_), parameter0_(other.parameter0_), effective_(other.effective_) {}

// Rebuilds effective_ from stored_, scaling term i by (p / q)^(1 - i/4). With p = 16 and q = 1 the
// factors are 16, 8, 4, 2, 1 for i = 0 to 4, so the fourth-power term stays as stored.
void CalibrationPolynomialVANE1::ComputePolynomialCoefficients() {
    const double p = parameter0_;
    const double q = value0_;
    // The negated comparisons also turn away NaN. On this return effective_ keeps whatever was
    // last computed, set or copied, which is also the outcome on a new object, where p and q are
    // both 0.
    if (!(p > 1e-12) || !(q > 1e-12))
        return;
    // Two square roots give the fourth root of q / p, the ratio between the factors of
    // neighbouring powers.
    const double step = std::sqrt(std::sqrt(std::fabs(q / p)));
    double factor = std::fabs(p / q);
    // Replaces the old list entirely, including one given through SetCoefficients, and takes over
    // the length of stored_.
    effective_.assign(stored_.size(), 0.0);
    for (std::size_t i = 0; i < stored_.size(); ++i) {
        effective_[i] = factor * stored_[i];
        factor = factor * step;
    }
}

// Value1 and Value2 are read through both pairs of getters, so the other object must agree in
// each. A NaN among the stored coefficients makes the result false even against the same object.
_Bool CalibrationPolynomialVANE1::IsEqual(CVUKPtr<ICalibrationPolynomial> other) {
    CVUKDynPtr<ICalibrationPolynomialVANE1> vane(other);
    if (!vane)
        return _Bool(false);
    return _Bool(
        CoefficientsEqual(stored_, vane->GetPolynomialCoefficients()) &&
        NearlyEqual(value0_, vane->GetValue0()) && NearlyEqual(offset_, vane->GetOffset()) &&
        NearlyEqual(value_, vane->GetValue()) && firstIndex_ == vane->GetFirstIndex() &&
        lastIndex_ == vane->GetLastIndex() && NearlyEqual(value1_, vane->GetValue1()) &&
        NearlyEqual(value2_, vane->GetValue2()) &&
        extendRange_ == static_cast<bool>(vane->GetExtendRange()) &&
        NearlyEqual(parameter0_, vane->GetParameter0()) &&
        NearlyEqual(value1_, vane->GetParameter1()) && NearlyEqual(value2_, vane->GetParameter2()));
}

// Explicit instantiation: emits the registration function for this class in this translation unit,
// although nothing here calls it.
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationPolynomialVANE1>();

} // namespace Veln::QEL::Transformation
