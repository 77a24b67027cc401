// Piecewise-constant and piecewise-linear functions (types 1 and 2) and their interval search.
#include "FunctionTestSupport.h"
#include "numerics/CBaseException.h"
#include "numerics/CFunction.h"
#include "numerics/CSpec1dElemFunc.h"
#include "numerics/CSpec1dLinearElem.h"

#include <gtest/gtest.h>

using VELN::HRV::CFunction;
using VELN::HRV::EXCEPTION::CBaseException;

using numerics_test::EvaluateAll;
using numerics_test::MakeFunction;

// Linear {0, 1, 2} -> {10, 20, 40}: 15 halfway into the first interval, constant beyond both ends;
// the slope is 20 in the second interval and 0 outside.
TEST(IntervalElements, LinearValuesAndSlopes) {
    const CFunction f = MakeFunction(2, {0.0, 1.0, 2.0}, {10.0, 20.0, 40.0});
    const std::vector<std::pair<double, double>> cases = {{0.5, 15.0}, {1.0, 20.0},  {2.0, 40.0},
                                                          {5.0, 40.0}, {-3.0, 10.0}, {1.5, 30.0}};
    for (const auto& [x, y] : cases)
        EXPECT_EQ(f(x, 1), y) << x;
    std::vector<double> slopes;
    f.Derivative({1.5, 5.0}, slopes);
    EXPECT_EQ(slopes, (std::vector<double>{20.0, 0.0}));
    // Descending points in one vector call agree with the scalar values.
    EXPECT_EQ(EvaluateAll(f, {1.5, 0.5, 5.0, -3.0}), (std::vector<double>{30.0, 15.0, 40.0, 10.0}));
}

// Constant {0, 1, 2} with one value per interval {7, 9}; with a surplus value {7, 9, 11} the
// scalar right end gives the last value, the vector form the last interval's.
TEST(IntervalElements, ConstantValues) {
    const CFunction f = MakeFunction(1, {0.0, 1.0, 2.0}, {7.0, 9.0});
    EXPECT_EQ(f(0.0, 1), 7.0);
    EXPECT_EQ(f(1.5, 1), 9.0);
    EXPECT_EQ(f(3.0, 1), 9.0);
    EXPECT_EQ(EvaluateAll(f, {0.0, 1.5, 3.0}), (std::vector<double>{7.0, 9.0, 9.0}));

    const CFunction surplus = MakeFunction(1, {0.0, 1.0, 2.0}, {7.0, 9.0, 11.0});
    EXPECT_EQ(surplus(3.0, 1), 11.0);
    EXPECT_EQ(EvaluateAll(surplus, {3.0}), (std::vector<double>{9.0}));
    EXPECT_TRUE(EvaluateAll(surplus, {}).empty());
}

TEST(IntervalElements, HintWeightsAndGeometry) {
    VELN::HRV::CSpec1dElementFunction imp(VELN::HRV::kElemSpec1dLinear);
    std::uint32_t status = 0;
    imp.Init({0.0, 1.0, 2.0}, {10.0, 20.0, 40.0}, status);
    const auto& elem = dynamic_cast<const VELN::HRV::CSpec1dLinearElem&>(imp.FuncElem(0));
    EXPECT_EQ(imp.Evaluate(1.5, 1), 30.0);
    EXPECT_EQ(elem.GetIntervalHint(), 1u);
    EXPECT_EQ(imp.Evaluate(0.5, 1), 15.0); // wraps to the first interval
    EXPECT_EQ(elem.GetIntervalHint(), 0u);
    EXPECT_EQ(elem.GetWeights(imp, 0.25, 1), (std::vector<double>{0.75, 0.25}));
    EXPECT_EQ(elem.GetWeights(imp, 2.0, 1), (std::vector<double>{0.0, 0.0}));

    // The interval element holds both orientations, without tolerance.
    VELN::HRV::CSpec1dElementFunction reversed(VELN::HRV::kElemSpec1dLinear);
    reversed.Init({2.0, 1.0}, {0.0, 0.0}, status);
    const auto& geom = reversed.GeomElem(0);
    for (double x : {1.5, 1.0, 2.0})
        EXPECT_EQ(geom.Contains(reversed, x), 1) << x;
    EXPECT_EQ(geom.Contains(reversed, 2.5), 0);
    EXPECT_EQ(geom.Length(reversed), 1.0);
}

// Unknown types build the linear element and keep their code.
TEST(IntervalElements, UnknownTypesAreLinear) {
    for (std::uint32_t type : {0u, 12u, 99u}) {
        const CFunction f = MakeFunction(type, {0.0, 2.0}, {0.0, 4.0});
        EXPECT_EQ(f.GetType(), type);
        EXPECT_EQ(f(0.5, 1), 1.0);
    }
}

// Too few values for the nodes raise the kind-0 exception instead of reading past the list; one
// node with one value is the constant function.
TEST(IntervalElements, ShortValueListsAreRejected) {
    std::uint32_t status = 0;
    EXPECT_THROW(CFunction(2, {5.0}, {}, status), CBaseException);
    EXPECT_EQ(status, 2101u);
    EXPECT_THROW(CFunction(2, {0.0, 1.0, 2.0}, {1.0, 2.0}, status), CBaseException);
    EXPECT_THROW(CFunction(1, {0.0, 1.0, 2.0}, {7.0}, status), CBaseException);
    try {
        CFunction(1, {0.0, 1.0}, {}, status);
    } catch (const CBaseException& e) {
        EXPECT_EQ(e.GetKind(), 0u);
        EXPECT_EQ(e.GetName(), "BaseException");
    }

    const CFunction single = MakeFunction(2, {5.0}, {7.0});
    for (double x : {-1.0, 5.0, 9.0})
        EXPECT_EQ(single(x, 1), 7.0) << x;
    EXPECT_EQ(EvaluateAll(single, {-1.0, 9.0}), (std::vector<double>{7.0, 7.0}));
    const CFunction singleConst = MakeFunction(1, {5.0}, {3.0});
    EXPECT_EQ(singleConst(9.0, 1), 3.0);
    EXPECT_EQ(EvaluateAll(singleConst, {9.0}), (std::vector<double>{3.0}));
}

// Inversion of the linear interpolant goes through the element default (central differences).
TEST(IntervalElements, LinearInversion) {
    const CFunction f = MakeFunction(2, {0.0, 1.0, 2.0}, {10.0, 20.0, 40.0});
    std::uint32_t status = 0;
    double residual = 0.0;
    EXPECT_NEAR(f.Inverse(30.0, 0.0, 2.0, status, residual), 1.5, 1e-12);
    EXPECT_EQ(status, 1u);
}
