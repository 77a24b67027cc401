// Haar grid element.
#include "numerics/CHaar1dElem.h"

#include "numerics/CFunctionImp.h"

#include <cmath>

namespace VELN::HRV {

// Evaluates a two-valued step over one bar, scaled by a single coefficient. The element keeps only
// indices and reads points and coefficient from the owner on each call; Evaluate and GetWeights
// share ValueFor, the weight being the value for a coefficient of 1.
CHaar1dElem::CHaar1dElem(std::uint32_t geomIndex, std::uint32_t coefIndex)
    : CFuncElemImpl(geomIndex) {
    m_vCoefIndices.push_back(coefIndex);
}

double CHaar1dElem::ValueFor(const CFunctionImp& owner, double c, double x, int mode) const {
    const CGeomBaseElem& bar = owner.GeomElem(m_nGeomIndex);
    const double s = std::sqrt(bar.IndexSpan());
    // Index 0 stands for "no middle point", so the owner's point 0 cannot serve as a middle.
    const std::uint32_t middle = bar.PointIndex(2);
    const double split =
        middle != 0 ? owner.PointX(middle)
                    : (owner.PointX(bar.PointIndex(0)) + owner.PointX(bar.PointIndex(1))) * 0.5;
    double v = 0.0;
    // Multiplying by s cancels the division below. With c = 4 and a span of 4, s is 2: the halves
    // give 2 and -2, mode 2 gives 4.
    if (mode == kHaarUnsignedMode)
        v = c * s;
    else
        v = x > split ? -c : c;
    return v / s;
}

double CHaar1dElem::Evaluate(const CFunctionImp& owner, double x, int mode) const {
    return ValueFor(owner, owner.Coefficient(m_vCoefIndices[0]), x, mode);
}

std::vector<double> CHaar1dElem::GetWeights(const CFunctionImp& owner, double x, int mode) const {
    return {ValueFor(owner, 1.0, x, mode)};
}

} // namespace VELN::HRV
