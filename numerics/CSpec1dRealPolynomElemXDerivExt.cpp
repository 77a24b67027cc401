// Real-exponent polynomial element with linear continuation.
#include "numerics/CSpec1dRealPolynomElemXDerivExt.h"

#include <cmath>

namespace VELN::HRV {

namespace {
// Range used when the nodes are not exactly [lo, hi].
constexpr double kDefaultLow = 1e-10;
constexpr double kDefaultHigh = 1.0;

// pow(base, e), skipping the call for e = 0, where pow returns exactly 1 for every base (NaN
// included): the calibrations' exponent offset is 0, and the step 1 makes the slope's power 0.
double PowOrOne(double base, double e) {
    return e == 0.0 ? 1.0 : std::pow(base, e);
}

std::vector<double> RealPolynomRange(const std::vector<double>& x) {
    if (x.size() != 2)
        return {kDefaultLow, kDefaultHigh};
    return {x[0] < 0 ? 0.0 : x[0], x[1] < 0 ? 0.0 : x[1]};
}
} // namespace

CSpec1dRealPolynomElemXDerivExt::CSpec1dRealPolynomElemXDerivExt(std::uint32_t geomIndex,
                                                                 const std::vector<double>& x,
                                                                 const std::vector<double>& y,
                                                                 double exponentOffset,
                                                                 double exponentStep)
    : CSpec1dPolynomElemBase(geomIndex, y), m_vRange(RealPolynomRange(x)),
      m_dExponentOffset(exponentOffset), m_dExponentStep(exponentStep) {}

double CSpec1dRealPolynomElemXDerivExt::InsideValue(double x) const {
    double t = 0.0;
    double s = 1.0;
    if (x > 0) {
        t = std::pow(x, m_dExponentStep);
        s = PowOrOne(t, m_dExponentOffset);
    }
    return s * P(t);
}

double CSpec1dRealPolynomElemXDerivExt::InsideDerivative(double x) const {
    const double q = m_dExponentStep;
    const double p = m_dExponentOffset;
    if (p != 0.0 && x > 0) {
        // Exact slope of sum ci x^(q (i + p)): (s / x) * sum ci q (i + p) t^i.
        const double t = std::pow(x, q);
        const double s = std::pow(t, p);
        double d = m_vCoeffs[m_nDegree] * q * (m_nDegree + p);
        for (int i = m_nDegree - 1; i >= 0; --i)
            d = d * t + m_vCoeffs[i] * q * (i + p);
        return d * s / x;
    }
    // p = 0: d = sum i q ci t^(i - 1), times w = x^(q - 1); for x <= 0 this is q c1.
    double w = 1.0;
    double t = 0.0;
    if (x > 0) {
        w = PowOrOne(x, q + p - 1);
        t = std::pow(x, q);
    }
    double e = m_nDegree * q;
    double d = e * m_vCoeffs[m_nDegree];
    for (int i = m_nDegree - 1; i >= 1; --i) {
        e = e - q;
        d = t * d + e * m_vCoeffs[i];
    }
    return d * w;
}

double CSpec1dRealPolynomElemXDerivExt::Evaluate(const CFunctionImp&, double x, int) const {
    const double lo = m_vRange[0];
    const double hi = m_vRange[1];
    if (InsidePolynomRange(x, lo, hi))
        return InsideValue(x);
    if (x <= lo)
        return InsideValue(lo) - (lo - x) * InsideDerivative(lo);
    return InsideValue(hi) + (x - hi) * InsideDerivative(hi);
}

double CSpec1dRealPolynomElemXDerivExt::Derivative(const CFunctionImp&, double x, int) const {
    const double lo = m_vRange[0];
    const double hi = m_vRange[1];
    if (InsidePolynomRange(x, lo, hi))
        return InsideDerivative(x);
    return InsideDerivative(x <= lo ? lo : hi);
}

void CSpec1dRealPolynomElemXDerivExt::AssignFields(const CSpec1dRealPolynomElemXDerivExt& other) {
    AssignPolynomial(other);
    m_vRange = other.m_vRange;
    m_dExponentOffset = other.m_dExponentOffset;
    m_dExponentStep = other.m_dExponentStep;
}

} // namespace VELN::HRV
