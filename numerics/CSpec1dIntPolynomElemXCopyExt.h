// Polynomial element that is the identity outside its range: P(x) inside
// [lo - 1e-10, hi + 1e-10], x itself outside (element code 8, function type 5).
// Immutable after construction.
#pragma once

#include "numerics/CFuncBaseElem.h"

namespace VELN::HRV {

class CSpec1dIntPolynomElemXCopyExt : public CFuncElemImpl<CSpec1dIntPolynomElemXCopyExt> {
public:
    // Range x (first two entries used); with fewer than two entries the range is open.
    CSpec1dIntPolynomElemXCopyExt(std::uint32_t geomIndex, const std::vector<double>& x,
                                  const std::vector<double>& y);

    using CFuncBaseElem::Evaluate;
    using CFuncBaseElem::Inverse;
    double Evaluate(const CFunctionImp& owner, double x, int mode) const override;
    double Derivative(const CFunctionImp& owner, double x, int mode) const override;
    void Inverse(const CFunctionImp& owner, const std::vector<double>& y, std::vector<double>& x,
                 double x0, double a, double b, std::vector<int>& status,
                 std::vector<double>& residual, int mode) const override;
    std::vector<double> GetWeights(const CFunctionImp& owner, double x, int mode) const override;
    std::uint32_t GetTypeCode() const override { return 8; }

    void AssignFields(const CSpec1dIntPolynomElemXCopyExt& other);

private:
    bool Inside(double x) const;

    std::vector<double> m_vCoeffs; // c0 .. cN
    std::vector<double> m_vRange;  // [lo, hi, ...]
    int m_nDegree;                 // N
};

} // namespace VELN::HRV
