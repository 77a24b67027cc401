// Polynomial element that is the identity outside its range.
#include "numerics/CSpec1dIntPolynomElemXCopyExt.h"

namespace VELN::HRV {

// Applies a polynomial inside a range and returns x unchanged elsewhere. A range of fewer than two
// entries is replaced by the open bounds, so Inside can index entries 0 and 1.
CSpec1dIntPolynomElemXCopyExt::CSpec1dIntPolynomElemXCopyExt(std::uint32_t geomIndex,
                                                             const std::vector<double>& x,
                                                             const std::vector<double>& y)
    : CSpec1dPolynomElemBase(geomIndex, y),
      m_vRange(x.size() < 2 ? std::vector<double>{-kOpenBound, kOpenBound} : x) {}

bool CSpec1dIntPolynomElemXCopyExt::Inside(double x) const {
    return InsidePolynomRange(x, m_vRange[0], m_vRange[1]);
}

double CSpec1dIntPolynomElemXCopyExt::Evaluate(const CFunctionImp&, double x, int) const {
    // Nothing blends the two branches: with P(10) = 10.5 at upper edge 10, x = 11 gives plain 11.
    return Inside(x) ? P(x) : x;
}

double CSpec1dIntPolynomElemXCopyExt::Derivative(const CFunctionImp&, double x, int) const {
    // Must use the same test as Evaluate, so that the slope belongs to the branch that gave the
    // value.
    return Inside(x) ? PSlope(x) : 1.0;
}

void CSpec1dIntPolynomElemXCopyExt::AssignFields(const CSpec1dIntPolynomElemXCopyExt& other) {
    AssignPolynomial(other);
    m_vRange = other.m_vRange;
}

} // namespace VELN::HRV
