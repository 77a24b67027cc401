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

#include "interfaces/QEL/ICalibrationPolynomialSimple.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationPolynomialSimple : public Component<CalibrationPolynomialSimple>,
                                    public virtual ICalibrationPolynomialSimple,
                                    public virtual ICalibrationSerializationConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationPolynomialSimple",
                                             kCalibrationPolynomialSimpleGuid,
                                             GuidFromText("86d511e0-0c4c-45e9-9729-f7d92e7341c8")};
    /// Create with arguments: coefficients, Parameter0, Parameter1, Parameter2.
    using CreationForms =
        ConstructorForms<ConstructorForm<std::vector<double>, double, double, double>>;

    CalibrationPolynomialSimple() : Component(_Bool(true)) {}
    CalibrationPolynomialSimple(const CalibrationPolynomialSimple& other);
    CalibrationPolynomialSimple(std::vector<double> coefficients, double parameter0,
                                double parameter1, double parameter2);

    // ICalibrationPolynomial.
    double GetParameter0() override { return parameter0_; }
    void SetParameter0(const double& value) override { parameter0_ = value; }
    double GetParameter1() override { return parameter1_; }
    void SetParameter1(const double& value) override { parameter1_ = value; }
    double GetParameter2() override { return parameter2_; }
    void SetParameter2(const double& value) override { parameter2_ = value; }
    /// Parameters 1, 2, 0 with the relative tolerance, then the coefficients exactly.
    _Bool IsEqual(CVUKPtr<ICalibrationPolynomial> other) override;
    std::vector<double> GetCoefficients() override { return coefficients_; }

    // ICalibrationPolynomialSimple.
    void SetCoefficients(const std::vector<double>& coefficients) override {
        coefficients_ = coefficients;
    }

    /// Appends the simple-polynomial text "V1.0CCalibPolynomial <vector> p0 p1 p2 ".
    void Serialize(std::string& text) override;

private:
    double parameter0_ = 0.0; ///< reference value of the coefficients
    double parameter1_ = 0.0; ///< lower end of the argument range
    double parameter2_ = 0.0; ///< upper end of the argument range
    std::vector<double> coefficients_;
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
