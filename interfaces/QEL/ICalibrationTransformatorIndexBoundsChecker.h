// The index bounds checker: a decorator that keeps every index it computes (from mass or from raw)
// inside [lower bound, upper bound]; index inputs pass to the decoratee unclamped.
#pragma once

#include "ICalibrationTransformatorDecorator.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationTransformatorIndexBoundsChecker
    : public virtual ICalibrationTransformatorDecorator {
public:
    virtual double GetLowerBound() = 0;
    virtual void SetLowerBound(const double& bound) = 0;
    virtual double GetUpperBound() = 0;
    virtual void SetUpperBound(const double& bound) = 0;
};

} // namespace Veln::QEL
