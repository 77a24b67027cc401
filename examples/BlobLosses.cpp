// Comparing a calibration with the one its blob restores (see the header).
#include "BlobLosses.h"

#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationTransformatorDecorator.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "interfaces/QEL/ICalibrationTransformatorRawBoundsChecker.h"

#include <cstdio>

namespace ExampleHost {
namespace {

using Veln::QEL::ICalibrationTransformator;
using Veln::VUK::CVUKDynPtr;
using Veln::VUK::CVUKPtr;
using Calibration = CVUKPtr<ICalibrationTransformator>;

// Seventeen significant digits distinguish any two different doubles, so 0.1 prints as
// 0.10000000000000001. The longest such text has 24 characters and fits the buffer.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The bounds of every checker of one kind in the layer stack, outermost first, as texts.
template <class Checker> std::vector<std::string> BoundsInStack(Calibration layer) {
    // Walks inwards through GetDecoratee until a layer is no decorator, which sets layer to null
    // and ends the loop. A null calibration gives an empty list. The parameter is a copy, so the
    // caller's pointer does not move.
    std::vector<std::string> bounds;
    while (layer) {
        if (const CVUKDynPtr<Checker> checker{layer})
            bounds.push_back(Number(checker->GetLowerBound()) + " to " +
                             Number(checker->GetUpperBound()));
        const CVUKDynPtr<Veln::QEL::ICalibrationTransformatorDecorator> decorator{layer};
        layer = decorator ? decorator->GetDecoratee() : Calibration();
    }
    return bounds;
}

// Empty when the functional constants are not of the temperature-compensated kind, which
// DescribeBlobLosses takes as having no factors to lose.
std::vector<double> CorrectionFactors(const Calibration& calibration) {
    const CVUKDynPtr<Veln::QEL::ICalibrationConstantsFunctionalTemperatureCompensation> constants(
        calibration->GetFunctionalConstants());
    return constants ? constants->GetCorrectionFactors() : std::vector<double>();
}

// Separates the values with single spaces; an empty list becomes "none", so the message about the
// restored side still reads as a sentence.
std::string List(const std::vector<double>& values) {
    std::string text;
    for (double value : values)
        text.append(text.empty() ? "" : " ").append(Number(value));
    return text.empty() ? "none" : text;
}

// The checkers of `original` that `restored` lacks.
template <class Checker>
void AddLostBounds(const char* what, const Calibration& original, const Calibration& restored,
                   std::vector<std::string>& losses) {
    const std::vector<std::string> before = BoundsInStack<Checker>(original);
    const std::vector<std::string> after = BoundsInStack<Checker>(restored);
    // Starts at the number of checkers that came back: with two before and none after, both are
    // reported, outermost first; with equal numbers nothing is added.
    for (std::size_t k = after.size(); k < before.size(); ++k)
        losses.push_back(std::string("the ") + what + " " + before[k]);
}

} // namespace

// Neither pointer may be null, since both are dereferenced at once. Losses are listed in a fixed
// order: index offset, index bounds, raw bounds, correction factors.
std::vector<std::string> DescribeBlobLosses(const Calibration& original,
                                            const Calibration& restored) {
    std::vector<std::string> losses;
    // An exact comparison suits a stored value that should come back unchanged. An offset of 3
    // restored as 0 gives "the index offset 3 (restored: 0)".
    if (original->GetIndexOffset() != restored->GetIndexOffset())
        losses.push_back("the index offset " + Number(original->GetIndexOffset()) +
                         " (restored: " + Number(restored->GetIndexOffset()) + ")");
    AddLostBounds<Veln::QEL::ICalibrationTransformatorIndexBoundsChecker>("index bounds", original,
                                                                          restored, losses);
    AddLostBounds<Veln::QEL::ICalibrationTransformatorRawBoundsChecker>("raw bounds", original,
                                                                        restored, losses);
    const std::vector<double> factors = CorrectionFactors(original);
    // Factors are compared only when the original has some, so a calibration without temperature
    // compensation reports no loss here.
    if (!factors.empty() && factors != CorrectionFactors(restored))
        losses.push_back("the correction factors " + List(factors) +
                         " (restored: " + List(CorrectionFactors(restored)) + ")");
    return losses;
}

} // namespace ExampleHost
