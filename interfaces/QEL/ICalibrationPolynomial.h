// Calibration polynomials: additional parameters that carry a correction (HPC, VANE, PSD, Simple).
// Each class gives the three general parameters its own meaning.
#pragma once

#include <vector>

#include "IAdditionalParameter.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationPolynomial : public virtual IAdditionalParameter {
public:
    virtual double GetParameter0() = 0;
    virtual void SetParameter0(const double& value) = 0;
    virtual double GetParameter1() = 0;
    virtual void SetParameter1(const double& value) = 0;
    virtual double GetParameter2() = 0;
    virtual void SetParameter2(const double& value) = 0;
    virtual _Bool IsEqual(CVUKPtr<ICalibrationPolynomial> other) = 0;
    /// A copy of the coefficient list.
    virtual std::vector<double> GetCoefficients() = 0;
};

/// High-precision mass correction: coefficients, c0, c2 and the mass range it applies to.
class VUK_VISIBLE ICalibrationPolynomialHPC : public virtual ICalibrationPolynomial {
public:
    /// Number of coefficients minus one; -1 for an empty list.
    virtual int GetOrder() = 0;
    virtual double GetC0() = 0;
    virtual void SetC0(const double& value) = 0;
    virtual double GetC2() = 0;
    virtual void SetC2(const double& value) = 0;
    /// Lower end of the corrected mass range (m/z).
    virtual double GetMinMass() = 0;
    virtual void SetMinMass(const double& value) = 0;
    /// Upper end of the corrected mass range (m/z).
    virtual double GetMaxMass() = 0;
    virtual void SetMaxMass(const double& value) = 0;
    virtual void SetCoefficients(const std::vector<double>& coefficients) = 0;
};

} // namespace Veln::QEL
