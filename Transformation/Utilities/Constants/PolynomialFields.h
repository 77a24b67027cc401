// PolynomialFields<Interface>: the three general parameters and the coefficient list that the
// calibration polynomials (Simple, HPC, VANE2, VANE3) store as plain fields, and their accessors
// (the slots of ICalibrationPolynomial, and SetCoefficients of the interface that declares it).
// Getters return copies, setters store what they are given; what the values mean is each class's
// own (see its header). A class that converts or checks a new coefficient list overrides
// SetCoefficients.
#pragma once

#include <utility>
#include <vector>

#include "interfaces/QEL/ICalibrationPolynomial.h"

namespace Veln::QEL::Transformation {

template <class Interface> class PolynomialFields : public virtual Interface {
public:
    double GetParameter0() override { return parameter0_; }
    void SetParameter0(const double& value) override { parameter0_ = value; }
    double GetParameter1() override { return parameter1_; }
    void SetParameter1(const double& value) override { parameter1_ = value; }
    double GetParameter2() override { return parameter2_; }
    void SetParameter2(const double& value) override { parameter2_ = value; }
    std::vector<double> GetCoefficients() override { return coefficients_; }
    void SetCoefficients(const std::vector<double>& coefficients) override {
        coefficients_ = coefficients;
    }

protected:
    PolynomialFields() = default;
    PolynomialFields(std::vector<double> coefficients, double parameter0, double parameter1,
                     double parameter2)
        : parameter0_(parameter0), parameter1_(parameter1), parameter2_(parameter2),
          coefficients_(std::move(coefficients)) {}
    PolynomialFields(const PolynomialFields&) = default;
    PolynomialFields& operator=(const PolynomialFields&) = delete;
    ~PolynomialFields() override = default;

    double parameter0_ = 0.0;
    double parameter1_ = 0.0;
    double parameter2_ = 0.0;
    std::vector<double> coefficients_; ///< c_i belongs to the i-th power of the argument
};

} // namespace Veln::QEL::Transformation
