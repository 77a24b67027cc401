// Real-exponent polynomial element with linear continuation (element code 9, function type 6),
// the mass-raw law of the tandem-TOF calibrations.
//
// Inside [lo - 1e-10, hi + 1e-10] the value is x^(q p) * sum ci x^(q i), computed as
// s * P(t) with t = x^q and s = t^p (t = 0 and s = 1 for x <= 0, so c0 there). Outside, it is
// the straight line through the nearer edge's value with the edge's slope. p is the exponent
// offset, q the exponent step; the calibrations use p = 0 with q = 0.5 or 1.
//
// Immutable after construction: any number of threads may evaluate and invert it at once.
#pragma once

#include "numerics/CSpec1dPolynomElemBase.h"

namespace VELN::HRV {

class CSpec1dRealPolynomElemXDerivExt
    : public CSpec1dPolynomElemBase<CSpec1dRealPolynomElemXDerivExt,
                                    EPolynomVectorInverse::Continuation> {
public:
    // Range x when it holds exactly two values (a negative bound is raised to 0), otherwise
    // [1e-10, 1]; coefficients y in ascending powers of t.
    CSpec1dRealPolynomElemXDerivExt(std::uint32_t geomIndex, const std::vector<double>& x,
                                    const std::vector<double>& y, double exponentOffset,
                                    double exponentStep);

    double Evaluate(const CFunctionImp& owner, double x, int mode) const override;
    double Derivative(const CFunctionImp& owner, double x, int mode) const override;
    std::uint32_t GetTypeCode() const override { return 9; }

    void AssignFields(const CSpec1dRealPolynomElemXDerivExt& other);

private:
    // The inside formulas, applied without a range test (the edges use them directly, so a
    // reversed or NaN range cannot send an edge evaluation outside again).
    double InsideValue(double x) const;
    double InsideDerivative(double x) const;

    std::vector<double> m_vRange; // [lo, hi]
    double m_dExponentOffset;     // p
    double m_dExponentStep;       // q
};

} // namespace VELN::HRV
