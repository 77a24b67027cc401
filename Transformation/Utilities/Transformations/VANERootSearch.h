// VANERootSearch: the root search of a VANE layer, x with f(x) = y on the layer's search range
// (widened for y alone when the layer extends its range), by Newton's method with bisection from
// the range's middle: the function element's inversion (tolerance max(1e-13, |y| 1e-13)), with
// the same steps and bits.
//
// What does not depend on the target is computed once per rebuild: f at the range's ends, the
// middle and f and f' there. A copy shares the function.
#pragma once

#include <memory>

#include "Transformation/Utilities/Transformations/VANESearchRange.h"
#include "numerics/NewtonBisection.h"
#include "numerics/RealPowerPolynomial.h"

namespace Veln::QEL::Transformation {

class VANERootSearch {
public:
    using Function = VELN::HRV::RealPowerPolynomial;

    VANERootSearch() = default;
    /// Searches `f` on [low, high]; an extending search widens the range for a target beyond it
    /// (upper end up to `upperLimit`, additive step `step` below 1).
    VANERootSearch(std::shared_ptr<const Function> f, double low, double high, double upperLimit,
                   double step)
        : function_(std::move(f)), range_(low, high), upperLimit_(upperLimit), step_(step) {
        if (!function_)
            return;
        const Function& fn = *function_;
        base_ = range_.Bracket([&fn](double x) { return fn.Value(x); });
        middle_ = (low + high) * 0.5;
        start_ = {fn.Value(middle_), fn.Slope(middle_)};
    }

    /// x with f(x) = y, the range widened for y when `extend`; `solved` false when the search
    /// fails (x is then the search's last value). Without a function: 0, not solved.
    double Solve(double y, bool extend, bool& solved) const {
        solved = false;
        if (!function_)
            return 0.0;
        const Function& fn = *function_;
        const auto f = [&fn](double x) { return fn.Value(x); };
        const auto df = [&fn](double x) { return fn.Slope(x); };
        VANEBracket bracket = base_;
        double middle = middle_;
        VELN::HRV::NewtonStart start = start_;
        if (extend && VANESearchRange::NeedsWidening(base_, y, upperLimit_)) {
            int evaluations = 0;
            bracket = VANESearchRange::Widened(base_, y, f, upperLimit_, step_, evaluations);
            if (bracket.low != base_.low || bracket.high != base_.high) {
                middle = (bracket.low + bracket.high) * 0.5;
                start = {f(middle), df(middle)};
            }
        }
        std::uint32_t status = 0;
        double residual = 0.0;
        const double x = VELN::HRV::SolveNewtonBisectionFrom(
            f, df, y, bracket.low, bracket.high, bracket.fLow, bracket.fHigh, middle,
            [&start] { return start; }, VELN::HRV::ElementInverseTolerance(y), status, residual);
        solved = status == 1;
        return x;
    }

    /// x with f(x) = y on [low, high] (no widening), as above.
    static double SolveOn(const Function& fn, double y, double low, double high, bool& solved) {
        std::uint32_t status = 0;
        double residual = 0.0;
        const double x = VELN::HRV::SolveNewtonBisection(
            [&fn](double z) { return fn.Value(z); }, [&fn](double z) { return fn.Slope(z); }, y,
            (low + high) * 0.5, low, high, VELN::HRV::ElementInverseTolerance(y), status, residual);
        solved = status == 1;
        return x;
    }

    const VANESearchRange& Range() const { return range_; }
    const std::shared_ptr<const Function>& GetFunction() const { return function_; }
    double UpperLimit() const { return upperLimit_; }
    const VANEBracket& Base() const { return base_; }
    double Middle() const { return middle_; }
    const VELN::HRV::NewtonStart& Start() const { return start_; }

private:
    std::shared_ptr<const Function> function_;
    VANESearchRange range_;
    double upperLimit_ = 0.0;
    double step_ = 0.0;
    VANEBracket base_;
    double middle_ = 0.0;
    VELN::HRV::NewtonStart start_{0.0, 0.0};
};

} // namespace Veln::QEL::Transformation
