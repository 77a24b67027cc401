// RangeTransformation: the index-range form of the array conversions (masses of the indices
// first..last), shared by every transformator and decorator. It checks the range, then runs the
// shared array loop with the range thresholds (see ArrayLoops.h).
#pragma once

#include <cstdint>
#include <vector>

#include "Transformation/Utilities/Transformations/ArrayLoops.h"
#include "registry/FrameworkErrors.h"

namespace Veln::QEL::Functors {

inline constexpr const char* kRangeSource =
    "Transformation/Utilities/Transformations/TransformationFunctors";
inline constexpr int kRangeLine = 52;
inline constexpr const char* kRangeFunction = "Veln::QEL::Functors::RangeTransformation";
inline constexpr const char* kRangeMessage = "invalid transformation: range invalid";

/// masses := element(i) for i = first .. last, element taking the index as std::int64_t. Raises the
/// framework error "invalid transformation: range invalid" when last < first or the range does not
/// fit a vector, before touching masses.
template <class Element>
void RangeTransformation(int first, int last, std::vector<double>& masses, Element&& element) {
    const std::int64_t count = static_cast<std::int64_t>(last) - first + 1;
    if (count <= 0 || static_cast<std::uint64_t>(count) > masses.max_size())
        RaiseVukError(kRangeSource, kRangeLine, kRangeFunction, kRangeMessage);
    Transformation::TransformRange(first, last, masses, element);
}

} // namespace Veln::QEL::Functors
