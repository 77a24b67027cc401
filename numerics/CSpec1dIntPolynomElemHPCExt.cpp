// HPC-extended polynomial element.
#include "numerics/CSpec1dIntPolynomElemHPCExt.h"

namespace VELN::HRV {

// Evaluates a correction polynomial inside a range and, outside it, the identity plus a fading
// remnant of the edge's excess. Evaluate and Derivative pass the three leading extension entries
// to shared helpers, and the owner-taking scalar forms ignore owner and mode. The vector form
// makes the same inside/outside choice itself, through Inside and Extended, so the two paths must
// be changed together.
CSpec1dIntPolynomElemHPCExt::CSpec1dIntPolynomElemHPCExt(std::uint32_t geomIndex,
                                                         const std::vector<double>& x,
                                                         const std::vector<double>& y)
    : CSpec1dPolynomElemBase(geomIndex, y), m_vExtension(HPCExtensionOf(x)) {}

bool CSpec1dIntPolynomElemHPCExt::Inside(double x) const {
    return InsidePolynomRange(x, m_vExtension[0], m_vExtension[1]);
}

double CSpec1dIntPolynomElemHPCExt::Extended(double x, double edge, double pEdge) const {
    return HPCExtendedOutside(x, edge, pEdge, m_vExtension[2]);
}

double CSpec1dIntPolynomElemHPCExt::Evaluate(double x) const {
    return HPCExtendedValue(m_vCoeffs, m_nDegree, m_vExtension[0], m_vExtension[1], m_vExtension[2],
                            x);
}

double CSpec1dIntPolynomElemHPCExt::Derivative(double x) const {
    return HPCExtendedSlope(m_vCoeffs, m_nDegree, m_vExtension[0], m_vExtension[1], m_vExtension[2],
                            x);
}

double CSpec1dIntPolynomElemHPCExt::Evaluate(const CFunctionImp&, double x, int) const {
    return Evaluate(x);
}

void CSpec1dIntPolynomElemHPCExt::Evaluate(const CFunctionImp&, const std::vector<double>& x,
                                           std::vector<double>& y, int) const {
    // P at both edges depends on the element alone, so each outside x costs only the damping term.
    const double pLow = P(m_vExtension[0]);
    const double pHigh = P(m_vExtension[1]);
    // Zeroes y before x is read, so x and y must be different vectors.
    y.assign(x.size(), 0.0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double xi = x[i];
        if (Inside(xi)) {
            y[i] = P(xi);
        } else {
            // With range [0, 10], c = 1 and P(10) = 10.5, x = 12 takes the upper edge: 0.5 *
            // exp(-4) + 12, about 12.009.
            const bool below = xi < m_vExtension[0];
            y[i] = Extended(xi, below ? m_vExtension[0] : m_vExtension[1], below ? pLow : pHigh);
        }
    }
}

double CSpec1dIntPolynomElemHPCExt::Derivative(const CFunctionImp&, double x, int) const {
    return Derivative(x);
}

void CSpec1dIntPolynomElemHPCExt::AssignFields(const CSpec1dIntPolynomElemHPCExt& other) {
    AssignPolynomial(other);
    m_vExtension = other.m_vExtension;
}

} // namespace VELN::HRV
