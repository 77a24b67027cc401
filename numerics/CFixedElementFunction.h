// The fixed-grid function (CFunction types 7 and 8): bars over the given nodes, with either one
// element per grid step (a linear or constant grid function) or a Haar decomposition of the
// piecewise-linear data, levels of Haar elements from one bar spanning the whole grid down to
// bars of one grid step, plus one constant element.
//
// Evaluation searches each level for the element whose bar contains x, starting at a hint: in a
// single-level grid the hint moves one element past each probe, in a Haar level it stays on the
// element found. The hints are relaxed atomics prepared in Init and in the copy constructor, so
// concurrent evaluations never race; every hint within its level is a valid start. At a node
// shared by two bars (within 1e-8) the value is that of the element the search meets first.
// Outside the grid no element contains x and the value is 0.0.
#pragma once

#include "numerics/CFunctionImp.h"

#include <atomic>
#include <memory>

namespace VELN::HRV {

// Element codes of the fixed-grid function.
inline constexpr std::uint32_t kGridConst = 1;
inline constexpr std::uint32_t kGridHaar = 2;
inline constexpr std::uint32_t kGridLinear = 3; // and any other code

class CFixedElementFunction : public CFunctionImp {
public:
    explicit CFixedElementFunction(std::uint32_t elementCode);
    CFixedElementFunction(const CFixedElementFunction& other);

    CFunctionImp* Clone() const override { return new CFixedElementFunction(*this); }
    using CFunctionImp::Init;
    // Empty x or y raise "Container(s) empty"; fewer y than x values, or a Haar grid of fewer
    // than two nodes, the kind-0 "BaseException". One node makes a grid without element.
    void Init(const std::vector<double>& x, const std::vector<double>& y,
              std::uint32_t& status) override;
    using CFunctionImp::Evaluate;
    double Evaluate(double x, int mode) const override;
    std::uint32_t GetTypeCode() const override { return 2; }

    const std::vector<std::uint32_t>& GetLevelStarts() const { return m_vLevelStarts; }

private:
    void InitGrid(const std::vector<double>& x, const std::vector<double>& y);
    void InitHaar(const std::vector<double>& x, const std::vector<double>& y);
    void PrepareHints();
    double EvaluateSingleLevel(double x, int mode) const;
    double EvaluateLevels(double x, int mode) const;

    std::uint32_t m_nElementCode;               // 2 Haar, 1 constant grid, else linear grid
    std::vector<std::uint32_t> m_vLevelStarts;  // per level, index of its first element
    mutable std::atomic<std::uint32_t> m_nHint; // single-level search start
    // Per level search start, prepared with the levels (so no evaluation fills it lazily).
    std::unique_ptr<std::atomic<std::uint32_t>[]> m_vLevelHints;
};

} // namespace VELN::HRV
