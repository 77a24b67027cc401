// CalibrationPolynomialSimple: the plain calibration polynomial, a data carrier of coefficients
// c0 ... cn-1 (c_i belongs to the i-th power of the argument) and three doubles. As the VANE
// polynomials and layers use them, Parameter0 is the reference value the coefficients hold for and
// Parameter1, Parameter2 the lower and upper end of the argument range; the class itself evaluates
// nothing and checks nothing.
//
// Equality takes any ICalibrationPolynomialSimple on the other side (the VANE polynomials
// included) and reads it through its own getters, so it is one-directional by design: a VANE
// polynomial with matching values equals a Simple polynomial here, not necessarily the other way.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Constants/PolynomialFields.h"
#include "interfaces/QEL/ClassIdentities.h"
#include "interfaces/QEL/ICalibrationPolynomialSimple.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationPolynomialSimple : public Component<CalibrationPolynomialSimple>,
                                    public PolynomialFields<ICalibrationPolynomialSimple>,
                                    public virtual ICalibrationSerializationConstants {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationPolynomialSimple", kCalibrationPolynomialSimpleGuid,
        ClassIdentities::kCalibrationPolynomialSimple.alternateGuid};
    /// Create with arguments: coefficients, Parameter0, Parameter1, Parameter2.
    using CreationForms =
        ConstructorForms<ConstructorForm<std::vector<double>, double, double, double>>;

    CalibrationPolynomialSimple() : Component(_Bool(true)) {}
    CalibrationPolynomialSimple(const CalibrationPolynomialSimple& other);
    CalibrationPolynomialSimple(std::vector<double> coefficients, double parameter0,
                                double parameter1, double parameter2);

    // ICalibrationPolynomial. Parameter0 is the reference value of the coefficients, Parameter1
    // and Parameter2 the lower and upper end of the argument range.
    /// Parameters 1, 2, 0 with the relative tolerance, then the coefficients exactly.
    _Bool IsEqual(CVUKPtr<ICalibrationPolynomial> other) override;

    /// Appends the simple-polynomial text "V1.0CCalibPolynomial <vector> p0 p1 p2 ".
    void Serialize(std::string& text) override;
};

/// Equality of a Simple polynomial's values (parameters 1, 2, 0 by relative tolerance, then the
/// coefficient lists exactly) with another polynomial read as ICalibrationPolynomialSimple; false
/// for an empty pointer or another kind. Shared by every class that compares as a Simple
/// polynomial.
bool SimplePolynomialValuesEqual(double parameter0, double parameter1, double parameter2,
                                 const std::vector<double>& coefficients,
                                 const CVUKPtr<ICalibrationPolynomial>& other);

/// Exact element-by-element equality of two coefficient lists (a NaN never equals).
bool CoefficientsEqual(const std::vector<double>& a, const std::vector<double>& b);

} // namespace Veln::QEL::Transformation
