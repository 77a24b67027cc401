// The HPC layer evaluates its correction inline (the toolbox's shared evaluation of type 9); its
// corrections and inversions keep every bit of the toolbox function's path: ApplyHPC against the
// function built from the same nodes, InvertHPC against the first guess and searches made with the
// function, over many masses inside, near and far outside the range.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "numerics/CFunction.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreation.h"
#include "support/AffineTransformator.h"
#include "support/FakeHPCPolynomial.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using QelTest::AffineTransformator;
using QelTest::FakeHPCPolynomial;

namespace {

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

VELN::HRV::CFunction TypeNine(const std::vector<double>& x, const std::vector<double>& y) {
    std::uint32_t status = 0;
    return VELN::HRV::CFunction(9, x, y, status);
}

/// The correction as the toolbox function: H(m) = m + p(m) on [lo, hi], the damping from the end
/// corrections d of the undamped function: c = min(1, e / (4 d^2)).
struct Reference {
    Reference(std::vector<double> p, double lo, double hi, double searchWidth) {
        if (p.size() < 2)
            p.push_back(1.0);
        else
            p[1] += 1.0;
        const VELN::HRV::CFunction undamped = TypeNine({lo, hi, 1.0}, p);
        const double dMin = undamped(lo, 1) - lo;
        const double dMax = undamped(hi, 1) - hi;
        const double d = dMax > dMin ? dMax : dMin;
        const double c = std::exp(1.0) * 0.25 / (d * d);
        function = TypeNine({lo, hi, c < 1.0 ? c : 1.0}, p);
        const double a = 2.0 * (function(hi, 1) - hi);
        const double b = 2.0 * (function(lo, 1) - lo);
        width = std::fmax(std::fmax(searchWidth, a), b);
        wider = std::fmax(searchWidth, std::fmax(std::fabs(a), std::fabs(b)));
    }

    /// The inversion: the first guess where it is within 1e-5, else the search on v -+ width and
    /// once more on the wider interval.
    double Invert(double v, bool& failed) const {
        failed = false;
        const double guess = (v - function(v, 1)) + v;
        if (std::fabs(v - function(guess, 1)) < 1e-5)
            return guess;
        std::uint32_t status = 0;
        double residual = 0.0;
        double x = function.Inverse(v, v - width, v + width, status, residual);
        if (status != VELN::HRV::kFunctionStatusOk && wider > width)
            x = function.Inverse(v, v - wider, v + wider, status, residual);
        failed = status != VELN::HRV::kFunctionStatusOk;
        return x;
    }

    VELN::HRV::CFunction function;
    double width = 0.0; // the search's half-width, and the wider one of the second attempt
    double wider = 0.0;
};

TEST(HPCInlineCorrection, CorrectionsAndInversionsKeepTheFunctionsBits) {
    struct Case {
        std::vector<double> p;
        double lo, hi;
    };
    const Case cases[] = {
        {{2.0, 0.001}, 100.0, 1000.0},
        {{0.5, 0.00125, -1.25e-7}, 100.5, 3000.25},
        {{-2.0, -0.001}, 100.0, 1000.0}, // negative corrections: the wider search
        {{0.01}, 100.0, 1000.0},
    };
    std::mt19937_64 random(1616);
    for (const Case& c : cases) {
        const auto layer = CreateComponentWithArgs<ICalibrationTransformatorHPC>(
            GetCalibrationTransformatorHPCGuid(), AffineTransformator::Make(),
            FakeHPCPolynomial::Make(c.p, c.lo, c.hi));
        ASSERT_TRUE(layer);
        const Reference reference(c.p, c.lo, c.hi, layer->GetSearchWidth());
        std::uniform_real_distribution<double> masses(c.lo - 0.5 * c.hi, 1.5 * c.hi);
        std::vector<double> values;
        for (int k = 0; k < 200000; ++k)
            values.push_back(masses(random));
        for (const double end : {c.lo, c.hi})
            for (const double offset : {-1.0, -1e-10, 0.0, 1e-10, 1.0})
                values.push_back(end + offset);
        std::vector<double> corrected, inverted;
        layer->ApplyHPC(values, corrected);
        ASSERT_EQ(corrected.size(), values.size());
        for (std::size_t k = 0; k < values.size(); ++k) {
            ASSERT_EQ(Bits(corrected[k]), Bits(reference.function(values[k], 1))) << values[k];
            ASSERT_EQ(Bits(layer->ApplyHPC(values[k])), Bits(corrected[k])) << values[k];
        }
        // Inversions one by one (the vector form gives the same, tested elsewhere).
        for (std::size_t k = 0; k < values.size(); k += 7) {
            bool failed = false;
            const double expected = reference.Invert(values[k], failed);
            if (failed) {
                EXPECT_THROW(layer->InvertHPC(values[k]), std::logic_error) << values[k];
                continue;
            }
            ASSERT_EQ(Bits(layer->InvertHPC(values[k])), Bits(expected)) << values[k];
        }
    }
}

} // namespace
