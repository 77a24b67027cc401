// Defaults of the function element contract.
#include "numerics/CFuncBaseElem.h"

#include "numerics/CFunctionImp.h"
#include "numerics/NewtonBisection.h"

namespace VELN::HRV {

// Derives the vector, slope, inversion and node operations of an element from its scalar Evaluate
// and its geometric index. Inversion calls Evaluate and Derivative virtually, so an element with
// its own slope formula improves its inversion too. Coordinates are looked up through the owner,
// which must therefore be the function whose lists the stored indices refer to.
CFuncBaseElem::~CFuncBaseElem() = default;

CFuncBaseElem& CFuncBaseElem::operator=(const CFuncBaseElem& other) {
    if (this != &other) {
        m_nGeomIndex = other.m_nGeomIndex;
        m_vCoefIndices = other.m_vCoefIndices;
    }
    return *this;
}

void CFuncBaseElem::Evaluate(const CFunctionImp& owner, const std::vector<double>& x,
                             std::vector<double>& y, int mode) const {
    // Fills y before x is read, so x and y must be different vectors.
    y.assign(x.size(), 0.0);
    for (std::size_t i = 0; i < x.size(); ++i)
        y[i] = Evaluate(owner, x[i], mode);
}

double CFuncBaseElem::Derivative(const CFunctionImp& owner, double x, int mode) const {
    return CentralDifference([&](double z) { return Evaluate(owner, z, mode); }, x);
}

double CFuncBaseElem::Inverse(const CFunctionImp& owner, double y, double x0, double a, double b,
                              std::uint32_t& status, double& residual, int mode) const {
    const double tol = ElementInverseTolerance(y);
    return SolveNewtonBisection([&](double x) { return Evaluate(owner, x, mode); },
                                [&](double x) { return Derivative(owner, x, mode); }, y, x0, a, b,
                                tol, status, residual);
}

void CFuncBaseElem::Inverse(const CFunctionImp& owner, const std::vector<double>& y,
                            std::vector<double>& x, double x0, double a, double b,
                            std::vector<int>& status, std::vector<double>& residual,
                            int mode) const {
    const std::size_t n = y.size();
    x.assign(n, 0.0);
    status.assign(n, 0);
    residual.assign(n, 0.0);
    double start = x0;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t elementStatus = 0;
        x[i] = Inverse(owner, y[i], start, a, b, elementStatus, residual[i], mode);
        status[i] = static_cast<int>(elementStatus);
        // The solution seeds the next search even when its status is 0, so neighbouring targets
        // are best passed next to each other.
        start = x[i];
    }
}

void CFuncBaseElem::GetNodes(const CFunctionImp& owner, std::vector<double>& out) const {
    // The nodes come in the geometric element's own point order, each point index being resolved
    // through the owner.
    const CGeomBaseElem& geom = owner.GeomElem(m_nGeomIndex);
    const std::uint32_t n = geom.PointCount();
    out.assign(n, 0.0);
    for (std::uint32_t i = 0; i < n; ++i)
        out[i] = owner.PointX(geom.PointIndex(i));
}

bool CFuncBaseElem::IsInside(const CFunctionImp& owner, double x) const {
    // Contains gives a code rather than a bool; every non-zero code counts as inside.
    return owner.GeomElem(m_nGeomIndex).Contains(owner, x) != 0;
}

} // namespace VELN::HRV
