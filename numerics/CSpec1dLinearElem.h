// Piecewise-linear interval element (element code 4, function type 2 and every unknown type):
// linear interpolation between the nodes, constant beyond both end nodes.
#pragma once

#include "numerics/CSpec1dIntervalElemBase.h"

namespace VELN::HRV {

class CSpec1dLinearElem : public CSpec1dIntervalElemBase<CSpec1dLinearElem> {
public:
    // At least one value per node.
    CSpec1dLinearElem(std::uint32_t geomIndex, const std::vector<double>& nodes,
                      const std::vector<double>& values);
    CSpec1dLinearElem(const CSpec1dLinearElem& other) = default;

    using CSpec1dIntervalElemBase::Evaluate;
    double Evaluate(const CFunctionImp& owner, double x, int mode) const override;
    // Slope of the interval holding x; 0 beyond the end nodes.
    double Derivative(const CFunctionImp& owner, double x, int mode) const override;
    // {1 - t, t} for the interval holding x; {0, 0} outside [X[0], X[n-1]).
    std::vector<double> GetWeights(const CFunctionImp& owner, double x, int mode) const override;
    std::uint32_t GetTypeCode() const override { return 4; }

    double VectorValue(const IntervalHit& hit, double x) const;

private:
    double Value(const IntervalHit& hit, double x, double rightEnd) const;
    double Fraction(int k, double x) const;
};

} // namespace VELN::HRV
