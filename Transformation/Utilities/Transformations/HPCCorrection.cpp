// The HPC mass correction (see the header).
#include "Transformation/Utilities/Transformations/HPCCorrection.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Veln::QEL::Transformation {
namespace {

constexpr std::uint32_t kHPCFunctionType = 9;

// H(m) = m + p(m): the identity's 1 joins the linear coefficient.
std::vector<double> WithIdentity(std::vector<double> coefficients) {
    if (coefficients.size() < 2)
        coefficients.push_back(1.0);
    else
        coefficients[1] += 1.0;
    return coefficients;
}

// H undamped: the damping is derived from its end corrections.
VELN::HRV::HPCExtendedPolynomial Undamped(std::vector<double> coefficients, double minMass,
                                          double maxMass) {
    return VELN::HRV::HPCExtendedPolynomial(WithIdentity(std::move(coefficients)), minMass, maxMass,
                                            1.0);
}

// The damping c = min(1, e/(4 d^2)) from the larger signed end correction d of undamped H.
double DampingOf(const VELN::HRV::HPCExtendedPolynomial& undamped, double minMass, double maxMass) {
    const double dMin = undamped(minMass) - minMass;
    const double dMax = undamped(maxMass) - maxMass;
    const double d = dMax > dMin ? dMax : dMin;
    const double c = std::exp(1.0) * 0.25 / (d * d);
    return c < 1.0 ? c : 1.0;
}

// H damped by DampingOf.
VELN::HRV::HPCExtendedPolynomial Damped(VELN::HRV::HPCExtendedPolynomial h, double minMass,
                                        double maxMass) {
    h.damping = DampingOf(h, minMass, maxMass);
    return h;
}

} // namespace

HPCCorrection::HPCCorrection(std::vector<double> coefficients, double minMass, double maxMass)
    : value_(Damped(Undamped(std::move(coefficients), minMass, maxMass), minMass, maxMass)),
      minMass_(minMass), maxMass_(maxMass), aboveWidth_(2.0 * (value_(maxMass_) - maxMass_)),
      belowWidth_(2.0 * (value_(minMass_) - minMass_)), lanes_(value_) {}

const VELN::HRV::CFunction& HPCCorrection::RootFunction() const {
    // The function's constructor either builds it or throws (then the next search tries again),
    // so the status it reports is not looked at.
    std::call_once(rootFunctionBuilt_, [this] {
        std::uint32_t status = 0;
        rootFunction_.emplace(kHPCFunctionType,
                              std::vector<double>{value_.lo, value_.hi, value_.damping},
                              value_.coefficients, status);
    });
    return *rootFunction_;
}

bool HPCCorrection::GuessHolds(double value) const {
    const double guess = (value - Apply(value)) + value;
    return std::fabs(value - Apply(guess)) < HPCCorrectionLanes::kGuessTolerance;
}

double HPCCorrection::InverseNanoseconds() const {
    double nanoseconds = inverseNanoseconds_.load(std::memory_order_relaxed);
    if (nanoseconds < 0.0) {
        nanoseconds = MeasureInverseNanoseconds();
        inverseNanoseconds_.store(nanoseconds, std::memory_order_relaxed);
    }
    return nanoseconds;
}

double HPCCorrection::MeasureInverseNanoseconds() const {
    // The values of H at masses across its range, where a spectrum's masses lie.
    constexpr int kProbes = 64;
    constexpr double kGuessNanoseconds = 4.0;
    constexpr double kSearchNanoseconds = 10.0;
    int searched = 0;
    for (int j = 0; j < kProbes; ++j) {
        const double mass = minMass_ + (maxMass_ - minMass_) * (j + 0.5) / kProbes;
        searched += GuessHolds(Apply(mass)) ? 0 : 1;
    }
    return kGuessNanoseconds + kSearchNanoseconds * searched / kProbes;
}

double HPCCorrection::SearchHalfWidth(double searchWidth) const {
    const double width = searchWidth > aboveWidth_ ? searchWidth : aboveWidth_;
    return width > belowWidth_ ? width : belowWidth_;
}

double HPCCorrection::Invert(double value, double searchWidth) const {
    if (GuessHolds(value))
        return (value - Apply(value)) + value;
    const double width = SearchHalfWidth(searchWidth);
    std::uint32_t status = 0;
    double residual = 0.0;
    double solution = RootFunction().Inverse(value, value - width, value + width, status, residual);
    if (status != VELN::HRV::kFunctionStatusOk) {
        // Negative end corrections beyond the configured width move the root outside the first
        // interval: try once more with their magnitudes before giving up.
        const double wider =
            std::fmax(searchWidth, std::fmax(std::fabs(aboveWidth_), std::fabs(belowWidth_)));
        if (wider > width)
            solution =
                RootFunction().Inverse(value, value - wider, value + wider, status, residual);
    }
    if (status != VELN::HRV::kFunctionStatusOk)
        return std::numeric_limits<double>::quiet_NaN();
    return solution;
}

} // namespace Veln::QEL::Transformation
