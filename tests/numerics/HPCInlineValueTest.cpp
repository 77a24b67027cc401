// The inline value of type 9 (HPCExtendedPolynomial) against the function object itself: every bit
// equal, inside, at and beyond the range slack, far outside, and for degenerate ranges and inputs.
#include "numerics/CFunction.h"
#include "numerics/HPCExtendedPolynomial.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using VELN::HRV::CFunction;
using VELN::HRV::HPCExtendedPolynomial;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(HPCInlineValue, EveryBitAsTheFunction) {
    struct Case {
        std::vector<double> x, y;
    };
    const Case cases[] = {
        {{100.0, 1000.0, 0.0755}, {2.0, 1.001}},                // the layer's usual shape
        {{100.5, 3000.25, 1.0}, {0.5, 1.00125, -1.25e-7}},      // quadratic, full damping
        {{-50.0, 50.0, 1e-4}, {1e-3, 1.0, 2e-6, -3e-9, 4e-12}}, // degree 4 around zero
        {{1000.0, 100.0, 0.5}, {2.0, 1.001}},                   // reversed range
        {{kNaN, 1000.0, 0.5}, {2.0, 1.001}},                    // NaN end
        {{10.0, 20.0}, {0.25, 1.0}},                            // two entries: c = 1
        {{5.0}, {0.25, 1.0}},                                   // open range
        {{0.0, 10.0, 0.5}, {}},                                 // no coefficients
        {{0.0, 10.0, kInf}, {3.0}},                             // infinite damping
    };
    std::mt19937_64 random(16);
    for (const Case& c : cases) {
        std::uint32_t status = 0;
        const CFunction function(9, c.x, c.y, status);
        const HPCExtendedPolynomial value(c.x, c.y);
        std::vector<double> inputs = {0.0,   -0.0,   kNaN,
                                      -kNaN, kInf,   -kInf,
                                      1e308, -1e308, std::numeric_limits<double>::denorm_min()};
        if (c.x.size() >= 2) {
            for (const double end : {c.x[0], c.x[1]})
                for (const double offset : {-2e-10, -1e-10, 0.0, 1e-10, 2e-10})
                    inputs.push_back(end + offset);
        }
        std::uniform_real_distribution<double> near(-200.0, 3500.0);
        for (int k = 0; k < 100000; ++k)
            inputs.push_back(near(random));
        for (int k = 0; k < 10000; ++k)
            inputs.push_back(std::bit_cast<double>(random())); // any bit pattern
        for (const double input : inputs) {
            const double expected = function(input, 1);
            const double actual = value(input);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
                << "x " << input << " case " << (&c - cases);
        }
    }
}

} // namespace

namespace {

TEST(HPCInlineValue, FadeIsTheExponentialInEveryBit) {
    // The fade skips the exponential where it rounds to +0; around that point and far below it
    // the two agree bit for bit.
    std::vector<double> arguments = {0.0,
                                     -1.0,
                                     -700.0,
                                     -745.0,
                                     -745.1332,
                                     -745.14,
                                     -746.0,
                                     std::nextafter(-746.0, 0.0),
                                     std::nextafter(-746.0, -1e9),
                                     -800.0,
                                     -1e300,
                                     -kInf,
                                     kNaN};
    for (double t = -740.0; t > -760.0; t -= 1e-3)
        arguments.push_back(t);
    for (const double t : arguments)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(VELN::HRV::HPCFade(t)),
                  std::bit_cast<std::uint64_t>(std::exp(t)))
            << t;
}

} // namespace
