// Search for the interval [X[k], X[k+1]) of ascending nodes X that holds x, for the interval
// elements. The scalar form starts at a remembered hint and stores where it ended, so monotone
// sequences of calls cost one comparison each; any start gives the same answer for ascending
// nodes, which is why the hint may be shared between threads as a relaxed atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace VELN::HRV {

enum class EIntervalHit {
    Interval, // X[k] <= x < X[k+1]
    RightEnd, // x >= X[n-1]
    LeftEnd,  // x <= X[0]
    None,     // no interval holds x (NaN, or nodes not ascending)
};

struct IntervalHit {
    EIntervalHit kind;
    int interval; // k for EIntervalHit::Interval
};

// Scalar search from the hint; walks up from it, at the last interval tests the two ends and
// otherwise wraps to 0, giving up after the second wrap. Stores the index reached in hint.
// nodes must not be empty.
IntervalHit FindInterval(const std::vector<double>& nodes, double x,
                         std::atomic<std::uint32_t>& hint);

// Vector scan from a local index k carried from one x to the next (the end hits and a failed
// search restart it at 0); one more pass from 0 when the first finds nothing.
IntervalHit ScanInterval(const std::vector<double>& nodes, double x, int& k);

// Plain interval search without end tests, for weights: the interval holding x or None.
IntervalHit FindInnerInterval(const std::vector<double>& nodes, double x,
                              std::atomic<std::uint32_t>& hint);

} // namespace VELN::HRV
