// What the spline and Akima elements share: their own copy of the nodes, which GetNodes returns,
// and four zero weights (their values are not weighted sums of the owner's coefficients).
#pragma once

#include "numerics/CFuncBaseElem.h"

namespace VELN::HRV {

template <class Derived, class Base = CFuncBaseElem>
class CSpec1dTabulatedElemBase : public CFuncElemImpl<Derived, Base> {
public:
    std::vector<double> GetWeights(const CFunctionImp&, double, int) const override {
        return {0.0, 0.0, 0.0, 0.0};
    }
    void GetNodes(const CFunctionImp&, std::vector<double>& nodes) const override {
        nodes = m_vNodes;
    }

protected:
    CSpec1dTabulatedElemBase(std::uint32_t geomIndex, const std::vector<double>& nodes)
        : CFuncElemImpl<Derived, Base>(geomIndex), m_vNodes(nodes) {}

    std::vector<double> m_vNodes; // X
};

} // namespace VELN::HRV
