// Physical calibration constants: how an instrument samples its raw axis. Every class maps index to
// raw by a straight line, raw = A0 + A1 * index, offered through
// ICalibrationConstantsPhysicalLinear; transformators convert with nothing but GetA0 and GetA1
// (cached when the constants are set).
#pragma once

#include "FrameworkTypes.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationConstantsPhysical : public virtual IObject {
public:
    /// Relative-tolerance equality through the class's comparison interface.
    virtual _Bool IsEqual(CVUKPtr<ICalibrationConstantsPhysical> other) = 0;
    /// Moves the index origin to (or to the grid point at or below) the raw value `first`.
    virtual void SetRawRange(double first, double second) = 0;
    /// Folds an index offset into the raw origin: new raw(i) = old raw(i + indexOffset).
    virtual void AssimilateIndexOffset(double indexOffset) = 0;
};

class VUK_VISIBLE ICalibrationConstantsPhysicalLinear
    : public virtual ICalibrationConstantsPhysical {
public:
    /// Raw value at index 0.
    virtual double GetA0() = 0;
    /// Raw step per index.
    virtual double GetA1() = 0;
};

/// TOF physical constants: raw (flight time) = offset + step * index.
class VUK_VISIBLE ICalibrationConstantsPhysicalTOF : public virtual ICalibrationConstantsPhysical {
public:
    virtual double GetOffset() = 0;
    virtual void SetOffset(const double& value) = 0;
    virtual double GetStep() = 0;
    virtual void SetStep(const double& value) = 0;
};

/// Tessara physical constants: raw (scan position) = (offset + index) / scale.
class VUK_VISIBLE ICalibrationConstantsPhysicalTessara
    : public virtual ICalibrationConstantsPhysical {
public:
    virtual double GetOffset() = 0;
    virtual void SetOffset(const double& value) = 0;
    virtual double GetScale() = 0;
    virtual void SetScale(const double& value) = 0;
};

} // namespace Veln::QEL
