// The PSD mass map; see the header.
#include "Transformation/Utilities/Transformations/PSDMassMap.h"

#include <cmath>

#include "numerics/PolynomialHorner.h"

namespace Veln::QEL::Transformation {
namespace {

constexpr int kSolveStepLimit = 100;
constexpr double kFlatDerivative = 1e-18;

int Degree(const std::vector<double>& coefficients) {
    return static_cast<int>(coefficients.size()) - 1;
}

// (uint32)(int64)x: defined for every double (NaN and values beyond int64 clear `defined`).
std::uint32_t WalkBound(double x, bool& defined) {
    if (!(x >= -9.2e18 && x <= 9.2e18)) {
        defined = false;
        return 0;
    }
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(x));
}

bool SameStrictSign(double a, double b) {
    return (a < 0.0 && b < 0.0) || (a > 0.0 && b > 0.0);
}

} // namespace

double PSDMassMap::Inside(double mass) const {
    if (mass < 0.0 || coefficients.empty())
        return 0.0;
    return VELN::HRV::HornerValue(coefficients, Degree(coefficients), std::sqrt(mass));
}

double PSDMassMap::Apply(double mass) const {
    if (low > mass)
        return Inside(low) + (mass - low) * lowSlope;
    if (mass > high)
        return Inside(high) + (mass - high) * highSlope;
    return Inside(mass);
}

void PSDMassMap::Evaluate(double mass, double& value, double& derivative) const {
    if (mass < low || mass > high) {
        value = Apply(mass);
        derivative = mass < low ? lowSlope : highSlope;
        return;
    }
    if (mass <= 1e-32 || coefficients.empty()) {
        value = 0.0;
        derivative = 0.0;
        return;
    }
    const double s = std::sqrt(mass);
    const int n = Degree(coefficients);
    value = VELN::HRV::HornerValue(coefficients, n, s);
    derivative = SlopeInside(s);
}

double PSDMassMap::SlopeInside(double s) const {
    // dP/dm = sum over k = 1 .. n of (k / 2) c_k s^(k-2), term by term from k = 1 up; the powers
    // are 1 / s, 1, s, s s, (s s) s, ...
    const int n = Degree(coefficients);
    double derivative = 0.0;
    double power = 1.0 / s; // s^(k-2) at k = 1
    for (int k = 1; k <= n; ++k) {
        if (k == 2)
            power = 1.0;
        else if (k > 2)
            power = power * s;
        derivative = derivative + (k * 0.5) * coefficients[k] * power;
    }
    return derivative;
}

bool PSDMassMap::CheckMonotonic(double p0, double a, double b) const {
    if (!(Apply(b) > Apply(a)))
        return false;
    bool defined = true;
    const std::uint32_t start = WalkBound(a + 1.0, defined);
    std::uint32_t end = WalkBound(b, defined);
    if (end != 0)
        --end;
    if (start >= end)
        return true;
    if (defined && end - start <= kMonotonicWalkLimit) {
        for (std::uint32_t i = start; i < end - 1; ++i)
            if (Apply(static_cast<double>(i)) > Apply(static_cast<double>(i + 1)))
                return false;
    }
    double value = 0.0, derivative = 0.0;
    for (double at : {p0, a, b}) {
        Evaluate(at, value, derivative);
        if (derivative < 0.0)
            return false;
    }
    return true;
}

double PSDMassMap::SolveInverse(double y, double x0, bool newtonFirst) const {
    double a = lowBracket;
    double b = highBracket;
    if (a > x0 || x0 > b)
        x0 = (b + a) * 0.5;
    double fa = 0.0, fb = 0.0, derivative = 0.0;
    Evaluate(a, fa, derivative);
    Evaluate(b, fb, derivative);
    const double tolerance = y * 1e-10;

    if (newtonFirst) {
        double x = x0;
        double value = 0.0;
        Evaluate(x, value, derivative);
        for (int steps = 1;; ++steps) {
            if (std::fabs(value - y) <= tolerance)
                return x;
            const bool flat = !(std::fabs(derivative) > kFlatDerivative);
            const double step = flat ? 0.0 : (value - y) / derivative;
            x = x - step;
            Evaluate(x, value, derivative);
            if (flat || x <= a || x >= b || steps > kSolveStepLimit)
                break;
        }
    }

    double ra = fa - y;
    double rb = fb - y;
    if (ra * rb > 0.0)
        return std::fabs(rb) > std::fabs(ra) ? a : b;
    if (!newtonFirst) {
        const double m = (b + a) * 0.5;
        const double rm = Apply(m) - y;
        if (SameStrictSign(rm, ra)) {
            a = m;
            ra = rm;
        } else {
            b = m;
            rb = rm;
        }
    }
    double x = (b + a) * 0.5;
    double value = 0.0;
    Evaluate(x, value, derivative);
    double r = value - y;
    for (int iteration = 0; std::fabs(r) > tolerance && iteration < kSolveStepLimit; ++iteration) {
        const double step = std::fabs(derivative) > kFlatDerivative ? r / derivative : 0.0;
        x = x - step;
        Evaluate(x, value, derivative);
        if (x <= a || x >= b) {
            x = (b + a) * 0.5;
            Evaluate(x, value, derivative);
        }
        r = value - y;
        if (SameStrictSign(r, ra)) {
            a = x;
            ra = r;
        } else {
            b = x;
            rb = r;
        }
    }
    return x;
}

} // namespace Veln::QEL::Transformation
