// Polynomial element that is the identity outside its range: P(x) inside
// [lo - 1e-10, hi + 1e-10], x itself outside (element code 8, function type 5).
// Immutable after construction.
#pragma once

#include "numerics/CSpec1dPolynomElemBase.h"

namespace VELN::HRV {

class CSpec1dIntPolynomElemXCopyExt
    : public CSpec1dPolynomElemBase<CSpec1dIntPolynomElemXCopyExt,
                                    EPolynomVectorInverse::Continuation> {
public:
    // Range x (first two entries used); with fewer than two entries the range is open.
    CSpec1dIntPolynomElemXCopyExt(std::uint32_t geomIndex, const std::vector<double>& x,
                                  const std::vector<double>& y);

    double Evaluate(const CFunctionImp& owner, double x, int mode) const override;
    double Derivative(const CFunctionImp& owner, double x, int mode) const override;
    std::uint32_t GetTypeCode() const override { return 8; }

    void AssignFields(const CSpec1dIntPolynomElemXCopyExt& other);

private:
    bool Inside(double x) const;

    std::vector<double> m_vRange; // [lo, hi, ...]
};

} // namespace VELN::HRV
