// CalibrationPolynomialVANE2: the additional parameter of the VANE2 layer. It keeps a collection
// of Simple polynomials, each calibrated for its own reference value (Parameter0), three further
// Simple polynomials and the target value Value0. ComputePolynomialCoefficients derives, for the
// target V:
//  - Polynomial1 from the collection item nearest to V (square-root rescaling, see
//    VANEPolynomialRescaling.h), its constant term replaced by A = sum_i a_i sqrt(V)^i of the
//    coefficient list a (unless IntValue0 is 3), and, when IntValue0 is 0, blended with the
//    neighbouring item on V's side: c := (1 - t) c + t c' with t = (V - P) / (P' - P);
//  - Polynomial2 from Polynomial0 (linear rescaling).
// The three general parameters and the coefficients are plain stored fields (PolynomialFields);
// the common VANE fields carry the index bounds, the range-extension flag, the raw offset and a
// stored value; the collection, Value0 and Polynomial0 are the item fields VANE3 has too.
//
// The collection and the sub-polynomials are shared objects: the getters hand them out, the
// setters hold what they are given, the computation changes Polynomial1 and Polynomial2 in place;
// only a copy (Clone) copies them. An empty collection pointer counts as no items.
#pragma once

#include <vector>

#include "Transformation/Utilities/Constants/PolynomialFields.h"
#include "Transformation/Utilities/Constants/VANEItemFields.h"
#include "Transformation/Utilities/Constants/VANEPolynomialFields.h"
#include "interfaces/QEL/ICalibrationPolynomialVANE.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationPolynomialVANE2 : public Component<CalibrationPolynomialVANE2>,
                                   public VANEPolynomialFields<ICalibrationPolynomialVANE2>,
                                   public PolynomialFields<ICalibrationPolynomialVANE2>,
                                   public VANEItemFields<ICalibrationPolynomialVANE2> {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationPolynomialVANE2",
                                             GetCalibrationPolynomialVANE2Guid()};
    using CreationForms = DefaultCreationOnly;

    /// An empty collection and three default Simple polynomials.
    CalibrationPolynomialVANE2();
    /// Deep copies of the collection and the sub-polynomials; the other fields as they stand.
    CalibrationPolynomialVANE2(const CalibrationPolynomialVANE2& other);

    // ICalibrationPolynomial.
    /// Another VANE2 polynomial with equal fields, sub-polynomials and collection items.
    _Bool IsEqual(CVUKPtr<ICalibrationPolynomial> other) override;

    // ICalibrationPolynomialVANE.
    /// Raises a framework error for a foreign collection item or a missing sub-polynomial.
    void ComputePolynomialCoefficients() override;

    // ICalibrationPolynomialVANE2 (Polynomial0 is the source of Polynomial2).
    int GetIntValue0() override { return intValue0_; }
    void SetIntValue0(const int& value) override { intValue0_ = value; }
    CVUKPtr<ICalibrationPolynomialSimple> GetPolynomial1() override { return polynomial1_; }
    void SetPolynomial1(CVUKPtr<ICalibrationPolynomialSimple> p) override { polynomial1_ = p; }
    CVUKPtr<ICalibrationPolynomialSimple> GetPolynomial2() override { return polynomial2_; }
    void SetPolynomial2(CVUKPtr<ICalibrationPolynomialSimple> p) override { polynomial2_ = p; }
    std::vector<double> GetPolynomialCoefficients() override { return constantTerm_; }
    void SetPolynomialCoefficients(const std::vector<double>& coefficients) override {
        constantTerm_ = coefficients;
    }

private:
    int intValue0_ = 0;                                 ///< 0: blend; 3: keep the constant term
    CVUKPtr<ICalibrationPolynomialSimple> polynomial1_; ///< derived from the nearest item
    CVUKPtr<ICalibrationPolynomialSimple> polynomial2_; ///< derived from Polynomial0
    std::vector<double> constantTerm_; ///< a: Polynomial1's constant term as a polynomial in sqrt V
};

} // namespace Veln::QEL::Transformation
