// Linear grid element (element code 3): the straight line through its two coefficients at the
// bar's left and right points; it extrapolates beyond them.
#pragma once

#include "numerics/CFuncBaseElem.h"

namespace VELN::HRV {

class CLinear1dElem : public CFuncElemImpl<CLinear1dElem> {
public:
    CLinear1dElem(std::uint32_t geomIndex, std::uint32_t coefIndex0, std::uint32_t coefIndex1);

    using CFuncBaseElem::Evaluate;
    double Evaluate(const CFunctionImp& owner, double x, int mode) const override;
    // {1 - t, t} with t the position of x along the bar.
    std::vector<double> GetWeights(const CFunctionImp& owner, double x, int mode) const override;
    std::uint32_t GetTypeCode() const override { return 3; }

    void AssignFields(const CLinear1dElem&) {}

private:
    // (x - left) / (right - left): the signed difference, so bars running right to left
    // interpolate as well (a zero-length bar gives IEEE results).
    double Position(const CFunctionImp& owner, double x) const;
};

} // namespace VELN::HRV
