// Decorators: transformators that wrap another transformator, their decoratee, and change part of
// its conversions (an HPC mass correction, a clamp of indices or raw values, a mass-raw law of
// their own). Decorators stack; the innermost transformator of a stack is the first one that is no
// decorator.
#pragma once

#include "ICalibrationTransformator.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationTransformatorDecorator : public virtual IObject {
public:
    /// The held decoratee itself (shared, one more reference); empty when none is held.
    virtual CVUKPtr<ICalibrationTransformator> GetDecoratee() = 0;
    /// Holds `decoratee` itself from now on (shared, not copied).
    virtual void SetDecoratee(CVUKPtr<ICalibrationTransformator> decoratee) = 0;
    /// Calibration mode of the innermost transformator of the stack.
    virtual int GetInnermostCalibMode() = 0;
    /// Sets the calibration mode of the innermost transformator of the stack.
    virtual void SetInnermostCalibMode(int mode) = 0;
};

} // namespace Veln::QEL
