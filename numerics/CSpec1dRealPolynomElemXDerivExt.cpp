// Real-exponent polynomial element with linear continuation.
#include "numerics/CSpec1dRealPolynomElemXDerivExt.h"

namespace VELN::HRV {

// Delegates value and slope to m_polynomial, which is built from the range, the coefficients and
// the two exponent parameters. The base keeps its own coefficient list from the same y; here it
// sets only the number of zero weights, not the value.
CSpec1dRealPolynomElemXDerivExt::CSpec1dRealPolynomElemXDerivExt(std::uint32_t geomIndex,
                                                                 const std::vector<double>& x,
                                                                 const std::vector<double>& y,
                                                                 double exponentOffset,
                                                                 double exponentStep)
    : CSpec1dPolynomElemBase(geomIndex, y), m_polynomial(x, y, exponentOffset, exponentStep) {}

double CSpec1dRealPolynomElemXDerivExt::Evaluate(const CFunctionImp&, double x, int) const {
    return m_polynomial.Value(x);
}

double CSpec1dRealPolynomElemXDerivExt::Derivative(const CFunctionImp&, double x, int) const {
    return m_polynomial.Slope(x);
}

void CSpec1dRealPolynomElemXDerivExt::AssignFields(const CSpec1dRealPolynomElemXDerivExt& other) {
    // Both parts are assigned, otherwise the weight count and the evaluated polynomial could come
    // from different elements.
    AssignPolynomial(other);
    m_polynomial = other.m_polynomial;
}

} // namespace VELN::HRV
