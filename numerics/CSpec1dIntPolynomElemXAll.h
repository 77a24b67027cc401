// Polynomial element without a range: P(x) = c0 + c1 x + ... + cN x^N everywhere
// (element code 7, function type 4). Immutable after construction.
#pragma once

#include "numerics/CFuncBaseElem.h"

namespace VELN::HRV {

class CSpec1dIntPolynomElemXAll : public CFuncElemImpl<CSpec1dIntPolynomElemXAll> {
public:
    // Coefficients y in ascending powers; an empty y gives the zero polynomial.
    CSpec1dIntPolynomElemXAll(std::uint32_t geomIndex, const std::vector<double>& y);

    using CFuncBaseElem::Evaluate;
    double Evaluate(const CFunctionImp& owner, double x, int mode) const override;
    double Derivative(const CFunctionImp& owner, double x, int mode) const override;
    std::vector<double> GetWeights(const CFunctionImp& owner, double x, int mode) const override;
    std::uint32_t GetTypeCode() const override { return 7; }

    void AssignFields(const CSpec1dIntPolynomElemXAll& other);

private:
    std::vector<double> m_vCoeffs; // c0 .. cN
    int m_nDegree;                 // N
};

} // namespace VELN::HRV
