// LinearFunctionalConstants: the stored coefficients c0 and c1 behind the linear coefficient view,
// for the functional-constants classes whose law needs no more (Linear, FTMS04, FTMS2).
//
// The owning component class derives from it as a virtual base, so its most derived constructors
// initialise it; the owner maps its own values onto c0 and c1 (for FTMS04 c0 = -A, c1 = B) and may
// write the fields directly. The setters store and do nothing else: a transformator holds its own
// copy of the constants and re-reads the view only when constants are set again.
#pragma once

#include "interfaces/QEL/ICalibrationConstantsFunctional.h"

namespace Veln::QEL::Transformation {

class LinearFunctionalConstants : public virtual ICalibrationConstantsFunctionalComputationLinear {
public:
    double GetCoefficient0() override { return c0_; }
    void SetCoefficient0(const double& value) override { c0_ = value; }
    double GetCoefficient1() override { return c1_; }
    void SetCoefficient1(const double& value) override { c1_ = value; }

protected:
    LinearFunctionalConstants() = default;
    LinearFunctionalConstants(double c0, double c1) : c0_(c0), c1_(c1) {}
    LinearFunctionalConstants(const LinearFunctionalConstants&) = default;
    LinearFunctionalConstants& operator=(const LinearFunctionalConstants&) = default;
    ~LinearFunctionalConstants() override = default;

    double c0_ = 0.0; ///< constant coefficient of the law
    double c1_ = 1.0; ///< linear coefficient of the law
};

} // namespace Veln::QEL::Transformation
