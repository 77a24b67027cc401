// Constant grid element (element code 1): its coefficient scaled by 1 / sqrt(grid steps of its
// bar), so that over the bar's steps it carries unit weight in a Haar decomposition.
#pragma once

#include "numerics/CFuncBaseElem.h"

namespace VELN::HRV {

class CConst1dElem : public CFuncElemImpl<CConst1dElem> {
public:
    CConst1dElem(std::uint32_t geomIndex, std::uint32_t coefIndex);

    using CFuncBaseElem::Evaluate;
    double Evaluate(const CFunctionImp& owner, double x, int mode) const override;
    std::vector<double> GetWeights(const CFunctionImp& owner, double x, int mode) const override;
    std::uint32_t GetTypeCode() const override { return 1; }

    void AssignFields(const CConst1dElem&) {}
};

} // namespace VELN::HRV
