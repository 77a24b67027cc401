// Polynomial element without a range: P(x) = c0 + c1 x + ... + cN x^N everywhere
// (element code 7, function type 4). Immutable after construction.
#pragma once

#include "numerics/CSpec1dPolynomElemBase.h"

namespace VELN::HRV {

class CSpec1dIntPolynomElemXAll
    : public CSpec1dPolynomElemBase<CSpec1dIntPolynomElemXAll, EPolynomVectorInverse::Default> {
public:
    CSpec1dIntPolynomElemXAll(std::uint32_t geomIndex, const std::vector<double>& y)
        : CSpec1dPolynomElemBase(geomIndex, y) {}

    double Evaluate(const CFunctionImp&, double x, int) const override { return P(x); }
    double Derivative(const CFunctionImp&, double x, int) const override { return PSlope(x); }
    std::uint32_t GetTypeCode() const override { return 7; }

    void AssignFields(const CSpec1dIntPolynomElemXAll& other) { AssignPolynomial(other); }
};

} // namespace VELN::HRV
