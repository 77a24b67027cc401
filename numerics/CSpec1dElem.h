// The geometric element of every one-interval function: the interval between the owner's
// points 0 (first node) and 1 (last node). It keeps no data of its own.
#pragma once

#include "numerics/CGeomBaseElem.h"

namespace VELN::HRV {

class CSpec1dElem : public CGeomBaseElem {
public:
    CSpec1dElem() = default;
    CSpec1dElem(const CSpec1dElem&) = default;

    CGeomBaseElem* Clone() const override { return new CSpec1dElem(*this); }
    // x between the two points in either orientation, no tolerance; 0 for a NaN x.
    int Contains(const CFunctionImp& owner, double x) const override;
    double Length(const CFunctionImp& owner) const override;
    double IndexSpan() const override { return 1.0; }
    std::uint32_t PointIndex(std::uint32_t i) const override { return i < 2 ? i : 0; }
    std::uint32_t PointCount() const override { return 2; }
    std::uint32_t TypeCode() const override { return 2; }
    CGeomBaseElem& operator=(const CGeomBaseElem&) override { return *this; }
};

} // namespace VELN::HRV
