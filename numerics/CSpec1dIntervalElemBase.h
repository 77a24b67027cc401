// What the two interval elements (piecewise constant and piecewise linear over their own copy
// of the nodes) share: nodes and values, the search hint and the vector evaluation.
//
// The hint m_nInterval is only where the next scalar search starts; it is a relaxed atomic, so
// concurrent evaluations of one element do not race, and any stored value is a valid start.
// A copy starts its hint at 0; assignment from an element of the same type copies it.
#pragma once

#include "numerics/CFuncBaseElem.h"
#include "numerics/HRVExceptionKinds.h"
#include "numerics/IntervalSearch.h"

#include <atomic>

namespace VELN::HRV {

template <class Derived> class CSpec1dIntervalElemBase : public CFuncElemImpl<Derived> {
public:
    CSpec1dIntervalElemBase(const CSpec1dIntervalElemBase& other)
        : CFuncElemImpl<Derived>(other), m_vNodes(other.m_vNodes), m_vValues(other.m_vValues),
          m_nInterval(0) {}

    using CFuncBaseElem::Evaluate;
    // ys[i] = value at xs[i], the interval carried from one x to the next (the hint is not used).
    void Evaluate(const CFunctionImp&, const std::vector<double>& xs, std::vector<double>& ys,
                  int) const override {
        ys.assign(xs.size(), 0.0);
        int k = 0;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const IntervalHit hit = ScanInterval(m_vNodes, xs[i], k);
            ys[i] = static_cast<const Derived&>(*this).VectorValue(hit, xs[i]);
        }
    }
    void GetNodes(const CFunctionImp&, std::vector<double>& nodes) const override {
        nodes = m_vNodes;
    }

    void AssignFields(const CSpec1dIntervalElemBase& other) {
        m_vNodes = other.m_vNodes;
        m_vValues = other.m_vValues;
        m_nInterval.store(other.m_nInterval.load(std::memory_order_relaxed),
                          std::memory_order_relaxed);
    }
    std::uint32_t GetIntervalHint() const { return m_nInterval.load(std::memory_order_relaxed); }

protected:
    // Nodes X (ascending, at least one) and values V, of which there must be at least
    // minValues; fewer raise the kind-0 "BaseException" from the element's source file.
    CSpec1dIntervalElemBase(std::uint32_t geomIndex, const std::vector<double>& nodes,
                            const std::vector<double>& values, std::size_t minValues,
                            const char* sourceFile, std::uint32_t line)
        : CFuncElemImpl<Derived>(geomIndex), m_vNodes(nodes), m_vValues(values), m_nInterval(0) {
        if (nodes.empty())
            throw EXCEPTION::MakeContainerEmpty(sourceFile, line);
        if (values.size() < minValues)
            throw EXCEPTION::MakeBaseException(sourceFile, line,
                                               "not initialized correctly, too few yValues");
    }

    // The value of a hit that is not an interval: rightEnd beyond the last node, V[0] before the
    // first, 0.0 when no interval holds x.
    double EndValue(const IntervalHit& hit, double rightEnd) const {
        if (hit.kind == EIntervalHit::RightEnd)
            return rightEnd;
        return hit.kind == EIntervalHit::LeftEnd ? m_vValues.front() : 0.0;
    }

    IntervalHit Find(double x) const { return FindInterval(m_vNodes, x, m_nInterval); }
    IntervalHit FindInner(double x) const { return FindInnerInterval(m_vNodes, x, m_nInterval); }

    std::vector<double> m_vNodes;                   // X[0 .. n-1], ascending
    std::vector<double> m_vValues;                  // V
    mutable std::atomic<std::uint32_t> m_nInterval; // where the next scalar search starts
};

} // namespace VELN::HRV
