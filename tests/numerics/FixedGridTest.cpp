// The fixed-grid function (types 7 and 8), its bars and grid elements.
#include "FunctionTestSupport.h"
#include "numerics/CBar1dElem.h"
#include "numerics/CBaseException.h"
#include "numerics/CConst1dElem.h"
#include "numerics/CFixedElementFunction.h"
#include "numerics/CHaar1dElem.h"
#include "numerics/CLinear1dElem.h"

#include <gtest/gtest.h>

using numerics_test::MakeFunction;
using VELN::HRV::CFixedElementFunction;
using VELN::HRV::CFunction;
using VELN::HRV::EXCEPTION::CBaseException;

namespace {
// An owner with hand-made points, bars and coefficients, for the grid elements alone.
class GridOwner : public VELN::HRV::CFunctionImp {
public:
    GridOwner(const std::vector<double>& points, const std::vector<double>& coefficients) {
        for (double x : points)
            AppendPoint(x);
        m_vCoefficients = coefficients;
    }
    std::uint32_t AddBar(std::unique_ptr<VELN::HRV::CBar1dElem> bar) {
        return AppendGeomElem(std::move(bar));
    }
    CFunctionImp* Clone() const override { return nullptr; }
    using CFunctionImp::Init;
    void Init(const std::vector<double>&, const std::vector<double>&, std::uint32_t&) override {}
    using CFunctionImp::Evaluate;
    double Evaluate(double, int) const override { return 0.0; }
    std::uint32_t GetTypeCode() const override { return 0; }
};
} // namespace

// Bars are tolerant by 1e-8 left to right and exact right to left.
TEST(FixedGrid, BarContainment) {
    GridOwner owner({1.0, 2.0, 1.5}, {});
    const auto forward = std::make_unique<VELN::HRV::CBar1dElem>(0, 1);
    EXPECT_EQ(forward->Contains(owner, 1.0 - 5e-9), 1);
    EXPECT_EQ(forward->Contains(owner, 2.0 + 5e-9), 1);
    EXPECT_EQ(forward->Contains(owner, 1.0 - 1e-7), 0);
    EXPECT_EQ(forward->PointIndex(2), 0u);
    const auto reversed = std::make_unique<VELN::HRV::CBar1dElem>(1, 0);
    for (double x : {1.5, 1.0, 2.0})
        EXPECT_EQ(reversed->Contains(owner, x), 1) << x;
    EXPECT_EQ(reversed->Contains(owner, 2.0 + 5e-9), 0);
    const VELN::HRV::CBar1dElem withMiddle(0, 1, 2);
    EXPECT_EQ(withMiddle.PointCount(), 2u);
    EXPECT_EQ(withMiddle.PointIndex(2), 2u);
}

// Points 0..4 (a bar over 4 grid steps, middle point 2), coefficient 6: the constant element is
// 6 / sqrt(4) = 3; the Haar element +3 up to and at the split point 2, -3 right of it, and 6 on
// both sides for mode 2. Linear over points 1 and 3 with coefficients 10, 20 extrapolates.
TEST(FixedGrid, GridElements) {
    GridOwner owner({0.0, 1.0, 2.0, 3.0, 4.0}, {6.0, 10.0, 20.0});
    const std::uint32_t wide = owner.AddBar(std::make_unique<VELN::HRV::CBar1dElem>(0, 4, 2));
    const std::uint32_t narrow = owner.AddBar(std::make_unique<VELN::HRV::CBar1dElem>(1, 3));
    const VELN::HRV::CConst1dElem constant(wide, 0);
    EXPECT_EQ(constant.Evaluate(owner, 0.7, 1), 3.0);
    EXPECT_EQ(constant.GetWeights(owner, 0.7, 1), (std::vector<double>{0.5}));

    const VELN::HRV::CHaar1dElem haar(wide, 0);
    EXPECT_EQ(haar.Evaluate(owner, 1.0, 1), 3.0);
    EXPECT_EQ(haar.Evaluate(owner, 2.0, 1), 3.0);
    EXPECT_EQ(haar.Evaluate(owner, 3.0, 1), -3.0);
    EXPECT_EQ(haar.Evaluate(owner, 1.0, 2), 6.0);
    EXPECT_EQ(haar.Evaluate(owner, 3.0, 2), 6.0);

    const VELN::HRV::CLinear1dElem linear(narrow, 1, 2);
    EXPECT_EQ(linear.Evaluate(owner, 2.0, 1), 15.0);
    EXPECT_EQ(linear.Evaluate(owner, 0.0, 1), 5.0);
    EXPECT_EQ(linear.Evaluate(owner, 4.0, 1), 25.0);
    EXPECT_EQ(linear.GetWeights(owner, 1.5, 1), (std::vector<double>{0.75, 0.25}));
}

