// QuadraticFunctionalConstants: the stored coefficients q0, q1, q2 and the root flag behind the
// linear and quadratic coefficient views, for the functional-constants classes with a law of
// degree two (Tessara, FTMS1356).
//
// As LinearFunctionalConstants: a virtual base initialised by the owner's most derived
// constructors; the setters only store. The view has no setter for the root flag: the owner sets
// it. The squared linear coefficient is computed from GetCoefficient1() as the object answers it,
// so an owner that answers GetCoefficient1 itself is squared with its own value.
#pragma once

#include "interfaces/QEL/ICalibrationConstantsFunctional.h"

namespace Veln::QEL::Transformation {

class QuadraticFunctionalConstants
    : public virtual ICalibrationConstantsFunctionalComputationQuadratic {
public:
    double GetCoefficient0() override { return q0_; }
    void SetCoefficient0(const double& value) override { q0_ = value; }
    double GetCoefficient1() override { return q1_; }
    void SetCoefficient1(const double& value) override { q1_ = value; }
    double GetCoefficient2() override { return q2_; }
    void SetCoefficient2(const double& value) override { q2_ = value; }
    _Bool GetRootFlag() override { return rootFlag_; }
    double GetCoefficient1Squared() override { return GetCoefficient1() * GetCoefficient1(); }

protected:
    QuadraticFunctionalConstants() = default;
    QuadraticFunctionalConstants(double q0, double q1, double q2) : q0_(q0), q1_(q1), q2_(q2) {}
    QuadraticFunctionalConstants(const QuadraticFunctionalConstants&) = default;
    QuadraticFunctionalConstants& operator=(const QuadraticFunctionalConstants&) = default;
    ~QuadraticFunctionalConstants() override = default;

    double q0_ = 0.0;      ///< constant coefficient of the law
    double q1_ = 1.0;      ///< linear coefficient
    double q2_ = 0.0;      ///< quadratic coefficient
    bool rootFlag_ = true; ///< which root a quadratic inverse takes
};

} // namespace Veln::QEL::Transformation
