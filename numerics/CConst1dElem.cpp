// Constant grid element.
#include "numerics/CConst1dElem.h"

#include "numerics/CFunctionImp.h"

#include <cmath>

namespace VELN::HRV {

CConst1dElem::CConst1dElem(std::uint32_t geomIndex, std::uint32_t coefIndex)
    : CFuncElemImpl(geomIndex) {
    m_vCoefIndices.push_back(coefIndex);
}

double CConst1dElem::Evaluate(const CFunctionImp& owner, double, int) const {
    // Ignores x, so the caller checks containment first. A coefficient of 6 on a bar of 4 steps
    // gives 6 / 2 = 3.
    return owner.Coefficient(m_vCoefIndices[0]) /
           std::sqrt(owner.GeomElem(m_nGeomIndex).IndexSpan());
}

std::vector<double> CConst1dElem::GetWeights(const CFunctionImp& owner, double, int) const {
    // The factor Evaluate applies, obtainable before the coefficient itself exists.
    return {1 / std::sqrt(owner.GeomElem(m_nGeomIndex).IndexSpan())};
}

} // namespace VELN::HRV
