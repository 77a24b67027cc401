// Piecewise-constant interval element.
#include "numerics/CSpec1dConstElem.h"

#include <algorithm>

namespace VELN::HRV {

namespace {
// Looks up the interval that holds x and returns its stored value, leaving hits outside the
// intervals to the base class's EndValue. The scalar and vector forms share Value and differ only
// in the right-end value they pass.
constexpr const char* kSourceFile = ".\\CSpec1dConstElem";
constexpr std::uint32_t kLineConstruct = 40;

// One value per interval, and at least one (a single node is a constant function).
std::size_t ValuesNeeded(std::size_t nodeCount) {
    return nodeCount > 1 ? nodeCount - 1 : 1;
}
} // namespace

CSpec1dConstElem::CSpec1dConstElem(std::uint32_t geomIndex, const std::vector<double>& nodes,
                                   const std::vector<double>& values)
    : CSpec1dIntervalElemBase(geomIndex, nodes, values, ValuesNeeded(nodes.size()), kSourceFile,
                              kLineConstruct) {}

double CSpec1dConstElem::Value(const IntervalHit& hit, double rightEnd) const {
    return hit.kind == EIntervalHit::Interval ? m_vValues[hit.interval] : EndValue(hit, rightEnd);
}

double CSpec1dConstElem::Evaluate(const CFunctionImp&, double x, int) const {
    return Value(Find(x), m_vValues.back());
}

double CSpec1dConstElem::VectorValue(const IntervalHit& hit, double) const {
    // The signed cast lets a single node give -1, which is raised to 0; unsigned arithmetic would
    // wrap. With 4 nodes and 4 values this picks V[2], where the scalar form passes V[3].
    const int lastInterval = std::max(0, static_cast<int>(m_vNodes.size()) - 2);
    return Value(hit, m_vValues[lastInterval]);
}

std::vector<double> CSpec1dConstElem::GetWeights(const CFunctionImp&, double, int) const {
    // The result is one stored value taken unscaled, so its weight is 1 wherever x lies.
    return {1.0};
}

} // namespace VELN::HRV
