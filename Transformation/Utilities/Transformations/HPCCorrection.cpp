// The HPC mass correction (see the header).
#include "Transformation/Utilities/Transformations/HPCCorrection.h"

#include <cmath>
#include <limits>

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

// The nodes [minMass, maxMass, c] of H's function: the damping c from the end corrections of the
// undamped function. Its value alone is built: the whole function twice would cost the layer's
// creation a second set of element tables.
std::vector<double> NodesWithDamping(const std::vector<double>& y, double minMass, double maxMass) {
    std::vector<double> x{minMass, maxMass, 1.0};
    const VELN::HRV::HPCExtendedPolynomial undamped(x, y);
    const double dMin = undamped(minMass) - minMass;
    const double dMax = undamped(maxMass) - maxMass;
    const double d = dMax > dMin ? dMax : dMin;
    const double c = std::exp(1.0) * 0.25 / (d * d);
    x[2] = c < 1.0 ? c : 1.0;
    return x;
}

// The toolbox function of the correction; its constructor either builds it or throws, so the status
// it reports is not looked at.
VELN::HRV::CFunction CorrectionFunction(const std::vector<double>& x,
                                        const std::vector<double>& y) {
    std::uint32_t status = 0;
    return VELN::HRV::CFunction(kHPCFunctionType, x, y, status);
}

} // namespace

HPCCorrection::HPCCorrection(const std::vector<double>& coefficients, double minMass,
                             double maxMass)
    : HPCCorrection(NodesWithDamping(WithIdentity(coefficients), minMass, maxMass),
                    WithIdentity(coefficients)) {}

HPCCorrection::HPCCorrection(const std::vector<double>& nodes,
                             const std::vector<double>& coefficients)
    : function_(CorrectionFunction(nodes, coefficients)), value_(nodes, coefficients),
      minMass_(nodes[0]), maxMass_(nodes[1]), aboveWidth_(2.0 * (value_(maxMass_) - maxMass_)),
      belowWidth_(2.0 * (value_(minMass_) - minMass_)), lanes_(value_),
      inverseNanoseconds_(MeasureInverseNanoseconds()) {}

bool HPCCorrection::GuessHolds(double value) const {
    const double guess = (value - Apply(value)) + value;
    return std::fabs(value - Apply(guess)) < HPCCorrectionLanes::kGuessTolerance;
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
    double solution = function_.Inverse(value, value - width, value + width, status, residual);
    if (status != VELN::HRV::kFunctionStatusOk) {
        // Negative end corrections beyond the configured width move the root outside the first
        // interval: try once more with their magnitudes before giving up.
        const double wider =
            std::fmax(searchWidth, std::fmax(std::fabs(aboveWidth_), std::fabs(belowWidth_)));
        if (wider > width)
            solution = function_.Inverse(value, value - wider, value + wider, status, residual);
    }
    if (status != VELN::HRV::kFunctionStatusOk)
        return std::numeric_limits<double>::quiet_NaN();
    return solution;
}

} // namespace Veln::QEL::Transformation
