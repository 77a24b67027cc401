// The lane forms of the real-power polynomial against its scalar forms, bit for bit, on groups of
// two and of four lanes: integer powers (value and slope) and half powers (value), over realistic
// arguments, arguments whose square root lies within a hair of a rounding midpoint (where pow and
// sqrt disagree), powers of two, subnormal, huge and non-finite arguments and random bit patterns.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "numerics/RealPowerPolynomial.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

using VELN::HRV::RealPowerPolynomial;

namespace {

using V2 = double __attribute__((vector_size(16)));
using M2 = long long __attribute__((vector_size(16)));
using V4 = double __attribute__((vector_size(32)));
using M4 = long long __attribute__((vector_size(32)));

std::vector<double> Arguments() {
    std::mt19937_64 random(7);
    std::vector<double> x = {0.0,
                             -0.0,
                             -1.0,
                             1.0,
                             4.0,
                             0.5,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             0x1p-950,
                             0x1p950};
    std::uniform_real_distribution<double> realistic(-10.0, 2e5);
    for (int i = 0; i < 200000; ++i)
        x.push_back(realistic(random));
    for (int i = 0; i < 200000; ++i)
        x.push_back(std::bit_cast<double>(random()));
    // x = s'^2 rounded, s' the midpoint between s and its upper neighbour: sqrt(x) lies within a
    // tiny fraction of an ulp of a midpoint.
    for (int i = 0; i < 400000; ++i) {
        const double s = 1.0 + static_cast<double>(random() >> 11) * 0x1p-53;
        const long double midpoint = static_cast<long double>(s) +
                                     static_cast<long double>(std::nextafter(s, 2.0) - s) / 2.0L;
        x.push_back(std::ldexp(static_cast<double>(midpoint * midpoint),
                               2 * static_cast<int>(random() % 200) - 200));
    }
    return x;
}

template <class V, class M> void ExpectLanesEqualScalar(const RealPowerPolynomial& f, bool slope) {
    constexpr int kLanes = sizeof(V) / sizeof(double);
    const std::vector<double> x = Arguments();
    std::size_t differing = 0;
    for (std::size_t i = 0; i + kLanes <= x.size(); i += kLanes) {
        V lanes;
        for (int k = 0; k < kLanes; ++k)
            lanes[k] = x[i + k];
        const V value = f.LaneValue<V, M>(lanes);
        const V derivative = slope ? f.LaneSlope<V, M>(lanes) : V{};
        for (int k = 0; k < kLanes; ++k) {
            differing += std::bit_cast<std::uint64_t>(value[k]) !=
                         std::bit_cast<std::uint64_t>(f.Value(x[i + k]));
            if (slope)
                differing += std::bit_cast<std::uint64_t>(derivative[k]) !=
                             std::bit_cast<std::uint64_t>(f.Slope(x[i + k]));
        }
    }
    EXPECT_EQ(differing, 0u) << kLanes << " lanes";
}

TEST(RealPowerPolynomialLanes, IntegerPowersValueAndSlope) {
    const RealPowerPolynomial f({-5.0, 1e5}, {3.0, 10.0, 0.01, -2e-8}, 0.0, 1.0);
    ASSERT_TRUE(f.HasIntegerPowers());
    ExpectLanesEqualScalar<V2, M2>(f, true);
    ExpectLanesEqualScalar<V4, M4>(f, true);
}

TEST(RealPowerPolynomialLanes, HalfPowersValue) {
    // F(t) = 2 t^(1/2) + 1e-6 t^2 on a range holding every argument above: the value's bits
    // follow those of pow(t, 0.5), also where sqrt(t) differs from it.
    const RealPowerPolynomial root({0.0, 1e308}, {0.0, 2.0}, 0.0, 0.5);
    const RealPowerPolynomial f({0.0, 1e5}, {0.0, 2.0, 0.0, 0.0, 1e-6}, 0.0, 0.5);
    ASSERT_TRUE(root.HasLaneValue());
    ASSERT_FALSE(root.HasIntegerPowers());
    for (const RealPowerPolynomial* polynomial : {&root, &f}) {
        ExpectLanesEqualScalar<V2, M2>(*polynomial, false);
        ExpectLanesEqualScalar<V4, M4>(*polynomial, false);
    }
}

} // namespace
