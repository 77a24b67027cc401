// HPC-extended polynomial element (element code 10, function type 9), the high-precision mass
// correction.
//
// Inside [lo - 1e-10, hi + 1e-10] the value is P(x). Outside it is the identity plus the
// polynomial's excess over the identity at the nearer edge, fading like a Gaussian of width set
// by the damping constant c:
//   f(x) = (P(edge) - edge) * exp(-(d c d)) + x,  d = x - edge,  edge = lo for x < lo, else hi.
// The extension vector is [lo, hi, c] (for the mass correction: lowest mass, highest mass,
// damping constant).
//
// Immutable after construction: any number of threads may evaluate and invert it at once.
#pragma once

#include "numerics/CSpec1dPolynomElemBase.h"
#include "numerics/HPCExtendedPolynomial.h"

namespace VELN::HRV {

class CSpec1dIntPolynomElemHPCExt
    : public CSpec1dPolynomElemBase<CSpec1dIntPolynomElemHPCExt,
                                    EPolynomVectorInverse::Continuation> {
public:
    // Extension x unchanged with three or more entries; [lo, hi] gets c = 1; fewer than two
    // entries give an open range with c = 1. Coefficients y in ascending powers.
    CSpec1dIntPolynomElemHPCExt(std::uint32_t geomIndex, const std::vector<double>& x,
                                const std::vector<double>& y);

    using CFuncBaseElem::Evaluate;
    double Evaluate(const CFunctionImp& owner, double x, int mode) const override;
    // Evaluates the edge values once for the whole vector.
    void Evaluate(const CFunctionImp& owner, const std::vector<double>& x, std::vector<double>& y,
                  int mode) const override;
    double Derivative(const CFunctionImp& owner, double x, int mode) const override;
    std::uint32_t GetTypeCode() const override { return 10; }

    // Value and slope at x; the owner-taking forms forward here.
    double Evaluate(double x) const;
    double Derivative(double x) const;

    void AssignFields(const CSpec1dIntPolynomElemHPCExt& other);

private:
    bool Inside(double x) const;
    // The outside value at x from the edge and P(edge) (see HPCExtendedPolynomial.h).
    double Extended(double x, double edge, double pEdge) const;

    std::vector<double> m_vExtension; // [lo, hi, c, ...]
};

} // namespace VELN::HRV
