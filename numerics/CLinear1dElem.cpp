// Linear grid element.
#include "numerics/CLinear1dElem.h"

#include "numerics/CFunctionImp.h"

namespace VELN::HRV {

// Interpolates between two of the owner's coefficients by the position of x along a bar. The order
// of the indices matters: the first belongs to the bar's point 0, the second to its point 1, and
// GetWeights returns its weights in that same order.
CLinear1dElem::CLinear1dElem(std::uint32_t geomIndex, std::uint32_t coefIndex0,
                             std::uint32_t coefIndex1)
    : CFuncElemImpl(geomIndex) {
    m_vCoefIndices.push_back(coefIndex0);
    m_vCoefIndices.push_back(coefIndex1);
}

double CLinear1dElem::Position(const CFunctionImp& owner, double x) const {
    const CGeomBaseElem& bar = owner.GeomElem(m_nGeomIndex);
    const double left = owner.PointX(bar.PointIndex(0));
    const double right = owner.PointX(bar.PointIndex(1));
    // With left 2 and right 6, x = 3 gives 0.25; with the ends swapped it gives 0.75, so each
    // coefficient stays tied to its own end.
    return (x - left) / (right - left);
}

double CLinear1dElem::Evaluate(const CFunctionImp& owner, double x, int) const {
    const double t = Position(owner, x);
    return t * owner.Coefficient(m_vCoefIndices[1]) +
           (1 - t) * owner.Coefficient(m_vCoefIndices[0]);
}

std::vector<double> CLinear1dElem::GetWeights(const CFunctionImp& owner, double x, int) const {
    const double t = Position(owner, x);
    return {1 - t, t};
}

} // namespace VELN::HRV
