// Interval search of the interval elements.
#include "numerics/IntervalSearch.h"

namespace VELN::HRV {

namespace {
// A search may start in the middle, so the first wrap grants one full pass from 0; the second ends
// the loop for a NaN, which fails every comparison.
constexpr int kMaxWraps = 2;

// Index of the last interval (n - 2; -1 for a single node) and a valid start index.
int LastInterval(const std::vector<double>& nodes) {
    // The cast comes before the subtraction because size() is unsigned: one node must give -1, not
    // a huge value.
    return static_cast<int>(nodes.size()) - 2;
}
// A hint beyond this node list falls back to 0. With last = -1 the result is still 0, which is no
// interval, so callers guard that case themselves.
int StartIndex(std::uint32_t hint, int last) {
    const int k = static_cast<int>(hint);
    return (k < 0 || k > last) ? 0 : k;
}
// Half-open, so an inner node belongs to the interval on its right: for nodes 0, 1, 2, x = 1 is
// held by k = 1.
bool Holds(const std::vector<double>& nodes, int k, double x) {
    return nodes[k] <= x && x < nodes[k + 1];
}
} // namespace

IntervalHit FindInterval(const std::vector<double>& nodes, double x,
                         std::atomic<std::uint32_t>& hint) {
    const int last = LastInterval(nodes);
    int k = StartIndex(hint.load(std::memory_order_relaxed), last);
    IntervalHit hit{EIntervalHit::None, 0};
    for (int wraps = 0; wraps < kMaxWraps;) {
        // The test of k against last must come first: with a single node, Holds would read past
        // the end.
        if (k <= last && Holds(nodes, k, x)) {
            hit = {EIntervalHit::Interval, k};
            break;
        }
        if (k >= last) {
            if (x >= nodes.back()) {
                hit = {EIntervalHit::RightEnd, k};
                break;
            }
            if (x <= nodes.front()) {
                hit = {EIntervalHit::LeftEnd, k};
                break;
            }
            k = 0;
            ++wraps;
        } else {
            ++k;
        }
    }
    hint.store(static_cast<std::uint32_t>(k), std::memory_order_relaxed);
    return hit;
}

// Unlike the hint, k is not clamped from below, so the caller must pass a value that is not
// negative.
IntervalHit ScanInterval(const std::vector<double>& nodes, double x, int& k) {
    const int last = LastInterval(nodes);
    for (int passes = 0;;) {
        if (k <= last && Holds(nodes, k, x))
            return {EIntervalHit::Interval, k};
        if (k < last) {
            ++k;
            continue;
        }
        // Kept before the reset so that an end hit still reports the interval reached, while the
        // next x starts from 0.
        const int reached = k;
        k = 0;
        if (x >= nodes.back())
            return {EIntervalHit::RightEnd, reached};
        if (x <= nodes.front())
            return {EIntervalHit::LeftEnd, reached};
        if (++passes >= kMaxWraps)
            return {EIntervalHit::None, 0};
    }
}

IntervalHit FindInnerInterval(const std::vector<double>& nodes, double x,
                              std::atomic<std::uint32_t>& hint) {
    const int last = LastInterval(nodes);
    // Covers empty and single-node lists, and leaves the hint untouched.
    if (last < 0)
        return {EIntervalHit::None, 0};
    int k = StartIndex(hint.load(std::memory_order_relaxed), last);
    IntervalHit hit{EIntervalHit::None, 0};
    for (int wraps = 0; wraps < kMaxWraps;) {
        if (Holds(nodes, k, x)) {
            hit = {EIntervalHit::Interval, k};
            break;
        }
        if (++k > last) {
            k = 0;
            ++wraps;
        }
    }
    hint.store(static_cast<std::uint32_t>(k), std::memory_order_relaxed);
    return hit;
}

} // namespace VELN::HRV
