// Real-exponent polynomial element with linear continuation (element code 9, function type 6),
// the mass-raw law of the tandem-TOF calibrations.
//
// The arithmetic is RealPowerPolynomial's (see there): inside [lo - 1e-10, hi + 1e-10] the value
// is x^(q p) * sum ci x^(q i), outside the straight line through the nearer edge's value with the
// edge's slope.
//
// Immutable after construction: any number of threads may evaluate and invert it at once.
#pragma once

#include "numerics/CSpec1dPolynomElemBase.h"
#include "numerics/RealPowerPolynomial.h"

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

    const RealPowerPolynomial& Polynomial() const { return m_polynomial; }

private:
    RealPowerPolynomial m_polynomial;
};

} // namespace VELN::HRV
