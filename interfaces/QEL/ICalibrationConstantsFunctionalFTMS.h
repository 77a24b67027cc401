// Functional constants of the FTMS (ICR) calibrations, one interface per law family:
//   FTMS04   modes 0 and 4, raw = -A + B / mass            (c0 = -A, c1 = B)
//   FTMS1356 modes 1, 3, 5 and 6, a quadratic in a reciprocal (c2 = Q2, c0 = Q0, c1 = Q1)
//   FTMS2    mode 2, raw linear in mass with the point count N (c0 = -N * A, c1 = N / B)
// and the space-charge corrected variants, which wrap FTMS04 (mode 4) or FTMS1356 (modes 5 and
// 6) constants and correct their coefficients with a parameter and a coefficient vector.
// ICalibrationConstantsFunctionalFTMS, the part all of them share, is declared with the other
// functional interfaces.
#pragma once

#include <vector>

#include "IAdditionalParameter.h"
#include "ICalibrationConstantsFunctional.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationConstantsFunctionalFTMS04
    : public virtual ICalibrationConstantsFunctionalFTMS {
public:
    virtual double GetA() = 0;
    virtual void SetA(const double& value) = 0;
    virtual double GetB() = 0;
    virtual void SetB(const double& value) = 0;
};

class VUK_VISIBLE ICalibrationConstantsFunctionalFTMS1356
    : public virtual ICalibrationConstantsFunctionalFTMS,
      public virtual ICalibrationConstantsFunctionalComputationQuadratic {
public:
    virtual double GetQ2() = 0;
    virtual void SetQ2(const double& value) = 0;
    virtual double GetQ0() = 0;
    virtual void SetQ0(const double& value) = 0;
    virtual double GetQ1() = 0;
    virtual void SetQ1(const double& value) = 0;
    virtual void SetRootFlag(const _Bool& value) = 0;
};

class VUK_VISIBLE ICalibrationConstantsFunctionalFTMS2
    : public virtual ICalibrationConstantsFunctionalFTMS {
public:
    virtual double GetA() = 0;
    virtual void SetA(const double& value) = 0;
    virtual double GetB() = 0;
    virtual void SetB(const double& value) = 0;
    /// The point count the coefficients are scaled with.
    virtual int GetN() = 0;
    virtual void SetN(const int& value) = 0;
};

/// The space-charge correction: parameter 0 and coefficients 0 enter the corrected coefficients
/// (selected by the space-charge mode); parameter 1 and coefficients 1 are carried along only.
class VUK_VISIBLE IAdditionalParameterFTMSSC : public virtual IAdditionalParameter {
public:
    virtual double GetSCCParameter0() = 0;
    virtual void SetSCCParameter0(const double& value) = 0;
    virtual double GetSCCParameter1() = 0;
    virtual void SetSCCParameter1(const double& value) = 0;
    virtual std::vector<double> GetSCCCoefficients0() = 0;
    virtual void SetSCCCoefficients0(const std::vector<double>& values) = 0;
    virtual std::vector<double> GetSCCCoefficients1() = 0;
    virtual void SetSCCCoefficients1(const std::vector<double>& values) = 0;
    virtual int GetSCCMode() = 0;
    virtual void SetSCCMode(const int& mode) = 0;
    /// A copy of the wrapped constants.
    virtual CVUKPtr<ICalibrationConstantsFunctionalFTMS> GetDecorateeConsts() = 0;
    /// Wraps a copy of the given constants (checked for the class and mode the variant needs).
    virtual void SetDecorateeConsts(CVUKPtr<ICalibrationConstantsFunctionalFTMS> constants) = 0;
};

class VUK_VISIBLE ICalibrationConstantsFunctionalFTMSSC4
    : public virtual ICalibrationConstantsFunctionalFTMS04,
      public virtual IAdditionalParameterFTMSSC {};

class VUK_VISIBLE ICalibrationConstantsFunctionalFTMSSC56
    : public virtual ICalibrationConstantsFunctionalFTMS1356,
      public virtual IAdditionalParameterFTMSSC,
      public virtual ICalibrationConstantsFunctionalComputationQuadratic {};

} // namespace Veln::QEL
