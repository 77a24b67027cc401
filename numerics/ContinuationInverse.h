// Vector inversion with continuation, used by the range-extended polynomial elements.
//
// Solves f(x) = ys[k] for every k with the element's own Evaluate and Derivative. The first
// target goes through the element's scalar inversion from x0; every later one starts from the
// previous solution and reuses its residual, with tolerance max(|y| * 1e-10, 1e-10), at most 100
// Newton steps (leaving Newton when the current point lies outside [a, b] or the slope is at most
// 1e-18) and then at most 10000 bisections. A target that f(a) and f(b) do not bracket keeps the
// previous solution with status 0.
#pragma once

#include <vector>

namespace VELN::HRV {

class CFuncBaseElem;
class CFunctionImp;

void InverseWithContinuation(const CFuncBaseElem& elem, const CFunctionImp& owner,
                             const std::vector<double>& ys, std::vector<double>& xs, double x0,
                             double a, double b, std::vector<int>& status,
                             std::vector<double>& residual, int mode);

} // namespace VELN::HRV