// Linear grid {0, 1, 2} -> {0, 10, 40}: interpolation inside, 0.0 outside the grid. A grid over
// descending nodes interpolates as well: bar (2, 1) at 1.5 is t = 0.5 between 40 and 10.
TEST(FixedGrid, LinearGrid) {
    const CFunction f = MakeFunction(7, {0.0, 1.0, 2.0}, {0.0, 10.0, 40.0});
    EXPECT_EQ(f(0.5, 1), 5.0);
    EXPECT_EQ(f(1.5, 1), 25.0);
    EXPECT_EQ(f(1.0, 1), 10.0);
    EXPECT_EQ(f(3.0, 1), 0.0);
    EXPECT_EQ(f(1.5, 1), 25.0); // the hint moved on; same value off the nodes

    const CFunction descending = MakeFunction(7, {2.0, 1.0, 0.0}, {40.0, 10.0, 0.0});
    EXPECT_EQ(descending(1.5, 1), 25.0);
    EXPECT_EQ(descending(0.5, 1), 5.0);

    std::uint32_t status = 0;
    double residual = 0.0;
    EXPECT_NEAR(f.Inverse(25.0, 0.0, 2.0, status, residual), 1.5, 1e-9);
    EXPECT_EQ(status, 1u);
    // y = 0: tolerance 0, and the strict final test reports the exact root at 0 as failed.
    EXPECT_EQ(f.Inverse(0.0, 0.0, 2.0, status, residual), 0.0);
    EXPECT_EQ(status, 0u);
}

TEST(FixedGrid, HaarSizes) {
    const std::vector<std::tuple<std::size_t, std::size_t, std::uint32_t>> cases = {
        {2, 2, 2}, {3, 3, 3}, {4, 5, 4}, {5, 5, 4}, {6, 9, 5}, {9, 9, 5}, {10, 17, 6}};
    for (const auto& [n, points, levels] : cases) {
        std::vector<double> x(n), y(n, 1.0);
        for (std::size_t i = 0; i < n; ++i)
            x[i] = static_cast<double>(i);
        CFixedElementFunction haar(VELN::HRV::kGridHaar);
        std::uint32_t status = 0;
        haar.Init(x, y, status);
        EXPECT_EQ(haar.PointCount(), points) << n;
        EXPECT_EQ(haar.GetLevelCount(), levels) << n;
        EXPECT_EQ(haar.GetLevelStarts().size(), levels) << n;
    }
}

// Nodes {0, 1, 2, 3}, values {0, 4, 8, 4}: N = 5, the extra node 4 mirrors node 2 (value 8).
// On each grid step the function is Y[i] + 0.25 dY on the left half and Y[i] + 0.75 dY on the
// right half.
TEST(FixedGrid, HaarValuesAndClone) {
    const CFunction f = MakeFunction(8, {0.0, 1.0, 2.0, 3.0}, {0.0, 4.0, 8.0, 4.0});
    const std::vector<std::pair<double, double>> cases = {{0.25, 1.0}, {0.75, 3.0}, {1.25, 5.0},
                                                          {1.75, 7.0}, {2.25, 7.0}, {2.75, 5.0},
                                                          {3.25, 5.0}, {3.75, 7.0}, {4.5, 0.0}};
    const CFunction copy(f);
    for (const auto& [x, y] : cases) {
        EXPECT_NEAR(f(x, 1), y, 1e-12) << x;
        EXPECT_EQ(copy(x, 1), f(x, 1)) << x;
    }
}

// Short input ends in the toolbox's exceptions; a one-node grid has no element and gives 0.0.
TEST(FixedGrid, ShortInput) {
    std::uint32_t status = 0;
    const auto kindOf = [&](std::uint32_t type, const std::vector<double>& x,
                            const std::vector<double>& y) -> int {
        try {
            CFunction f(type, x, y, status);
        } catch (const CBaseException& e) {
            return static_cast<int>(e.GetKind());
        }
        return -1;
    };
    EXPECT_EQ(kindOf(7, {0.0, 1.0}, {}), 2);
    EXPECT_EQ(status, 2101u);
    EXPECT_EQ(kindOf(8, {}, {}), 2);
    EXPECT_EQ(kindOf(7, {0.0, 1.0, 2.0}, {1.0, 2.0}), 0);
    EXPECT_EQ(kindOf(8, {0.0, 1.0, 2.0}, {1.0}), 0);
    EXPECT_EQ(kindOf(8, {1.0}, {1.0}), 0);

    const CFunction single = MakeFunction(7, {1.0}, {5.0});
    EXPECT_EQ(single(1.0, 1), 0.0);
    // Surplus values: Haar uses only the first n, so the mirror stays aligned with the nodes.
    const CFunction surplus = MakeFunction(8, {0.0, 1.0, 2.0, 3.0}, {0.0, 4.0, 8.0, 4.0, 99.0});
    EXPECT_NEAR(surplus(3.75, 1), 7.0, 1e-12);
}
