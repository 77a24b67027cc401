// A point of a function implementation's geometry, and its one-dimensional form.
#pragma once

#include <cstdint>

namespace VELN::HRV {

class CGeomBasePoint {
public:
    explicit CGeomBasePoint(std::uint32_t dimension) : m_nDimension(dimension) {}
    CGeomBasePoint(const CGeomBasePoint& other) = default;
    virtual ~CGeomBasePoint() = default;
    virtual CGeomBasePoint& operator=(const CGeomBasePoint& other) {
        m_nDimension = other.m_nDimension;
        return *this;
    }
    virtual CGeomBasePoint* Clone() const = 0;
    virtual double GetX() const = 0;

    std::uint32_t GetDimension() const { return m_nDimension; }

private:
    std::uint32_t m_nDimension; // number of coordinates
};

// A point on the x axis.
class CGeomPoint1d : public CGeomBasePoint {
public:
    explicit CGeomPoint1d(double x) : CGeomBasePoint(1), m_dX(x) {}
    CGeomPoint1d(const CGeomPoint1d& other) = default;
    CGeomPoint1d& operator=(const CGeomPoint1d& other) = default;
    CGeomBasePoint* Clone() const override { return new CGeomPoint1d(*this); }
    double GetX() const override { return m_dX; }

private:
    double m_dX; // coordinate on the function's axis
};

} // namespace VELN::HRV
