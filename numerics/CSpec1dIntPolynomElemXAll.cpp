// Polynomial element without a range.
#include "numerics/CSpec1dIntPolynomElemXAll.h"

#include "numerics/PolynomialHorner.h"

namespace VELN::HRV {

// Evaluates one polynomial and its slope at any x by Horner's scheme, without a range test. For
// coefficients {1, 2, 3} the degree is 2, so x = 2 gives 17 with slope 14.
CSpec1dIntPolynomElemXAll::CSpec1dIntPolynomElemXAll(std::uint32_t geomIndex,
                                                     const std::vector<double>& y)
    : CFuncElemImpl(geomIndex), m_vCoeffs(PolynomCoefficients(y)),
      m_nDegree(static_cast<int>(m_vCoeffs.size()) - 1) {}

double CSpec1dIntPolynomElemXAll::Evaluate(const CFunctionImp&, double x, int) const {
    return HornerValue(m_vCoeffs, m_nDegree, x);
}

double CSpec1dIntPolynomElemXAll::Derivative(const CFunctionImp&, double x, int) const {
    return HornerDerivative(m_vCoeffs, m_nDegree, x);
}

std::vector<double> CSpec1dIntPolynomElemXAll::GetWeights(const CFunctionImp&, double, int) const {
    // One zero per stored coefficient, whatever x is.
    return std::vector<double>(m_vCoeffs.size(), 0.0);
}

void CSpec1dIntPolynomElemXAll::AssignFields(const CSpec1dIntPolynomElemXAll& other) {
    // List and degree go together, since the Horner helpers receive both.
    m_vCoeffs = other.m_vCoeffs;
    m_nDegree = other.m_nDegree;
}

} // namespace VELN::HRV
