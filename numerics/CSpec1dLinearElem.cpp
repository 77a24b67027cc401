// Piecewise-linear interval element.
#include "numerics/CSpec1dLinearElem.h"

namespace VELN::HRV {

namespace {
// Interpolates linearly between neighbouring nodes and holds the end values beyond them. Scalar
// calls locate x through the hinted search, while the base's vector loop supplies its own hit to
// VectorValue; both end in Value.
constexpr const char* kSourceFile = ".\\CSpec1dLinearElem";
constexpr std::uint32_t kLineConstruct = 40;
} // namespace

// Passing the node count as the minimum rejects short value lists, so reading V[k + 1] stays in
// bounds.
CSpec1dLinearElem::CSpec1dLinearElem(std::uint32_t geomIndex, const std::vector<double>& nodes,
                                     const std::vector<double>& values)
    : CSpec1dIntervalElemBase(geomIndex, nodes, values, nodes.size(), kSourceFile, kLineConstruct) {
}

double CSpec1dLinearElem::Fraction(int k, double x) const {
    // Needs k + 1 to be a node and the two nodes to differ, as their distance is the divisor.
    return (x - m_vNodes[k]) / (m_vNodes[k + 1] - m_vNodes[k]);
}

double CSpec1dLinearElem::Value(const IntervalHit& hit, double x, double rightEnd) const {
    if (hit.kind != EIntervalHit::Interval)
        return EndValue(hit, rightEnd);
    const int k = hit.interval;
    // Nodes 0 and 10 with values 2 and 4 at x = 2.5: t = 0.25, result 0.25 * 4 + 0.75 * 2 = 2.5.
    const double t = Fraction(k, x);
    return t * m_vValues[k + 1] + (1 - t) * m_vValues[k];
}

double CSpec1dLinearElem::Evaluate(const CFunctionImp&, double x, int) const {
    return Value(Find(x), x, m_vValues.back());
}

double CSpec1dLinearElem::VectorValue(const IntervalHit& hit, double x) const {
    return Value(hit, x, m_vValues[m_vNodes.size() - 1]);
}

double CSpec1dLinearElem::Derivative(const CFunctionImp&, double x, int) const {
    const IntervalHit hit = Find(x);
    if (hit.kind != EIntervalHit::Interval)
        return 0.0;
    const int k = hit.interval;
    return (m_vValues[k + 1] - m_vValues[k]) / (m_vNodes[k + 1] - m_vNodes[k]);
}

std::vector<double> CSpec1dLinearElem::GetWeights(const CFunctionImp&, double x, int) const {
    const IntervalHit hit = FindInner(x);
    if (hit.kind != EIntervalHit::Interval)
        return {0.0, 0.0};
    const double t = Fraction(hit.interval, x);
    return {1 - t, t};
}

} // namespace VELN::HRV
