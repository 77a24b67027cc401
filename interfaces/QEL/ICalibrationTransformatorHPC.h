// The HPC layer: a decorator that corrects masses with H(m) = m + p(m), p being the correction
// polynomial of an HPC polynomial on its mass range [minMass, maxMass], faded out smoothly outside.
// Conversions from mass apply H before the decoratee; conversions to mass invert H after it.
#pragma once

#include <vector>

#include "ICalibrationPolynomial.h"
#include "ICalibrationTransformatorDecorator.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationTransformatorHPC : public virtual ICalibrationTransformator,
                                                 public virtual ICalibrationTransformatorDecorator {
public:
    /// A copy of the held polynomial.
    virtual CVUKPtr<ICalibrationPolynomialHPC> GetHPCPolynomial() = 0;
    /// Holds a copy of `polynomial` and rebuilds the correction from it.
    virtual void SetHPCPolynomial(CVUKPtr<ICalibrationPolynomialHPC> polynomial) = 0;
    /// Whether the correction is applied.
    virtual _Bool GetUse() = 0;
    virtual void SetUse(const _Bool& use) = 0;
    /// Smallest half-width (m/z) of the interval searched when H is inverted.
    virtual double GetSearchWidth() = 0;
    virtual void SetSearchWidth(const double& width) = 0;
    /// H(mass).
    virtual double ApplyHPC(double mass) = 0;
    /// The mass m with H(m) = value.
    virtual double InvertHPC(double value) = 0;
    virtual void ApplyHPC(const std::vector<double>& masses, std::vector<double>& corrected) = 0;
    virtual void InvertHPC(const std::vector<double>& corrected, std::vector<double>& masses) = 0;
};

} // namespace Veln::QEL
