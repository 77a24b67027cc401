// Haar grid element (element code 2): +c / sqrt(s) up to and at the bar's split point and
// -c / sqrt(s) right of it, s the bar's grid steps. The split point is the bar's middle point,
// or the midpoint of its ends for a bar without one. Mode 2 gives the unsigned, unnormalised
// value c on both halves.
#pragma once

#include "numerics/CFuncBaseElem.h"

namespace VELN::HRV {

inline constexpr int kHaarUnsignedMode = 2;

class CHaar1dElem : public CFuncElemImpl<CHaar1dElem> {
public:
    CHaar1dElem(std::uint32_t geomIndex, std::uint32_t coefIndex);

    using CFuncBaseElem::Evaluate;
    double Evaluate(const CFunctionImp& owner, double x, int mode) const override;
    std::vector<double> GetWeights(const CFunctionImp& owner, double x, int mode) const override;
    std::uint32_t GetTypeCode() const override { return 2; }

    void AssignFields(const CHaar1dElem&) {}

private:
    // The element's value for coefficient c.
    double ValueFor(const CFunctionImp& owner, double c, double x, int mode) const;
};

} // namespace VELN::HRV
