// TemperatureCompensationState: what the temperature-compensated TOF constants (TOF1 and TOF2)
// hold beside their law: the stored temperatures, the stored correction factors and the
// compensation mode, with the operations of ICalibrationConstantsFunctionalTemperatureCompensation
// that only touch them, the arithmetic of the adaptation to a reference, and the text that follows
// the law's own text.
//
// Compensation modes: 2 temperatures given but not adapted (the default; SetTemperatures returns
// to it), 1 adapted with one stored temperature, 3 adapted with two or more. Only 1 and 3 are
// valid; any other value is stored as given.
//
// Adaptation: with the stored temperatures T (n of them), the measured temperatures t and the
// coefficients k (parts per million per degree), both of n elements,
//   s = sum over i = 0 .. n-1, in this order, of (t[i] - T[i]) * k[i]
//   f = s / 1e6 + 1
// and the reference's scale terms are divided by f. The stored correction factors take no part.
//
// Text after the law's text (every item followed by one blank, doubles with 18 digits):
//   compensation mode, "V1.0VectorDouble n" and n zeros (a placeholder), the temperatures and the
//   correction factors as vector texts, then c0, c1, c2 of the law and the validity digit.
// The reader takes everything up to the correction factors; c0, c1, c2 and the digit are left at
// the front of the rest it returns.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class TemperatureCompensationState
    : public virtual ICalibrationConstantsFunctionalTemperatureCompensation {
public:
    static constexpr int kNotAdapted = 2;
    static constexpr int kAdaptedOneTemperature = 1;
    static constexpr int kAdaptedSeveralTemperatures = 3;

    std::vector<double> GetTemperatures() override { return temperatures_; }
    /// Replaces the temperatures; the compensation mode returns to 2.
    void SetTemperatures(const std::vector<double>& temperatures) override;
    std::vector<double> GetCorrectionFactors() override { return correctionFactors_; }
    /// Replaces the correction factors; the mode is unchanged.
    void SetCorrectionFactors(const std::vector<double>& factors) override {
        correctionFactors_ = factors;
    }
    /// Compensation mode 1 or 3.
    _Bool IsValid() override;
    int GetCompensationMode() override { return compensationMode_; }
    void SetCompensationMode(int mode) override { compensationMode_ = mode; }

protected:
    TemperatureCompensationState() = default;
    TemperatureCompensationState(std::vector<double> temperatures,
                                 std::vector<double> correctionFactors, int compensationMode);
    TemperatureCompensationState(const TemperatureCompensationState&) = default;
    TemperatureCompensationState& operator=(const TemperatureCompensationState&) = default;

    /// Takes the temperature data of `source` as it is (no mode change).
    void StoreTemperatureData(ICalibrationConstantsFunctionalTemperatureCompensation& source);

    /// The mode an adaptation with `storedCount` stored temperatures sets (1 or 3; storedCount >
    /// 0).
    static int AdaptedMode(std::size_t storedCount);
    /// Whether t and k both have one element per stored temperature.
    bool AdaptationVectorsFit(const std::vector<double>& t, const std::vector<double>& k) const;
    /// f = s / 1e6 + 1 for measured temperatures t and coefficients k that fit.
    double AdaptationFactor(const std::vector<double>& t, const std::vector<double>& k) const;

    /// The same compensation mode and the same temperatures, element by element with ==.
    bool SameTemperatureData(ICalibrationConstantsFunctionalTemperatureCompensation& other);

    /// Appends the text that follows the law's text; c0, c1, c2 are the law's coefficients.
    void AppendCompensationText(std::string& text, double c0, double c1, double c2);
    /// Reads the compensation mode and the three vectors from the front of `rest` (the mode and the
    /// temperatures straight into the fields) and returns the rest of the line. A vector that
    /// cannot be read raises the vector error; what was read before stays stored.
    std::string ReadCompensationText(const std::string& rest);

private:
    std::vector<double> temperatures_;      ///< stored temperatures T the adaptation measures from
    std::vector<double> correctionFactors_; ///< carried and written; no computation uses them
    int compensationMode_ = kNotAdapted;    ///< 1, 2, 3 as above, or any value stored
};

/// The create-with-arguments rule of the temperature-compensated classes: the class's forms first
/// (its one-element form takes a boxed double array of temperatures); a single element that is no
/// such array but temperature-compensated constants builds the object from that source; anything
/// else gives an empty pointer.
template <class Class>
CVUKPtr<IObject> CreateCompensatedWithArguments(const std::vector<CVUKPtr<IObject>>& args) {
    CVUKPtr<IObject> made = Component<Class>::CreateWithArguments(args);
    if (made || args.size() != 1)
        return made;
    CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation> source(args[0]);
    if (!source)
        return made;
    return VUK::AdoptNewObject(new Class(source));
}

} // namespace Veln::QEL::Transformation
