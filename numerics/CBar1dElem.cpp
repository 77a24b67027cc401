// A bar of a fixed grid.
#include "numerics/CBar1dElem.h"

#include "numerics/CFunctionImp.h"

#include <cmath>

namespace VELN::HRV {

namespace {
constexpr double kContainsSlack = 1e-8;
} // namespace

int CBar1dElem::Contains(const CFunctionImp& owner, double x) const {
    // The bar stores only indices, so the owner passed in must hold both points.
    const double a = owner.PointX(m_vPointIndices[0]);
    const double b = owner.PointX(m_vPointIndices[1]);
    if (a - kContainsSlack <= x && x <= b + kContainsSlack)
        return 1;
    // Covers a bar whose second point has the smaller x: with ends 2.0 and 1.0, x = 1.5 fails the
    // test above and passes here.
    return (b <= x && x <= a) ? 1 : 0;
}

double CBar1dElem::Length(const CFunctionImp& owner) const {
    return std::fabs(owner.PointX(m_vPointIndices[1]) - owner.PointX(m_vPointIndices[0]));
}

double CBar1dElem::IndexSpan() const {
    // Converting before subtracting keeps unsigned indices from wrapping.
    return std::fabs(static_cast<double>(m_vPointIndices[1]) -
                     static_cast<double>(m_vPointIndices[0]));
}

CGeomBaseElem& CBar1dElem::operator=(const CGeomBaseElem& other) {
    // The type code must match before the static_cast, which checks nothing itself.
    if (this != &other && other.TypeCode() == TypeCode())
        m_vPointIndices = static_cast<const CBar1dElem&>(other).m_vPointIndices;
    return *this;
}

} // namespace VELN::HRV
