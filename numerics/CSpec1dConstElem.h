// Piecewise-constant interval element (element code 5, function type 1): V[k] on [X[k], X[k+1]).
// Beyond the last node the scalar value is the last value of V (the vector form: V[n-2], the last
// interval's value); before the first node V[0].
#pragma once

#include "numerics/CSpec1dIntervalElemBase.h"

namespace VELN::HRV {

class CSpec1dConstElem : public CSpec1dIntervalElemBase<CSpec1dConstElem> {
public:
    // At least max(1, n - 1) values (one per interval).
    CSpec1dConstElem(std::uint32_t geomIndex, const std::vector<double>& nodes,
                     const std::vector<double>& values);
    CSpec1dConstElem(const CSpec1dConstElem& other) = default;

    using CSpec1dIntervalElemBase::Evaluate;
    double Evaluate(const CFunctionImp& owner, double x, int mode) const override;
    double Derivative(const CFunctionImp&, double, int) const override { return 0.0; }
    std::vector<double> GetWeights(const CFunctionImp& owner, double x, int mode) const override;
    std::uint32_t GetTypeCode() const override { return 5; }

    double VectorValue(const IntervalHit& hit, double x) const;

private:
    double Value(const IntervalHit& hit, double rightEnd) const;
};

} // namespace VELN::HRV
