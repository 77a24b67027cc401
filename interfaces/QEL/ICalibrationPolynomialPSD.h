// The PSD (post-source-decay) calibration polynomials: the additional parameters of the PSD layer.
// Both kinds derive effective coefficients e0 ... en-1 of a polynomial in the square root of mass
// from stored coefficients and a few values; Parameter1 and Parameter2 are the first and the last
// index of the range on which the layer applies the polynomial.
#pragma once

#include <vector>

#include "ICalibrationPolynomial.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationPolynomialPSD : public virtual ICalibrationPolynomial {
public:
    virtual double GetPSDValue0() = 0;
    virtual void SetPSDValue0(const double& value) = 0;
    virtual double GetPSDValue1() = 0;
    virtual void SetPSDValue1(const double& value) = 0;
    /// 1 for the classic polynomial, 2 for the SPC/OCP (TORV) polynomial.
    virtual int GetPSDMode() = 0;
};

/// Classic polynomial (mode 1): e_i = c_i * PSDValue1 * (Parameter0 / PSDValue0)^(1 - i/2).
class VUK_VISIBLE ICalibrationPolynomialPSDClassic : public virtual ICalibrationPolynomialPSD {
public:
    virtual std::vector<double> GetPSDCoefficients() = 0;
    virtual void SetPSDCoefficients(const std::vector<double>& coefficients) = 0;
};

/// SPC/OCP polynomial (mode 2): the base value PSDValue1 corrected by the OCP polynomial, times
/// the SPC coefficients rescaled by Parameter0 / SPCOCPValue.
class VUK_VISIBLE ICalibrationPolynomialPSDTORV : public virtual ICalibrationPolynomialPSD {
public:
    virtual std::vector<double> GetSPCCoefficients() = 0;
    virtual void SetSPCCoefficients(const std::vector<double>& coefficients) = 0;
    virtual std::vector<double> GetOCPCoefficients() = 0;
    virtual void SetOCPCoefficients(const std::vector<double>& coefficients) = 0;
    virtual double GetSPCOCPValue() = 0;
    virtual void SetSPCOCPValue(const double& value) = 0;
};

} // namespace Veln::QEL
