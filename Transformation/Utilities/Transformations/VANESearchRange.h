// VANESearchRange: the root-search range of a VANE layer, [low, high] on the axis its function
// is solved on, shared by the worker threads of a parallel conversion.
//
// A conversion may widen the range so that it brackets its target, and the widened ends are kept
// for later conversions. Many threads may widen one range at once: each end is one atomic 8-byte
// value, and an end is only ever moved outwards (a store that would narrow it is dropped), so the
// range after a parallel loop is the union of what every element needed and no thread sees a torn
// value.
//
// Widening, for a target y and the function f (rising where it matters):
//   upper end h: while y > f(h) and h < limit: h' = 2 h if h > 1, else h + step; keep h' and go on
//                only while f(h') > f(h);
//   lower end l: while f(l) > y and l > 0: l' = l / 2 if l > 1, else 0; keep l' while f(l') < f(l).
// Comparisons are strict, so a NaN ends a loop. An end far below zero would take the additive
// phase forever (-1e15 in steps of 1000); after kAdditiveSteps such steps the end jumps to the
// first positive value of the phase, `step`, and doubles from there.
#pragma once

#include <atomic>

namespace Veln::QEL::Transformation {

class VANESearchRange {
public:
    /// Steps of the additive phase of one widening before the end jumps to `step`.
    static constexpr int kAdditiveSteps = 64;

    VANESearchRange() = default;
    VANESearchRange(double low, double high) : low_(low), high_(high) {}
    VANESearchRange(const VANESearchRange& other) : low_(other.Low()), high_(other.High()) {}
    VANESearchRange& operator=(const VANESearchRange& other) {
        Set(other.Low(), other.High());
        return *this;
    }

    double Low() const { return low_.load(std::memory_order_relaxed); }
    double High() const { return high_.load(std::memory_order_relaxed); }
    /// Replaces both ends (a rebuild; not while conversions run).
    void Set(double low, double high) {
        low_.store(low, std::memory_order_relaxed);
        high_.store(high, std::memory_order_relaxed);
    }

    /// Widens the range for target `y`; `upperLimit` bounds the upper end's growth, `step` is the
    /// additive step below 1. Returns the number of function evaluations made.
    template <class Function>
    int Widen(double y, const Function& f, double upperLimit, double step) {
        int evaluations = 0;
        double h = High();
        double fh = f(h);
        ++evaluations;
        for (int additive = 0; y > fh && h < upperLimit;) {
            double next;
            if (h > 1.0)
                next = h * 2.0;
            else if (additive++ < kAdditiveSteps)
                next = h + step;
            else
                next = step;
            const double fNext = f(next);
            ++evaluations;
            if (!(fNext > fh))
                break;
            StoreOutwards(high_, next, true);
            h = next;
            fh = fNext;
        }
        double l = Low();
        double fl = f(l);
        ++evaluations;
        while (fl > y && l > 0.0) {
            const double next = l > 1.0 ? l * 0.5 : 0.0;
            const double fNext = f(next);
            ++evaluations;
            if (!(fNext < fl))
                break;
            StoreOutwards(low_, next, false);
            l = next;
            fl = fNext;
        }
        return evaluations;
    }

private:
    static void StoreOutwards(std::atomic<double>& end, double value, bool up) {
        double current = end.load(std::memory_order_relaxed);
        while ((up ? value > current : value < current) &&
               !end.compare_exchange_weak(current, value, std::memory_order_relaxed))
            ;
    }

    std::atomic<double> low_{0.0};
    std::atomic<double> high_{0.0};
};

} // namespace Veln::QEL::Transformation
