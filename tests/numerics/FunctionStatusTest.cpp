// CFunction's statuses, neutral results without implementation, copies and the guard raised by
// a one-interval function that holds no element.
#include "numerics/CBaseException.h"
#include "numerics/CFunction.h"
#include "numerics/CSpec1dElemFunc.h"

#include <gtest/gtest.h>

#include <functional>

using VELN::HRV::CFunction;
using VELN::HRV::EXCEPTION::CBaseException;

// Exercises CFunction where no element can answer: built by default, given empty nodes, or left
// half built by a failed Init. Without an implementation, calls return zeros; with an
// implementation that holds no element, they throw CBaseException. The order of calls matters in
// the failure tests, because a status or guard is only meaningful after the Init that caused it.
// The remaining tests cover the ownership of copies and the nodes reported for a single-node
// range.
TEST(FunctionStatus, DefaultFunctionGivesNeutralResults) {
    const CFunction f;
    EXPECT_EQ(f.GetStatus(), 1u);
    EXPECT_EQ(f.GetType(), 0u);
    EXPECT_EQ(f(3.0, 1), 0.0);

    // The output starts with one stale value while two inputs are passed, so the check proves that
    // Evaluate both resizes the vector and overwrites what it held.
    std::vector<double> y = {5.0};
    f.Evaluate({1.0, 2.0}, y);
    EXPECT_EQ(y, (std::vector<double>{0.0, 0.0}));

    // Starting both outputs at 9 shows that the neutral inversion writes them. Status 0 here means
    // no solution was found, unlike the function's own status, which is 1.
    std::uint32_t status = 9;
    double residual = 9.0;
    EXPECT_EQ(f.Inverse(1.0, 0.0, 2.0, status, residual), 0.0);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(residual, 0.0);

    std::vector<double> x = {4.0};
    std::vector<int> statuses = {4};
    std::vector<double> residuals = {4.0};
    f.Inverse({1.0, 2.0}, x, 0.0, 2.0, statuses, residuals);
    EXPECT_EQ(x, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
    EXPECT_EQ(residuals, (std::vector<double>{0.0, 0.0}));
}

TEST(FunctionStatus, EmptyVectorInversionGivesEmptyResults) {
    std::uint32_t status = 0;
    const CFunction f(9, {0.0, 10.0, 0.5}, {0.0, 1.0}, status);
    // Each output holds one old entry, so an early return that left them untouched would fail the
    // test.
    std::vector<double> x = {1.0};
    std::vector<int> statuses = {1};
    std::vector<double> residuals = {1.0};
    f.Inverse({}, x, 0.0, 10.0, statuses, residuals);
    EXPECT_TRUE(x.empty());
    EXPECT_TRUE(statuses.empty());
    EXPECT_TRUE(residuals.empty());
}

// Empty nodes: kind 2 "Container(s) empty" with an empty message; the constructor reports 2101,
// Init and the constructor with parameters 2100.
TEST(FunctionStatus, EmptyNodesRaiseContainerEmpty) {
    // The build is passed as a callable so that its exception is raised inside the try block, even
    // when it comes from a constructor.
    const auto expectEmpty = [](const std::function<void()>& build) {
        try {
            build();
            ADD_FAILURE() << "no exception";
        } catch (const CBaseException& e) {
            EXPECT_EQ(e.GetKind(), 2u);
            EXPECT_EQ(e.GetName(), "Container(s) empty");
            EXPECT_STREQ(e.what(), "");
            EXPECT_EQ(e.GetFile(), ".\\CSpec1dElemFunc");
            EXPECT_EQ(e.GetLine(), 223u);
        }
    };
    std::uint32_t status = 0;
    // The throwing constructor leaves no object to query, so its code can only be read through the
    // status reference, which must be set before the throw.
    expectEmpty([&] { CFunction f(6, {}, {}, status); });
    EXPECT_EQ(status, 2101u);
    expectEmpty([&] { CFunction f(6, {}, {}, {0, 1, 1, 2}, status); });
    EXPECT_EQ(status, 2100u);

    CFunction g(9, {0.0, 1.0}, {1.0}, status);
    ASSERT_EQ(status, 1u);
    expectEmpty([&] { g.Init(9, {}, {}, status); });
    EXPECT_EQ(status, 2100u);
    EXPECT_EQ(g.GetStatus(), 2100u); // not the earlier 1
}

// After a failed Init the function keeps an implementation without element; every operation
// then raises the kind-0 guard with its own line.
TEST(FunctionStatus, GuardLinesAfterFailedInit) {
    // The object is constructed first and initialised separately, so it outlives the exception and
    // can still be called.
    CFunction f;
    std::uint32_t status = 0;
    EXPECT_THROW(f.Init(6, {}, {}, status), CBaseException);

    std::vector<double> out;
    std::vector<int> statuses;
    std::vector<double> residuals;
    double residual = 0.0;
    const std::vector<std::pair<std::uint32_t, std::function<void()>>> cases = {
        {160, [&] { f.Evaluate({1.0}, out); }},
        {170, [&] { f(1.0, 1); }},
        {179, [&] { f.Derivative({1.0}, out); }},
        {194, [&] { f.Inverse({1.0}, out, 0.0, 2.0, statuses, residuals); }},
        {203, [&] { f.Inverse(1.0, 0.0, 2.0, status, residual); }},
    };
    for (const auto& [line, call] : cases) {
        try {
            call();
            ADD_FAILURE() << "no exception for line " << line;
        } catch (const CBaseException& e) {
            EXPECT_EQ(e.GetLine(), line);
            EXPECT_EQ(e.GetKind(), 0u);
            EXPECT_EQ(e.GetName(), "BaseException");
            EXPECT_STREQ(e.what(), "not initialized correctly, m_vFuncElems empty");
            EXPECT_EQ(e.GetFile(), ".\\CSpec1dElemFunc");
        }
    }

    // Built from a type code alone and never initialised, this object has no element either, so
    // GetNodes raises the guard without a failed Init.
    const VELN::HRV::CSpec1dElementFunction empty(VELN::HRV::kElemIntPolynomHPCExt);
    try {
        empty.GetNodes(out);
        ADD_FAILURE() << "no exception";
    } catch (const CBaseException& e) {
        EXPECT_EQ(e.GetLine(), 212u);
    }
}

TEST(FunctionStatus, CopiesAreDeepAndAssignmentReplaces) {
    std::uint32_t status = 0;
    auto source = std::make_unique<CFunction>(9, std::vector<double>{0.0, 10.0, 0.5},
                                              std::vector<double>{1.0, 2.0}, status);
    const CFunction copy(*source);
    CFunction assigned;
    assigned = *source;
    // Destroying the source before the copies are read would expose a copy that still pointed into
    // it.
    source.reset();
    // 2 lies inside [0, 10], so the damping 0.5 plays no part and the value is 1 + 2 * 2 = 5.
    EXPECT_EQ(copy(2.0, 1), 5.0);
    EXPECT_EQ(assigned(2.0, 1), 5.0);
    EXPECT_EQ(copy.GetType(), 9u);
    EXPECT_EQ(assigned.GetStatus(), 1u);

    // Assigning an empty function must drop the old implementation, otherwise the value at 2 would
    // still be 5.
    assigned = CFunction();
    EXPECT_FALSE(assigned.HasImplementation());
    EXPECT_EQ(assigned(2.0, 1), 0.0);
    EXPECT_EQ(assigned.GetType(), 0u);
}

// One node: the one-interval function gets two points with the same x.
TEST(FunctionStatus, OneNodeGivesTwoEqualPoints) {
    VELN::HRV::CSpec1dElementFunction imp(VELN::HRV::kElemIntPolynomXAll);
    std::uint32_t status = 0;
    // The single node 4 is both the first and the last node, hence the pair {4, 4}.
    imp.Init({4.0}, {1.0}, status);
    std::vector<double> nodes;
    imp.GetNodes(nodes);
    EXPECT_EQ(nodes, (std::vector<double>{4.0, 4.0}));
    EXPECT_EQ(imp.GetLevelCount(), 1u);
}
