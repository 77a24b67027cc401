// What the tests of vectorised array loops share: hostile inputs (random bit patterns, NaNs of both
// signs, infinities, huge and subnormal values) mixed into runs of realistic ones, comparison in
// bits on SSE2 and on AVX2, and a fixture that restores the CPU's own choice.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "Transformation/Utilities/Transformations/VectorBlocks.h"

namespace QelTest {

using Veln::QEL::Transformation::InstructionSet;
using Veln::QEL::Transformation::UseInstructionSet;

/// Restores the CPU's own instruction set when a test ends.
class InstructionSets : public ::testing::Test {
protected:
    void TearDown() override { UseInstructionSet(InstructionSet::kAVX2); }
    static constexpr InstructionSet kBoth[] = {InstructionSet::kSSE2, InstructionSet::kAVX2};
    static const char* Name(InstructionSet set) {
        return set == InstructionSet::kAVX2 ? "AVX2" : "SSE2";
    }
};

inline std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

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

/// `count` random doubles in runs of 2048: half the runs realistic values uniform in [low, high]
/// only (for a failing law reaching just beyond where it works), so that their blocks pass the
/// vector path; the other runs mix in random bit patterns (every exponent, NaN payloads of both
/// signs) and special values, one in 16 each, so that their blocks go through the scalar law as
/// well.
inline std::vector<double> HostileInputs(double low, double high, std::uint64_t seed,
                                         std::size_t count) {
    const auto& specials = kSpecialDoubles;
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(low, high);
    std::vector<double> inputs(count);
    bool mixed = false;
    for (std::size_t k = 0; k < count; ++k) {
        if (k % 2048 == 0)
            mixed = random() % 2 == 0;
        const std::uint64_t pick = mixed ? random() % 16 : 2;
        double& x = inputs[k];
        if (pick == 0)
            x = std::bit_cast<double>(random());
        else if (pick == 1)
            x = specials[random() % std::size(specials)];
        else
            x = uniform(random);
    }
    return inputs;
}

/// The first index at which two arrays differ in bits (0 when their sizes differ), or -1.
inline std::int64_t FirstDifference(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size())
        return 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (Bits(a[k]) != Bits(b[k]))
            return static_cast<std::int64_t>(k);
    return -1;
}

/// Runs an array call and says whether it raised the collected error of the array loops.
inline bool RaisesCollected(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "a transformation failed, most likely due to bad calibration constants");
        return true;
    }
    return false;
}

/// On SSE2 and on AVX2: convert(result) with result holding the inputs (in place) or a stale
/// vector must give `expected` in every bit, and raise the collected error exactly when `failures`
/// elements failed.
inline void ExpectEveryBitOnBothInstructionSets(
    const std::vector<double>& inputs, const std::vector<double>& expected, std::size_t failures,
    bool inPlace, const std::function<void(std::vector<double>&)>& convert,
    const std::string& what) {
    for (InstructionSet set : {InstructionSet::kSSE2, InstructionSet::kAVX2}) {
        UseInstructionSet(set);
        const char* name = set == InstructionSet::kAVX2 ? "AVX2" : "SSE2";
        std::vector<double> result = inPlace ? inputs : std::vector<double>(3, 7.0);
        const bool raised = RaisesCollected([&] { convert(result); });
        const std::int64_t k = FirstDifference(result, expected);
        EXPECT_EQ(k, -1) << what << (inPlace ? " in place" : "") << " " << name << ": input "
                         << inputs[k] << " gives " << result[k] << ", scalar " << expected[k];
        EXPECT_EQ(raised, failures > 0) << what << " " << name;
    }
}

} // namespace QelTest
