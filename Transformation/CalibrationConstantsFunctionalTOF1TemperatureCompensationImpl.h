// CalibrationConstantsFunctionalTOF1TemperatureCompensation: TOF1 functional constants with
// temperature data (TemperatureCompensationState), calibration strategy 9.
//
// The law lives in an owned inner TOF1 constants object, created through the framework; the TOF1
// interface, the linear and quadratic views and the calibration mode are forwarded to it, so a TOF
// transformator uses this object exactly like TOF1 constants. AdaptToReference recomputes the
// inner constants from a reference calibration's c0, c1, c2: D0 := c0, c1 := c1 / f (D1 through
// the TOF utilities), D2 := c2 / f.
//
// Text: the inner constants' text "D0 D1 D2 mode ", then the temperature text of
// TemperatureCompensationState (its trailing c1 is the linear coefficient, not D1).
//
// Copies never share the inner constants: the copy constructor (Clone) deep-copies them, and the
// constructor from other temperature-compensated constants builds new plain TOF1 constants from
// the source's D0, D1, D2 and calibration mode, so every copy converts and writes like its source.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Constants/TemperatureCompensationState.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsFunctionalTOF1TemperatureCompensation
    : public Component<CalibrationConstantsFunctionalTOF1TemperatureCompensation>,
      public TemperatureCompensationState,
      public virtual ICalibrationConstantsFunctionalTOF1,
      public virtual ICalibrationConstantsFunctionalComputationQuadratic,
      public virtual ICalibrationSerializationConstants,
      public virtual ICalibrationDeserializationConstants {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationConstantsFunctionalTOF1TemperatureCompensation",
        GetCalibrationConstantsFunctionalTOF1TemperatureCompensationGuid()};
    /// Create with arguments (see CreateCompensatedWithArguments): (temperatures) or (source),
    /// (D0, D1, D2, temperatures), (..., mode), (..., correction factors, mode).
    using CreationForms = ConstructorForms<
        ConstructorForm<std::vector<double>>,
        ConstructorForm<double, double, double, std::vector<double>>,
        ConstructorForm<double, double, double, std::vector<double>, int>,
        ConstructorForm<double, double, double, std::vector<double>, std::vector<double>, int>>;
    static CVUKPtr<IObject> CreateWithArguments(const std::vector<CVUKPtr<IObject>>& args) {
        return CreateCompensatedWithArguments<
            CalibrationConstantsFunctionalTOF1TemperatureCompensation>(args);
    }

    static constexpr int kCalibrationStrategy = CalibrationStrategy::kTOFCompensated;

    /// No temperatures, mode 2, default inner TOF1 constants.
    CalibrationConstantsFunctionalTOF1TemperatureCompensation();
    CalibrationConstantsFunctionalTOF1TemperatureCompensation(
        const CalibrationConstantsFunctionalTOF1TemperatureCompensation& other);
    explicit CalibrationConstantsFunctionalTOF1TemperatureCompensation(
        const std::vector<double>& temperatures);
    /// The inner constants get (D0, D1, D2) and calibration mode -1; no value is checked.
    CalibrationConstantsFunctionalTOF1TemperatureCompensation(
        double d0, double d1, double d2, const std::vector<double>& temperatures,
        int compensationMode = kNotAdapted);
    CalibrationConstantsFunctionalTOF1TemperatureCompensation(
        double d0, double d1, double d2, const std::vector<double>& temperatures,
        const std::vector<double>& correctionFactors, int compensationMode);
    /// The source's temperature data and, in new TOF1 constants, its D0, D1, D2 and calibration
    /// mode (exactly, read through its TOF1 interface). Raises "tof1Consts" when the source is
    /// empty or has no TOF1 interface.
    explicit CalibrationConstantsFunctionalTOF1TemperatureCompensation(
        CVUKPtr<ICalibrationConstantsFunctionalTemperatureCompensation> source);

    // ICalibrationConstantsFunctional: the mode is the inner constants'.
    int GetCalibMode() override { return Inner()->GetCalibMode(); }
    void SetCalibMode(const int& mode) override { Inner()->SetCalibMode(mode); }
    /// Other temperature-compensated constants with the same compensation mode, the same
    /// temperatures (==) and equal TOF1 constants (the TOF1 rule: D0, D1, D2 with tolerance, equal
    /// calibration modes). Correction factors are not compared.
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) override;
    int GetCalibrationStrategy() override { return kCalibrationStrategy; }
    void AssimilateIndexOffset(double) override {}

    // ICalibrationConstantsFunctionalTemperatureCompensation
    /// Raises, changing nothing, when the reference has no TOF1 interface, when no temperatures
    /// are stored, and when t or k has not one element per stored temperature. Otherwise sets the
    /// inner D0 := c0, c1 := c1 / f, D2 := c2 / f of the reference and the compensation mode 1
    /// (one temperature) or 3; the calibration mode and the reference are not changed.
    void AdaptToReference(CVUKPtr<ICalibrationConstantsFunctional> reference,
                          std::vector<double> temperatures,
                          std::vector<double> coefficients) override;

    // ICalibrationConstantsFunctionalTOF1 and the views, forwarded to the inner constants.
    double GetD0() override { return Inner()->GetD0(); }
    void SetD0(const double& value) override { Inner()->SetD0(value); }
    double GetD1() override { return Inner()->GetD1(); }
    void SetD1(const double& value) override { Inner()->SetD1(value); }
    double GetD2() override { return Inner()->GetD2(); }
    void SetD2(const double& value) override { Inner()->SetD2(value); }
    double GetCoefficient0() override { return Inner()->GetCoefficient0(); }
    void SetCoefficient0(const double& value) override { Inner()->SetCoefficient0(value); }
    double GetCoefficient1() override { return Inner()->GetCoefficient1(); }
    void SetCoefficient1(const double& value) override { Inner()->SetCoefficient1(value); }
    double GetCoefficient2() override { return Inner()->GetCoefficient2(); }
    void SetCoefficient2(const double& value) override { Inner()->SetCoefficient2(value); }
    _Bool GetRootFlag() override { return Inner()->GetRootFlag(); }
    double GetCoefficient1Squared() override { return Inner()->GetCoefficient1Squared(); }

    // Text form
    void Serialize(std::string& text) override;
    std::string Deserialize(std::string text) override;

private:
    /// The inner constants; raises a framework error when the framework could not create them.
    const CVUKPtr<ICalibrationConstantsFunctionalTOF1>& Inner() const;

    CVUKPtr<ICalibrationConstantsFunctionalTOF1> tof1Consts_; ///< the law, owned
};

} // namespace Veln::QEL::Transformation
