// The plain polynomial (type 4) and the polynomial that is the identity outside its range
// (type 5), worked out by hand.
#include "FunctionTestSupport.h"
#include "numerics/CSpec1dElemFunc.h"
#include "numerics/CSpec1dIntPolynomElemXCopyExt.h"

#include <gtest/gtest.h>

using numerics_test::MakeFunction;
using numerics_test::SlopeAt;
using VELN::HRV::CFunction;

namespace {} // namespace

// 1 + 2x + 3x^2: Horner at 2 is (3 * 2 + 2) * 2 + 1 = 17, slope 2 * 3 * 2 + 2 = 14.
TEST(PolynomialElements, PolynomialEverywhere) {
    const CFunction f = MakeFunction(4, {0.0, 1.0}, {1.0, 2.0, 3.0});
    EXPECT_EQ(f(2.0, 1), 17.0);
    EXPECT_EQ(SlopeAt(f, 2.0), 14.0);
    EXPECT_EQ(f(-100.0, 1), 29801.0);
    const CFunction zero = MakeFunction(4, {0.0, 1.0}, {});
    EXPECT_EQ(zero(5.0, 1), 0.0);
    EXPECT_EQ(SlopeAt(zero, 5.0), 0.0);
}

// 1 + x on [0, 10]: 6 at 5; within 1e-10 beyond 10 still the polynomial; x itself (slope 1)
// further out. With fewer than two nodes the range is open.
TEST(PolynomialElements, IdentityOutsideTheRange) {
    const CFunction f = MakeFunction(5, {0.0, 10.0}, {1.0, 1.0});
    EXPECT_EQ(f(5.0, 1), 6.0);
    EXPECT_EQ(f(10.0 + 5e-11, 1), 1.0 * (10.0 + 5e-11) + 1.0);
    EXPECT_EQ(f(20.0, 1), 20.0);
    EXPECT_EQ(SlopeAt(f, 20.0), 1.0);
    EXPECT_EQ(f(-3.0, 1), -3.0);
    const CFunction open = MakeFunction(5, {4.0}, {1.0, 1.0});
    EXPECT_EQ(open(1e6, 1), 1e6 + 1.0);

    // The element itself also accepts an empty node list: open range.
    const VELN::HRV::CSpec1dElementFunction owner(VELN::HRV::kElemIntPolynomXCopyExt);
    const VELN::HRV::CSpec1dIntPolynomElemXCopyExt elem(0, {}, {1.0, 1.0});
    EXPECT_EQ(elem.Evaluate(owner, 1e6, 1), 1e6 + 1.0);
}

// The nodes a polynomial function reports are its first and last node.
TEST(PolynomialElements, NodesAndAssignment) {
    VELN::HRV::CSpec1dElementFunction imp(VELN::HRV::kElemIntPolynomHPCExt);
    std::uint32_t status = 0;
    imp.Init({100.0, 3000.0, 0.5}, {0.0, 1.0}, status);
    std::vector<double> nodes;
    imp.GetNodes(nodes);
    EXPECT_EQ(nodes, (std::vector<double>{100.0, 0.5}));

    // Assignment copies an element's data only from an element of the same type.
    const VELN::HRV::CSpec1dElementFunction owner(VELN::HRV::kElemIntPolynomXCopyExt);
    VELN::HRV::CSpec1dIntPolynomElemXCopyExt target(0, {0.0, 10.0}, {1.0, 1.0});
    const VELN::HRV::CSpec1dIntPolynomElemXCopyExt source(0, {0.0, 10.0}, {2.0, 2.0});
    VELN::HRV::CFuncBaseElem& base = target;
    base = source;
    EXPECT_EQ(target.Evaluate(owner, 1.0, 1), 4.0);
    base = imp.FuncElem(0); // an HPC element: only the base part is copied
    EXPECT_EQ(target.Evaluate(owner, 1.0, 1), 4.0);
}
