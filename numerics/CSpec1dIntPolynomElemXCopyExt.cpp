// Polynomial element that is the identity outside its range.
#include "numerics/CSpec1dIntPolynomElemXCopyExt.h"

#include "numerics/ContinuationInverse.h"
#include "numerics/PolynomialHorner.h"

namespace VELN::HRV {

CSpec1dIntPolynomElemXCopyExt::CSpec1dIntPolynomElemXCopyExt(std::uint32_t geomIndex,
                                                             const std::vector<double>& x,
                                                             const std::vector<double>& y)
    : CFuncElemImpl(geomIndex), m_vCoeffs(PolynomCoefficients(y)),
      m_vRange(x.size() < 2 ? std::vector<double>{-kOpenBound, kOpenBound} : x),
      m_nDegree(static_cast<int>(m_vCoeffs.size()) - 1) {}

bool CSpec1dIntPolynomElemXCopyExt::Inside(double x) const {
    return InsidePolynomRange(x, m_vRange[0], m_vRange[1]);
}

double CSpec1dIntPolynomElemXCopyExt::Evaluate(const CFunctionImp&, double x, int) const {
    return Inside(x) ? HornerValue(m_vCoeffs, m_nDegree, x) : x;
}

double CSpec1dIntPolynomElemXCopyExt::Derivative(const CFunctionImp&, double x, int) const {
    return Inside(x) ? HornerDerivative(m_vCoeffs, m_nDegree, x) : 1.0;
}

void CSpec1dIntPolynomElemXCopyExt::Inverse(const CFunctionImp& owner, const std::vector<double>& y,
                                            std::vector<double>& x, double x0, double a, double b,
                                            std::vector<int>& status, std::vector<double>& residual,
                                            int mode) const {
    InverseWithContinuation(*this, owner, y, x, x0, a, b, status, residual, mode);
}

std::vector<double> CSpec1dIntPolynomElemXCopyExt::GetWeights(const CFunctionImp&, double,
                                                              int) const {
    return std::vector<double>(m_vCoeffs.size(), 0.0);
}

void CSpec1dIntPolynomElemXCopyExt::AssignFields(const CSpec1dIntPolynomElemXCopyExt& other) {
    m_vCoeffs = other.m_vCoeffs;
    m_vRange = other.m_vRange;
    m_nDegree = other.m_nDegree;
}

} // namespace VELN::HRV
