// The PSD layer: a decorator whose masses are the decoratee's masses mapped by a polynomial in the
// square root of mass inside a valid mass range and by straight lines outside it. Raw to mass is
// the decoratee's conversion followed by ApplyPSD; mass to raw is InvertPSD followed by the
// decoratee's conversion.
#pragma once

#include <vector>

#include "ICalibrationPolynomialPSD.h"
#include "ICalibrationTransformatorDecorator.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationTransformatorPSD : public virtual ICalibrationTransformator,
                                                 public virtual ICalibrationTransformatorDecorator {
public:
    /// The held polynomial itself (shared); empty when none is held.
    virtual CVUKPtr<ICalibrationPolynomialPSD> GetPSDPolynomial() = 0;
    /// Holds `polynomial` and derives the valid range, the end slopes and the coefficients.
    virtual void SetPSDPolynomial(const CVUKPtr<ICalibrationPolynomialPSD>& polynomial) = 0;
    /// The polynomial's mode; without one 3 when a decoratee is held, else 0.
    virtual int GetPSDMode() = 0;
    virtual double ApplyPSD(double mass) = 0;
    virtual double InvertPSD(double mass) = 0;
    virtual void ApplyPSD(const std::vector<double>& in, std::vector<double>& out) = 0;
    virtual void InvertPSD(const std::vector<double>& in, std::vector<double>& out) = 0;
};

} // namespace Veln::QEL
