// The FTMS transformators' own operations: the ignore-raw-offset flag of their functional
// constants, and (for the quadratic laws of modes 1, 3, 5 and 6) a flag that no conversion reads.
#pragma once

#include "ICalibrationTransformator.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationTransformatorFTMS : public virtual ICalibrationTransformator {
public:
    virtual int GetIgnoreRawOffset() = 0;
    virtual void SetIgnoreRawOffset(const int& value) = 0;
};

class VUK_VISIBLE ICalibrationTransformatorFTMSQuadratic
    : public virtual ICalibrationTransformatorFTMS {
public:
    virtual _Bool GetQuadraticFlag() = 0;
    virtual void SetQuadraticFlag(const _Bool& flag) = 0;
};

} // namespace Veln::QEL
