// Cubic-spline element (element code 6, function type 3): the spline through the nodes with the
// second derivatives the caller supplies. The value vector holds n values, then n second
// derivatives. Immutable after construction; derivative and inversion are the contract's
// defaults (central differences).
#pragma once

#include "numerics/CSpec1dTabulatedElemBase.h"
#include "numerics/CSpline.h"

namespace VELN::HRV {

class CSpec1dCubicSplineElem : public CSpec1dTabulatedElemBase<CSpec1dCubicSplineElem> {
public:
    // Raises the kind-0 "BaseException" (line 119) unless yValues holds 2 n entries.
    CSpec1dCubicSplineElem(std::uint32_t geomIndex, const std::vector<double>& xValues,
                           const std::vector<double>& yValues);

    using CFuncBaseElem::Evaluate;
    double Evaluate(const CFunctionImp& owner, double x, int mode) const override;
    void Evaluate(const CFunctionImp& owner, const std::vector<double>& xs, std::vector<double>& ys,
                  int mode) const override;
    std::uint32_t GetTypeCode() const override { return 6; }

    void AssignFields(const CSpec1dCubicSplineElem& other);

private:
    std::vector<double> m_vValues;       // values at the nodes
    std::vector<double> m_vSecondDerivs; // second derivatives at the nodes
    CSpline m_spline;
};

} // namespace VELN::HRV
