// VANESearchRange: the root-search range of a VANE layer, [low, high] on the axis its function
// is solved on, and its widening for one target.
//
// The range is the layer's own and never changes while the layer converts: a conversion whose
// target lies beyond it widens a copy for that target alone (Widened), so a result depends only on
// the layer and its input, never on what was converted before or on another thread.
//
// Widening, for a target y and the function f (rising where it matters):
//   upper end h: while y > f(h) and h < limit: h' = 2 h if h > 1, else h + step; keep h' and go on
//                only while f(h') > f(h);
//   lower end l: while f(l) > y and l > 0: l' = l / 2 if l > 1, else 0; keep l' while f(l') < f(l).
// Comparisons are strict, so a NaN ends a loop. An end far below zero would take the additive
// phase forever (-1e15 in steps of 1000); after kAdditiveSteps such steps the end jumps to the
// first positive value of the phase, `step`, and doubles from there.
#pragma once

namespace Veln::QEL::Transformation {

/// A search bracket with the function's values at its ends.
struct VANEBracket {
    double low = 0.0;
    double high = 0.0;
    double fLow = 0.0;
    double fHigh = 0.0;
};

class VANESearchRange {
public:
    /// Steps of the additive phase of one widening before the end jumps to `step`.
    static constexpr int kAdditiveSteps = 64;

    VANESearchRange() = default;
    VANESearchRange(double low, double high) : low_(low), high_(high) {}

    double Low() const { return low_; }
    double High() const { return high_; }

    /// The range with f's values at its ends.
    template <class Function> VANEBracket Bracket(const Function& f) const {
        return {low_, high_, f(low_), f(high_)};
    }

    /// `bracket` widened for target `y`; `upperLimit` bounds the upper end's growth, `step` is the
    /// additive step below 1. Counts the function evaluations made into `evaluations`.
    template <class Function>
    static VANEBracket Widened(VANEBracket bracket, double y, const Function& f, double upperLimit,
                               double step, int& evaluations) {
        for (int additive = 0; y > bracket.fHigh && bracket.high < upperLimit;) {
            const double h = bracket.high;
            double next;
            if (h > 1.0)
                next = h * 2.0;
            else if (additive++ < kAdditiveSteps)
                next = h + step;
            else
                next = step;
            const double fNext = f(next);
            ++evaluations;
            if (!(fNext > bracket.fHigh))
                break;
            bracket.high = next;
            bracket.fHigh = fNext;
        }
        while (bracket.fLow > y && bracket.low > 0.0) {
            const double l = bracket.low;
            const double next = l > 1.0 ? l * 0.5 : 0.0;
            const double fNext = f(next);
            ++evaluations;
            if (!(fNext < bracket.fLow))
                break;
            bracket.low = next;
            bracket.fLow = fNext;
        }
        return bracket;
    }

    /// Whether a target needs a widening at all (a NaN target needs none).
    static bool NeedsWidening(const VANEBracket& bracket, double y, double upperLimit) {
        return (y > bracket.fHigh && bracket.high < upperLimit) ||
               (bracket.fLow > y && bracket.low > 0.0);
    }

private:
    double low_ = 0.0;
    double high_ = 0.0;
};

} // namespace Veln::QEL::Transformation
