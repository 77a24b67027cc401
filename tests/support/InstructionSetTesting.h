// What the vector-against-scalar tests share: a fixture that runs a test on SSE2 and AVX2 and
// restores the CPU's own instruction set afterwards, the special doubles their inputs mix in, and
// the comparison of two arrays in every bit.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "Transformation/Utilities/Transformations/VectorBlocks.h"

namespace QelTest {

using Veln::QEL::Transformation::InstructionSet;

/// Restores the CPU's own instruction set when a test ends.
class InstructionSets : public ::testing::Test {
protected:
    void TearDown() override {
        Veln::QEL::Transformation::UseInstructionSet(InstructionSet::kAVX2);
    }
    static constexpr InstructionSet kBoth[] = {InstructionSet::kSSE2, InstructionSet::kAVX2};
    static const char* Name(InstructionSet set) {
        return set == InstructionSet::kAVX2 ? "AVX2" : "SSE2";
    }
};

/// Zeros of both signs, NaNs (quiet of both signs, signalling), infinities, the largest, the
/// smallest normal and subnormal values, huge ones and plain ones.
inline constexpr double kSpecialDoubles[] = {
    0.0,
    -0.0,
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::bit_cast<double>(std::uint64_t{0x7ff0000000000123}), // sNaN
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    1e300,
    -1e300,
    1.0,
    -1.0};

/// The first index at which two arrays differ in bits, or -1 (0 when their lengths differ).
inline std::int64_t FirstBitDifference(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size())
        return 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::bit_cast<std::uint64_t>(a[k]) != std::bit_cast<std::uint64_t>(b[k]))
            return static_cast<std::int64_t>(k);
    return -1;
}

} // namespace QelTest
