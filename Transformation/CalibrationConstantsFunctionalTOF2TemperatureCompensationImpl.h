// CalibrationConstantsFunctionalTOF2TemperatureCompensation: TOF2 functional constants (the TOF2
// body, D0 .. D3, shift, calibration mode) with temperature data (TemperatureCompensationState),
// calibration strategy 13. Everywhere but in equality, text and AdaptToReference it behaves as
// TOF2 constants, so the TOF2 transformators read it as they read those.
//
// AdaptToReference takes a TOF2 reference's c0, c1, c2, c3 and shift (a TOF1 reference: c3 and
// shift 0) and sets D0 := c0, c1 := c1 / f (D1 through the TOF utilities), D2 := c2 / f,
// D3 := c3 / f and the shift unchanged.
//
// Text: the TOF2 text "D0 D1 D2 D3 shift mode ", then the temperature text of
// TemperatureCompensationState (its trailing c1 is the linear coefficient, not D1).
//
// A copy (Clone) holds the source's six values exactly, so it converts as its source does.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Constants/TOF2FunctionalConstants.h"
#include "Transformation/Utilities/Constants/TemperatureCompensationState.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsFunctionalTOF2TemperatureCompensation final
    : public TOF2FunctionalConstants<CalibrationConstantsFunctionalTOF2TemperatureCompensation>,
      public TemperatureCompensationState {
    using TOF2Part =
        TOF2FunctionalConstants<CalibrationConstantsFunctionalTOF2TemperatureCompensation>;

public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationConstantsFunctionalTOF2TemperatureCompensation",
        GetCalibrationConstantsFunctionalTOF2TemperatureCompensationGuid()};
    /// Create with arguments (see CreateCompensatedWithArguments): (temperatures) or (source),
    /// (D0, D1, D2, D3, shift, temperatures), (..., mode), (..., correction factors, mode).
    using CreationForms = ConstructorForms<
        ConstructorForm<std::vector<double>>,
        ConstructorForm<double, double, double, double, double, std::vector<double>>,
        ConstructorForm<double, double, double, double, double, std::vector<double>, int>,
        ConstructorForm<double, double, double, double, double, std::vector<double>,
                        std::vector<double>, int>>;
    static CVUKPtr<IObject> CreateWithArguments(const std::vector<CVUKPtr<IObject>>& args) {
        return CreateCompensatedWithArguments<
            CalibrationConstantsFunctionalTOF2TemperatureCompensation>(args);
    }

    static constexpr int kCalibrationStrategy = CalibrationStrategy::kTOF2Compensated;

    /// Default TOF2 constants, no temperatures, mode 2.
    CalibrationConstantsFunctionalTOF2TemperatureCompensation() = default;
    CalibrationConstantsFunctionalTOF2TemperatureCompensation(
        const CalibrationConstantsFunctionalTOF2TemperatureCompensation& other) = default;
    explicit CalibrationConstantsFunctionalTOF2TemperatureCompensation(
        const std::vector<double>& temperatures);
    /// The five values as given, calibration mode -1; no value is checked.
    CalibrationConstantsFunctionalTOF2TemperatureCompensation(
        double d0, double d1, double d2, double d3, double shift,
        const std::vector<double>& temperatures, int compensationMode = kNotAdapted);
    CalibrationConstantsFunctionalTOF2TemperatureCompensation(
        double d0, double d1, double d2, double d3, double shift,
        const std::vector<double>& temperatures, const std::vector<double>& correctionFactors,
        int compensationMode);
    /// The source's temperature data and its D0, D1, D2, D3, shift and calibration mode, read
    /// through its TOF2 interface (a TOF1 source: D3 and shift 0). Raises "tof1Consts" when the
    /// source is empty or has neither interface.
    explicit CalibrationConstantsFunctionalTOF2TemperatureCompensation(
        CVUKPtr<ICalibrationConstantsFunctionalTemperatureCompensation> source);

    /// Other temperature-compensated TOF2 constants with equal TOF2 values (tolerance), the same
    /// calibration and compensation modes and the same temperatures (==). Correction factors are
    /// not compared.
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) override;
    int GetCalibrationStrategy() override { return kCalibrationStrategy; }

    /// Raises, changing nothing, when the reference is neither TOF2 nor TOF1, when no temperatures
    /// are stored, and when t or k has not one element per stored temperature. Otherwise adapts
    /// as above and sets the compensation mode 1 (one temperature) or 3.
    void AdaptToReference(CVUKPtr<ICalibrationConstantsFunctional> reference,
                          std::vector<double> temperatures,
                          std::vector<double> coefficients) override;

    void Serialize(std::string& text) override;
    std::string Deserialize(std::string text) override;
};

} // namespace Veln::QEL::Transformation
