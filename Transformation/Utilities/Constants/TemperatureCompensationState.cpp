// Temperature data of the compensated TOF constants; see the header.
#include "Transformation/Utilities/Constants/TemperatureCompensationState.h"

#include "Transformation/Utilities/Constants/ConstantsText.h"
#include "Transformation/Utilities/Serialization/VectorText.h"

namespace Veln::QEL::Transformation {

// Keeps the temperature data of compensated constants and derives from it a validity answer, a
// scale divisor and a stretch of text. The adaptation helpers only compute: AdaptationVectorsFit
// has to hold before AdaptationFactor is called, and storing the mode that AdaptedMode names is
// left to the caller. AppendCompensationText and ReadCompensationText depend on the same item
// order, because the text names no fields, so a change to one needs the matching change in the
// other.
TemperatureCompensationState::TemperatureCompensationState(std::vector<double> temperatures,
                                                           std::vector<double> correctionFactors,
                                                           int compensationMode)
    : temperatures_(std::move(temperatures)), correctionFactors_(std::move(correctionFactors)),
      compensationMode_(compensationMode) {}

// Assigns the fields directly, because going through SetTemperatures would put the mode back to 2
// and a source in mode 3 would lose its adapted state.
void TemperatureCompensationState::StoreTemperatureData(
    ICalibrationConstantsFunctionalTemperatureCompensation& source) {
    temperatures_ = source.GetTemperatures();
    correctionFactors_ = source.GetCorrectionFactors();
    compensationMode_ = source.GetCompensationMode();
}

void TemperatureCompensationState::SetTemperatures(const std::vector<double>& temperatures) {
    temperatures_ = temperatures;
    // An adaptation made against the former temperatures does not hold for the new ones, so
    // IsValid answers false until mode 1 or 3 is stored again.
    compensationMode_ = kNotAdapted;
}

_Bool TemperatureCompensationState::IsValid() {
    return compensationMode_ == kAdaptedOneTemperature ||
           compensationMode_ == kAdaptedSeveralTemperatures;
}

int TemperatureCompensationState::AdaptedMode(std::size_t storedCount) {
    return storedCount == 1 ? kAdaptedOneTemperature : kAdaptedSeveralTemperatures;
}

bool TemperatureCompensationState::AdaptationVectorsFit(const std::vector<double>& t,
                                                        const std::vector<double>& k) const {
    // Both sizes are compared with the stored list because AdaptationFactor indexes t and k by its
    // length without a bounds check.
    return t.size() == temperatures_.size() && k.size() == temperatures_.size();
}

double TemperatureCompensationState::AdaptationFactor(const std::vector<double>& t,
                                                      const std::vector<double>& k) const {
    double s = 0.0;
    for (std::size_t i = 0; i < temperatures_.size(); ++i)
        s = s + (t[i] - temperatures_[i]) * k[i];
    // With T = {20}, t = {25} and k = {2}, s is 10 and the factor 1.00001; equal temperatures give
    // exactly 1.
    return s / 1.0e6 + 1.0;
}

bool TemperatureCompensationState::SameTemperatureData(
    ICalibrationConstantsFunctionalTemperatureCompensation& other) {
    // std::vector's == compares element by element with ==, so a NaN never matches.
    return compensationMode_ == other.GetCompensationMode() &&
           temperatures_ == other.GetTemperatures();
}

void TemperatureCompensationState::AppendCompensationText(std::string& text, double c0, double c1,
                                                          double c2) {
    WriteConstant(text, compensationMode_);
    // The first list holds a placeholder per temperature.
    AppendVectorText(text, std::vector<double>(temperatures_.size(), 0.0),
                     kCalibrationTextPrecision);
    AppendVectorText(text, temperatures_, kCalibrationTextPrecision);
    AppendVectorText(text, correctionFactors_, kCalibrationTextPrecision);
    WriteConstant(text, c0);
    WriteConstant(text, c1);
    WriteConstant(text, c2);
    // The digit is derived from the mode at writing time, so it needs no field of its own.
    WriteConstant(text, IsValid() ? 1 : 0);
}

std::string TemperatureCompensationState::ReadCompensationText(const std::string& rest) {
    CalibrationTextInput in(rest);
    // A mode that cannot be read leaves the stream failed, so the placeholder read below raises.
    int mode = 0;
    if (ReadTextInt(in, mode))
        compensationMode_ = mode;
    std::vector<double> scratch;
    DeserializeVector(scratch, in); // the placeholder zeros
    // Reading into scratch first leaves the former temperatures in place if this vector raises,
    // though the mode may already be replaced.
    DeserializeVector(scratch, in);
    temperatures_ = scratch;
    DeserializeVector(scratch, in);
    correctionFactors_ = scratch;
    return RestOfLine(in);
}

} // namespace Veln::QEL::Transformation
