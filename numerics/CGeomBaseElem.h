// A geometric element of a function implementation: an interval of the owner's points.
//
// Geometric elements hold point indices, never coordinates; every operation that needs a
// coordinate receives the owning implementation and reads its point list.
#pragma once

#include <cstdint>

namespace VELN::HRV {

class CFunctionImp;

class CGeomBaseElem {
public:
    virtual ~CGeomBaseElem() = default;
    virtual CGeomBaseElem* Clone() const = 0;
    // 1 when x lies in the element, else 0.
    virtual int Contains(const CFunctionImp& owner, double x) const = 0;
    virtual double Length(const CFunctionImp& owner) const = 0;
    // Number of grid steps the element covers.
    virtual double IndexSpan() const = 0;
    virtual std::uint32_t PointIndex(std::uint32_t i) const = 0;
    virtual std::uint32_t PointCount() const = 0;
    virtual std::uint32_t TypeCode() const = 0;
    virtual CGeomBaseElem& operator=(const CGeomBaseElem& other) = 0;

protected:
    CGeomBaseElem() = default;
    CGeomBaseElem(const CGeomBaseElem&) = default;
};

} // namespace VELN::HRV
