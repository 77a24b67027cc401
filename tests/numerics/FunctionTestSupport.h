// Small helpers shared by the numeric-function tests.
#pragma once

#include "numerics/CFunction.h"

#include <gtest/gtest.h>

namespace numerics_test {

// A function of the given type that must build with status 1.
inline VELN::HRV::CFunction MakeFunction(std::uint32_t type, const std::vector<double>& x,
                                         const std::vector<double>& y) {
    std::uint32_t status = 0;
    VELN::HRV::CFunction f(type, x, y, status);
    EXPECT_EQ(status, 1u);
    return f;
}

// The vector evaluation of f at x.
inline std::vector<double> EvaluateAll(const VELN::HRV::CFunction& f,
                                       const std::vector<double>& x) {
    std::vector<double> y;
    f.Evaluate(x, y);
    return y;
}

// f'(x) through the vector derivative.
inline double SlopeAt(const VELN::HRV::CFunction& f, double x) {
    std::vector<double> dy;
    f.Derivative({x}, dy);
    return dy[0];
}

} // namespace numerics_test
