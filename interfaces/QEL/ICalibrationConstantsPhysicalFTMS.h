// Physical constants of the FTMS (ICR) calibrations: the frequency axis sampled at a point count,
// given by the raw value at its end (the raw offset) and the raw distance from the first sample to
// that end (the raw span). The ICR mode and the ignore-raw-offset flag, copied in from the
// functional constants, choose how GetA0 and GetA1 of ICalibrationConstantsPhysicalLinear follow
// from these values.
#pragma once

#include "ICalibrationConstantsPhysical.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationConstantsPhysicalFTMS : public virtual ICalibrationConstantsPhysical {
public:
    virtual int GetIcrMode() = 0;
    virtual void SetIcrMode(const int& mode) = 0;
    /// 1: the raw offset counts as 0.0; any other value: as stored.
    virtual int GetIgnoreRawOffset() = 0;
    virtual void SetIgnoreRawOffset(const int& value) = 0;
    virtual double GetRawOffset() = 0;
    virtual void SetRawOffset(const double& value) = 0;
    virtual double GetRawSpan() = 0;
    virtual void SetRawSpan(const double& value) = 0;
    virtual int GetPointCount() = 0;
    virtual void SetPointCount(const int& value) = 0;
};

} // namespace Veln::QEL
