// Equality of calibration doubles: a and b are equal when |a - b| <= max(|a|, |b|) * 3 *
// DBL_EPSILON. Zero equals only zero, a NaN never equals, and (as the rule is written) +inf does
// not equal +inf.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Veln::QEL::Transformation {

inline bool NearlyEqual(double a, double b) {
    return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * (3.0 * DBL_EPSILON);
}

} // namespace Veln::QEL::Transformation
