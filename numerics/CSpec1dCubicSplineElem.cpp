// Cubic-spline element.
#include "numerics/CSpec1dCubicSplineElem.h"

#include "numerics/HRVExceptionKinds.h"

namespace VELN::HRV {

namespace {
// Unpacks one vector into node values and second derivatives and leaves the interpolation to the
// spline kernel. Both Evaluate forms pass the element's own copies to it, so they read neither the
// owner's points nor its coefficients.
constexpr const char* kSourceFile = ".\\CSpec1dCubicSplineElem";
constexpr std::uint32_t kLineConstruct = 119;
} // namespace

CSpec1dCubicSplineElem::CSpec1dCubicSplineElem(std::uint32_t geomIndex,
                                               const std::vector<double>& xValues,
                                               const std::vector<double>& yValues)
    : CSpec1dTabulatedElemBase(geomIndex, xValues) {
    const std::size_t n = xValues.size();
    // The count must match exactly, since the second half is taken up to the end of the vector: 3
    // nodes need 6 entries, values in 0 to 2 and second derivatives in 3 to 5. The check must
    // precede the copies, which would otherwise read past a short vector.
    if (2 * n != yValues.size())
        throw EXCEPTION::MakeBaseException(
            kSourceFile, kLineConstruct,
            "not initialized correctly, 2*xValues.size() != yValues.size()");
    m_vValues.assign(yValues.begin(), yValues.begin() + n);
    m_vSecondDerivs.assign(yValues.begin() + n, yValues.end());
}

double CSpec1dCubicSplineElem::Evaluate(const CFunctionImp&, double x, int) const {
    double y = 0.0;
    m_spline.xy_splint(m_vNodes, m_vValues, m_vSecondDerivs, x, y);
    return y;
}

void CSpec1dCubicSplineElem::Evaluate(const CFunctionImp&, const std::vector<double>& xs,
                                      std::vector<double>& ys, int) const {
    m_spline.xy_splint(m_vNodes, m_vValues, m_vSecondDerivs, xs, ys);
}

void CSpec1dCubicSplineElem::AssignFields(const CSpec1dCubicSplineElem& other) {
    // Nodes, values and second derivatives are parallel vectors of equal length and must be
    // replaced together.
    m_vNodes = other.m_vNodes;
    m_vValues = other.m_vValues;
    m_vSecondDerivs = other.m_vSecondDerivs;
}

} // namespace VELN::HRV
