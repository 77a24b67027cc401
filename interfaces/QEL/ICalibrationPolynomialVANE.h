// The VANE calibration polynomials: the additional parameters of the VANE layers, which calibrate
// tandem-TOF fragment spectra through numeric functions built from polynomial coefficients.
//
// Common to the three (ICalibrationPolynomialVANE): the index bounds of the valid range, the
// permission to widen the layer's root-search range beyond them, the raw offset of the
// calibration, a further stored value, and ComputePolynomialCoefficients, which derives the
// coefficients the layer uses from the stored calibration data.
#pragma once

#include <vector>

#include "../VUK/IObjectCollection.h"
#include "ICalibrationPolynomialSimple.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationPolynomialVANE : public virtual ICalibrationPolynomialSimple {
public:
    virtual int GetFirstIndex() = 0;
    virtual void SetFirstIndex(const int& index) = 0;
    virtual int GetLastIndex() = 0;
    virtual void SetLastIndex(const int& index) = 0;
    virtual _Bool GetExtendRange() = 0;
    virtual void SetExtendRange(const _Bool& extend) = 0;
    /// Raw offset of the calibration (raw units).
    virtual double GetOffset() = 0;
    virtual void SetOffset(const double& offset) = 0;
    /// Stored and written; read by no computation.
    virtual double GetValue() = 0;
    virtual void SetValue(const double& value) = 0;
    virtual void ComputePolynomialCoefficients() = 0;
};

/// One stored coefficient list for the reference value Value0, rescaled to Parameter0; Value1 and
/// Value2 (the same fields as Parameter1 and Parameter2) bound the argument range.
class VUK_VISIBLE ICalibrationPolynomialVANE1 : public virtual ICalibrationPolynomialVANE {
public:
    /// Number of effective coefficients.
    virtual int GetCoefficientCount() = 0;
    virtual std::vector<double> GetPolynomialCoefficients() = 0;
    virtual void SetPolynomialCoefficients(const std::vector<double>& coefficients) = 0;
    virtual double GetValue0() = 0;
    virtual void SetValue0(const double& value) = 0;
    virtual double GetValue1() = 0;
    virtual void SetValue1(const double& value) = 0;
    virtual double GetValue2() = 0;
    virtual void SetValue2(const double& value) = 0;
};

/// A collection of simple polynomials, each for its own reference value, and three further simple
/// polynomials; the computation derives Polynomial1 and Polynomial2 for the target Value0. The
/// getters hand out the held objects themselves.
class VUK_VISIBLE ICalibrationPolynomialVANE2 : public virtual ICalibrationPolynomialVANE {
public:
    virtual CVUKPtr<VUK::IObjectCollection> GetPolynomialCollection() = 0;
    virtual void SetPolynomialCollection(CVUKPtr<VUK::IObjectCollection> collection) = 0;
    virtual CVUKPtr<ICalibrationPolynomialSimple> GetPolynomial0() = 0;
    virtual void SetPolynomial0(CVUKPtr<ICalibrationPolynomialSimple> polynomial) = 0;
    virtual int GetIntValue0() = 0;
    virtual void SetIntValue0(const int& value) = 0;
    virtual double GetValue0() = 0;
    virtual void SetValue0(const double& value) = 0;
    virtual CVUKPtr<ICalibrationPolynomialSimple> GetPolynomial1() = 0;
    virtual void SetPolynomial1(CVUKPtr<ICalibrationPolynomialSimple> polynomial) = 0;
    virtual CVUKPtr<ICalibrationPolynomialSimple> GetPolynomial2() = 0;
    virtual void SetPolynomial2(CVUKPtr<ICalibrationPolynomialSimple> polynomial) = 0;
    virtual std::vector<double> GetPolynomialCoefficients() = 0;
    virtual void SetPolynomialCoefficients(const std::vector<double>& coefficients) = 0;
};

/// A collection of simple polynomials; the computation rescales the one nearest to Value0 into
/// Polynomial0. The getters hand out the held objects themselves.
class VUK_VISIBLE ICalibrationPolynomialVANE3 : public virtual ICalibrationPolynomialVANE {
public:
    virtual CVUKPtr<VUK::IObjectCollection> GetPolynomialCollection() = 0;
    virtual void SetPolynomialCollection(CVUKPtr<VUK::IObjectCollection> collection) = 0;
    virtual double GetValue0() = 0;
    virtual void SetValue0(const double& value) = 0;
    virtual CVUKPtr<ICalibrationPolynomialSimple> GetPolynomial0() = 0;
    virtual void SetPolynomial0(CVUKPtr<ICalibrationPolynomialSimple> polynomial) = 0;
};

} // namespace Veln::QEL
