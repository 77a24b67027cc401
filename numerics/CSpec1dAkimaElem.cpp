// Akima element.
#include "numerics/CSpec1dAkimaElem.h"

#include "numerics/HRVExceptionKinds.h"

#include <algorithm>

namespace VELN::HRV {

namespace {
// Splits one packed vector into node values, slopes and an optional floor, then evaluates by
// handing them to the Akima kernel and raising the result to the floor. The public constructor
// delegates to the protected one, through which a derived element supplies its own source name for
// the exception. ClampMode is asked at each evaluation, so a derived element changes the curve by
// overriding it alone.
constexpr std::uint32_t kLineConstruct = 119;
} // namespace

CSpec1dAkimaElem::CSpec1dAkimaElem(std::uint32_t geomIndex, const std::vector<double>& x,
                                   const std::vector<double>& y)
    : CSpec1dAkimaElem(geomIndex, x, y, ".\\CSpec1dAkimaElem") {}

CSpec1dAkimaElem::CSpec1dAkimaElem(std::uint32_t geomIndex, const std::vector<double>& x,
                                   const std::vector<double>& y, const char* sourceFile)
    : CSpec1dTabulatedElemBase(geomIndex, x), m_dLowerBound(-kOpenBound) {
    const std::size_t n = x.size();
    // More than 2 n entries are accepted because a floor may follow. With 3 nodes, entries 0 to 2
    // are values, 3 to 5 slopes, and entry 6, if present, the floor.
    if (y.size() < 2 * n)
        throw EXCEPTION::MakeBaseException(
            sourceFile, kLineConstruct,
            "not initialized correctly, 2*xValues.size() > yValues.size()");
    m_vValues.assign(y.begin(), y.begin() + n);
    m_vSlopes.assign(y.begin() + n, y.begin() + 2 * n);
    if (y.size() > 2 * n)
        m_dLowerBound = y[2 * n];
}

double CSpec1dAkimaElem::Evaluate(const CFunctionImp&, double x, int) const {
    double y = 0.0;
    double dy = 0.0;
    int status = 0;
    m_akima.xy_akima(x, y, dy, m_vNodes, m_vValues, m_vSlopes, status, ClampMode());
    // std::max returns its first argument when the comparison fails, so a NaN from the kernel
    // becomes the floor here, while the vector form below keeps the NaN.
    return std::max(m_dLowerBound, y);
}

void CSpec1dAkimaElem::Evaluate(const CFunctionImp&, const std::vector<double>& xs,
                                std::vector<double>& ys, int) const {
    std::vector<double> dys(xs.size(), 0.0);
    ys.assign(xs.size(), 0.0);
    int status = 0;
    m_akima.xy_akima(xs, ys, dys, m_vNodes, m_vValues, m_vSlopes, status, ClampMode());
    for (double& y : ys)
        y = std::max(y, m_dLowerBound);
}

void CSpec1dAkimaElem::AssignFields(const CSpec1dAkimaElem& other) {
    // The floor was unpacked from the same vector as the values and slopes, so these fields must
    // be copied together.
    m_dLowerBound = other.m_dLowerBound;
    m_vNodes = other.m_vNodes;
    m_vValues = other.m_vValues;
    m_vSlopes = other.m_vSlopes;
}

} // namespace VELN::HRV
