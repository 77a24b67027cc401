// What the four polynomial elements share: the coefficient list with its degree, weights that
// are all zero (a polynomial element's value is not a weighted sum of the owner's coefficients),
// and, for the range-extended ones, vector inversion with continuation.
#pragma once

#include "numerics/CFuncBaseElem.h"
#include "numerics/ContinuationInverse.h"
#include "numerics/PolynomialHorner.h"

namespace VELN::HRV {

// Vector inversion of a polynomial element: the contract's default, or with continuation.
enum class EPolynomVectorInverse { Default, Continuation };

template <class Derived, EPolynomVectorInverse VectorInverse>
class CSpec1dPolynomElemBase : public CFuncElemImpl<Derived> {
public:
    using CFuncBaseElem::Evaluate;
    using CFuncBaseElem::Inverse;

    void Inverse(const CFunctionImp& owner, const std::vector<double>& y, std::vector<double>& x,
                 double x0, double a, double b, std::vector<int>& status,
                 std::vector<double>& residual, int mode) const override {
        if constexpr (VectorInverse == EPolynomVectorInverse::Continuation)
            InverseWithContinuation(*this, owner, y, x, x0, a, b, status, residual, mode);
        else
            CFuncBaseElem::Inverse(owner, y, x, x0, a, b, status, residual, mode);
    }
    std::vector<double> GetWeights(const CFunctionImp&, double, int) const override {
        return std::vector<double>(m_vCoeffs.size(), 0.0);
    }

protected:
    // Coefficients y in ascending powers; an empty y gives the zero polynomial.
    CSpec1dPolynomElemBase(std::uint32_t geomIndex, const std::vector<double>& y)
        : CFuncElemImpl<Derived>(geomIndex), m_vCoeffs(PolynomCoefficients(y)),
          m_nDegree(static_cast<int>(m_vCoeffs.size()) - 1) {}

    double P(double x) const { return HornerValue(m_vCoeffs, m_nDegree, x); }
    double PSlope(double x) const { return HornerDerivative(m_vCoeffs, m_nDegree, x); }
    void AssignPolynomial(const CSpec1dPolynomElemBase& other) {
        m_vCoeffs = other.m_vCoeffs;
        m_nDegree = other.m_nDegree;
    }

    std::vector<double> m_vCoeffs; // c0 .. cN
    int m_nDegree;                 // N
};

} // namespace VELN::HRV
