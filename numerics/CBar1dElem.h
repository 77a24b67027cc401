// A bar of a fixed grid: the geometric element between two grid points (left, right), with an
// optional middle point where a Haar element changes sign.
//
// Containment is tolerant by 1e-8 at both ends in the left-to-right orientation and exact when
// the bar runs the other way.
#pragma once

#include "numerics/CGeomBaseElem.h"

#include <vector>

namespace VELN::HRV {

class CBar1dElem : public CGeomBaseElem {
public:
    CBar1dElem(std::uint32_t left, std::uint32_t right) : m_vPointIndices{left, right} {}
    CBar1dElem(std::uint32_t left, std::uint32_t right, std::uint32_t middle)
        : m_vPointIndices{left, right, middle} {}
    CBar1dElem(const CBar1dElem&) = default;

    CGeomBaseElem* Clone() const override { return new CBar1dElem(*this); }
    int Contains(const CFunctionImp& owner, double x) const override;
    double Length(const CFunctionImp& owner) const override;
    // Grid steps between the end points.
    double IndexSpan() const override;
    // The stored index i (left, right, middle); 0 beyond them.
    std::uint32_t PointIndex(std::uint32_t i) const override {
        return i < m_vPointIndices.size() ? m_vPointIndices[i] : 0;
    }
    std::uint32_t PointCount() const override { return 2; }
    std::uint32_t TypeCode() const override { return 1; }
    // Copies the point indices of another bar; anything else changes nothing.
    CGeomBaseElem& operator=(const CGeomBaseElem& other) override;

private:
    std::vector<std::uint32_t> m_vPointIndices; // indices into the owner's points
};

} // namespace VELN::HRV
