// Functional constants of the Tessara ion-trap calibration: mass as a polynomial of degree two in
// the raw scan position, with constant q0, linear q1 and quadratic q2 coefficients. The same
// values are offered through the linear and quadratic coefficient views.
#pragma once

#include "ICalibrationConstantsFunctional.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationConstantsFunctionalTessara
    : public virtual ICalibrationConstantsFunctional,
      public virtual ICalibrationConstantsFunctionalComputationQuadratic {
public:
    virtual double GetQ0() = 0;
    virtual void SetQ0(const double& value) = 0;
    virtual double GetQ1() = 0;
    virtual void SetQ1(const double& value) = 0;
    virtual double GetQ2() = 0;
    virtual void SetQ2(const double& value) = 0;
};

} // namespace Veln::QEL
