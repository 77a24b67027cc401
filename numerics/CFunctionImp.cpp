// Shared data and default algorithms of the function implementations.
#include "numerics/CFunctionImp.h"

#include "numerics/NewtonBisection.h"

#include <algorithm>
#include <cmath>

namespace VELN::HRV {

namespace {
// Holds the index-addressed lists of a function and builds the vector, slope and inversion
// operations on the scalar Evaluate that each kind supplies. Inversion runs through the virtual
// Evaluate and Derivative, so a kind that overrides either changes its inversion as well. Points
// and elements refer to each other by list position, which is why copying keeps the order and the
// Append helpers add only at the end.
constexpr double kRelativeTolerance = 1e-10;
// Used by the vector forms and the inversions, whose signatures carry no mode.
constexpr int kEvaluationMode = 1;
} // namespace

CFunctionImp::CFunctionImp() : m_nLevelCount(0) {}

CFunctionImp::CFunctionImp(const CFunctionImp& other)
    : m_nLevelCount(other.m_nLevelCount), m_vParams(other.m_vParams),
      m_vCoefficients(other.m_vCoefficients) {
    // Reserving first also protects ownership: Clone returns a raw pointer, and a reallocation
    // failing inside emplace_back would leak it.
    m_vPoints.reserve(other.m_vPoints.size());
    for (const auto& point : other.m_vPoints)
        m_vPoints.emplace_back(point->Clone());
    m_vGeomElems.reserve(other.m_vGeomElems.size());
    for (const auto& elem : other.m_vGeomElems)
        m_vGeomElems.emplace_back(elem->Clone());
    m_vFuncElems.reserve(other.m_vFuncElems.size());
    for (const auto& elem : other.m_vFuncElems)
        m_vFuncElems.emplace_back(elem->Clone());
}

CFunctionImp::~CFunctionImp() = default;

void CFunctionImp::Init(const std::vector<double>& x, const std::vector<double>& y,
                        const std::vector<int>& params, std::uint32_t& status) {
    // Stored before the virtual Init runs, so that a kind can read m_vParams while it builds its
    // lists.
    m_vParams = params;
    Init(x, y, status);
}

void CFunctionImp::Evaluate(const std::vector<double>& x, std::vector<double>& y) const {
    // Entries of y beyond the size of x keep their old values.
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i)
        y[i] = Evaluate(x[i], kEvaluationMode);
}

double CFunctionImp::Derivative(double x, int mode) const {
    return CentralDifference([&](double z) { return Evaluate(z, mode); }, x);
}

void CFunctionImp::Derivative(const std::vector<double>& x, std::vector<double>& dy) const {
    const std::size_t n = std::min(x.size(), dy.size());
    for (std::size_t i = 0; i < n; ++i)
        dy[i] = Derivative(x[i], kEvaluationMode);
}

double CFunctionImp::Inverse(double y, double x0, double a, double b, std::uint32_t& status,
                             double& residual) const {
    // For y = 500 the residual may be up to 5e-8.
    const double tol = std::fabs(y) * kRelativeTolerance; // no floor: y = 0 needs an exact root
    return SolveNewtonBisection([this](double x) { return Evaluate(x, kEvaluationMode); },
                                [this](double x) { return Derivative(x, kEvaluationMode); }, y, x0,
                                a, b, tol, status, residual);
}

void CFunctionImp::Inverse(const std::vector<double>& y, std::vector<double>& x, double x0,
                           double a, double b, std::vector<int>& status,
                           std::vector<double>& residual) const {
    // With 5 targets and room for 3 in x, 3 are solved and status and residual end up with 3
    // entries.
    const std::size_t n = std::min(y.size(), x.size());
    status.resize(n, 0);
    residual.resize(n, 0.0);
    double start = x0;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t elementStatus = 0;
        x[i] = Inverse(y[i], start, a, b, elementStatus, residual[i]);
        status[i] = static_cast<int>(elementStatus);
        // Carried over without looking at the status, so an unconverged result also becomes the
        // next start.
        start = x[i];
    }
}

void CFunctionImp::GetNodes(std::vector<double>& out) const {
    out.resize(m_vPoints.size());
    for (std::size_t i = 0; i < m_vPoints.size(); ++i)
        out[i] = m_vPoints[i]->GetX();
}

std::uint32_t CFunctionImp::AppendPoint(double x) {
    m_vPoints.push_back(std::make_unique<CGeomPoint1d>(x));
    // The returned index is what elements store to refer to this point; the first point gets 0.
    return static_cast<std::uint32_t>(m_vPoints.size() - 1);
}

std::uint32_t CFunctionImp::AppendGeomElem(std::unique_ptr<CGeomBaseElem> elem) {
    // The list takes ownership, and the element's address stays the same when the list grows.
    m_vGeomElems.push_back(std::move(elem));
    return static_cast<std::uint32_t>(m_vGeomElems.size() - 1);
}

std::uint32_t CFunctionImp::AppendFuncElem(std::unique_ptr<CFuncBaseElem> elem) {
    m_vFuncElems.push_back(std::move(elem));
    return static_cast<std::uint32_t>(m_vFuncElems.size() - 1);
}

} // namespace VELN::HRV
