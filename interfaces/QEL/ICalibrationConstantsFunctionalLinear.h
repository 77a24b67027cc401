// Functional constants of the Linear calibration: a straight line between mass and raw with the
// constant coefficient c0 and the linear coefficient c1, the same values the linear coefficient
// view offers.
#pragma once

#include "ICalibrationConstantsFunctional.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationConstantsFunctionalLinear
    : public virtual ICalibrationConstantsFunctional {
public:
    virtual double GetC0() = 0;
    virtual void SetC0(const double& value) = 0;
    virtual double GetC1() = 0;
    virtual void SetC1(const double& value) = 0;
};

} // namespace Veln::QEL
