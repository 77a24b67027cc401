// The raw bounds checker: a decorator that keeps every raw value it passes on or returns inside
// [lower bound, upper bound].
#pragma once

#include "ICalibrationTransformatorDecorator.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationTransformatorRawBoundsChecker
    : public virtual ICalibrationTransformatorDecorator {
public:
    virtual double GetLowerBound() = 0;
    virtual void SetLowerBound(const double& bound) = 0;
    virtual double GetUpperBound() = 0;
    virtual void SetUpperBound(const double& bound) = 0;
};

} // namespace Veln::QEL
