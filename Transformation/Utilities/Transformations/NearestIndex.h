// Nearest index of a real index value: (int)(x + 0.5), truncating toward zero (so it rounds half up
// for non-negative x only: -1.7 gives -1, 2.5 gives 3). Values whose result lies outside the int
// range saturate to INT_MAX / INT_MIN, and NaN gives INT_MIN (what the x86-64 conversion yields),
// instead of the undefined behaviour of a plain conversion.
#pragma once

#include <climits>
#include <cmath>

namespace Veln::QEL::Transformation {

/// `value` truncated toward zero, saturating as above (NaN gives INT_MIN).
inline int SaturatingTruncation(double value) {
    if (std::isnan(value))
        return INT_MIN;
    // Truncation keeps every value in (INT_MIN - 1, INT_MAX + 1) inside the int range.
    if (value >= 2147483648.0)
        return INT_MAX;
    if (value <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(value);
}

inline int NearestIndex(double index) {
    return SaturatingTruncation(index + 0.5);
}

/// floor(value + 0.5), saturating as above (NaN gives INT_MIN): halves round up on both sides of
/// zero, so every whole number, negative ones included, stays itself. For the index fields that
/// stored calibrations hold as ints.
inline int RoundedHalfUp(double value) {
    return SaturatingTruncation(std::floor(value + 0.5));
}

} // namespace Veln::QEL::Transformation
