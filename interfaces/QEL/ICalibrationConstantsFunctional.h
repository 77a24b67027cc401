// Functional calibration constants: the coefficients of a calibration law (mass <-> raw) and a
// calibration mode, and the uniform coefficient views through which transformators read them.
//
// Every functional-constants class implements ICalibrationConstantsFunctional and the views its
// law needs. A transformator casts the constants to a view when they are set and caches what the
// view returns; it never reads the class-specific interfaces for conversions. All interfaces derive
// virtually, so one object has one IObject part.
#pragma once

#include "FrameworkTypes.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationConstantsFunctional : public virtual IObject {
public:
    /// The calibration mode; classes without modes hold -1 by default.
    virtual int GetCalibMode() = 0;
    /// Stores the mode; FTMS classes validate it and raise a framework error otherwise.
    virtual void SetCalibMode(const int& mode) = 0;
    /// Class-specific equality (doubles with the relative tolerance 3 * DBL_EPSILON unless the
    /// class compares exactly); false for an empty pointer or constants of another kind.
    virtual _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) = 0;
    /// The calibration-strategy number identifying the calibration type in the text format.
    virtual int GetCalibrationStrategy() = 0;
    /// Called by a transformator that folds its index offset into its constants.
    virtual void AssimilateIndexOffset(double indexOffset) = 0;
};

/// Constant coefficient c0 and linear coefficient c1 of the law.
class VUK_VISIBLE ICalibrationConstantsFunctionalComputationLinear : public virtual IObject {
public:
    virtual double GetCoefficient0() = 0;
    virtual void SetCoefficient0(const double& value) = 0;
    virtual double GetCoefficient1() = 0;
    virtual void SetCoefficient1(const double& value) = 0;
};

/// Quadratic coefficient c2, the root choice of a quadratic inverse and c1 squared.
class VUK_VISIBLE ICalibrationConstantsFunctionalComputationQuadratic
    : public virtual ICalibrationConstantsFunctionalComputationLinear {
public:
    virtual double GetCoefficient2() = 0;
    virtual void SetCoefficient2(const double& value) = 0;
    /// Which of the two roots a transformator takes when it solves the quadratic law.
    virtual _Bool GetRootFlag() = 0;
    /// The square of the linear coefficient as the object reports it.
    virtual double GetCoefficient1Squared() = 0;
};

/// Cubic coefficient c3.
class VUK_VISIBLE ICalibrationConstantsFunctionalComputationCubic
    : public virtual ICalibrationConstantsFunctionalComputationQuadratic {
public:
    virtual double GetCoefficient3() = 0;
    virtual void SetCoefficient3(const double& value) = 0;
};

/// Mass shift added before the forward law (TOF2).
class VUK_VISIBLE ICalibrationConstantsFunctionalComputationShift : public virtual IObject {
public:
    virtual double GetShift() = 0;
    virtual void SetShift(const double& value) = 0;
};

/// Common part of the FTMS functional constants.
class VUK_VISIBLE ICalibrationConstantsFunctionalFTMS
    : public virtual ICalibrationConstantsFunctional {
public:
    /// 1 makes the physical constants ignore their raw offset.
    virtual int GetIgnoreRawOffset() = 0;
    virtual void SetIgnoreRawOffset(const int& value) = 0;
    /// True for the space-charge corrected classes.
    virtual _Bool IsSCC() = 0;
};

} // namespace Veln::QEL
