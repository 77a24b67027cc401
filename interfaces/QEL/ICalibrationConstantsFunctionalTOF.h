// Functional constants of the TOF calibrations. D0 is the constant term, D2 the quadratic term, and
// D1 the linear term in the convention of the outside TOF utilities component (converted to the
// law's linear coefficient by ICalibrationTOFUtilities::FromTOF1Constant).
#pragma once

#include <vector>

#include "ICalibrationConstantsFunctional.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationConstantsFunctionalTOF1
    : public virtual ICalibrationConstantsFunctional,
      public virtual ICalibrationConstantsFunctionalComputationQuadratic {
public:
    virtual double GetD0() = 0;
    virtual void SetD0(const double& value) = 0;
    virtual double GetD1() = 0;
    virtual void SetD1(const double& value) = 0;
    virtual double GetD2() = 0;
    virtual void SetD2(const double& value) = 0;
};

class VUK_VISIBLE ICalibrationConstantsFunctionalTOF2
    : public virtual ICalibrationConstantsFunctional,
      public virtual ICalibrationConstantsFunctionalComputationShift,
      public virtual ICalibrationConstantsFunctionalComputationCubic,
      public virtual ICalibrationConstantsFunctionalTOF1 {
public:
    virtual double GetD3() = 0;
    virtual void SetD3(const double& value) = 0;
};

/// Temperature compensation of TOF constants: stored temperatures and correction factors, and the
/// adaptation of a reference calibration to measured temperatures. Compensated constants are
/// functional constants themselves, so a transformator takes them wherever it takes TOF constants.
class VUK_VISIBLE ICalibrationConstantsFunctionalTemperatureCompensation
    : public virtual ICalibrationConstantsFunctional {
public:
    virtual std::vector<double> GetTemperatures() = 0;
    virtual void SetTemperatures(const std::vector<double>& temperatures) = 0;
    virtual std::vector<double> GetCorrectionFactors() = 0;
    virtual void SetCorrectionFactors(const std::vector<double>& factors) = 0;
    /// Compensation mode is 1 or 3.
    virtual _Bool IsValid() = 0;
    virtual int GetCompensationMode() = 0;
    virtual void SetCompensationMode(int mode) = 0;
    virtual void AdaptToReference(CVUKPtr<ICalibrationConstantsFunctional> reference,
                                  std::vector<double> temperatures,
                                  std::vector<double> coefficients) = 0;
};

} // namespace Veln::QEL
