// RangeTransformation: the index-range form of the array conversions (masses of the indices
// first..last), shared by every transformator and decorator. It checks the range, then runs the
// shared array loop with the range thresholds (see ArrayLoops.h).
#pragma once

#include <cstddef>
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

/// The number of indices first .. last. Raises the framework error "invalid transformation: range
/// invalid" when last < first or the range does not fit the vector `masses`.
inline std::size_t CheckedRangeCount(int first, int last, const std::vector<double>& masses) {
    const std::int64_t count = static_cast<std::int64_t>(last) - first + 1;
    if (count <= 0 || static_cast<std::uint64_t>(count) > masses.max_size())
        RaiseVukError(kRangeSource, kRangeLine, kRangeFunction, kRangeMessage);
    return static_cast<std::size_t>(count);
}

/// masses := element(i) for i = first .. last, element taking the index as std::int64_t. Raises
/// as CheckedRangeCount, before touching masses.
template <class Element>
void RangeTransformation(int first, int last, std::vector<double>& masses, Element&& element) {
    CheckedRangeCount(first, last, masses);
    Transformation::TransformRange(first, last, masses, element);
}

} // namespace Veln::QEL::Functors
