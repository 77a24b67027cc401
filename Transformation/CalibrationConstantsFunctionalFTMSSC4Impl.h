// CalibrationConstantsFunctionalFTMSSC4: FTMS04 constants in mode 4 with a space-charge
// correction of the constant coefficient. The class interface (A, B) passes to the wrapped FTMS04
// constants uncorrected; the linear view answers the corrected coefficients
//   c0 = -A + s * k[0]  when the space-charge mode is 1, else -A;   c1 = B,
// which the FTMS04 transformator reads like those of plain constants. The object reports mode 4
// and an ignore-raw-offset value of 4 for its whole life; its mode, flag and coefficient setters
// do nothing. Calibration strategy 11; no text form.
#pragma once

#include <vector>

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Constants/SpaceChargeParameters.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsFunctionalFTMSSC4
    : public Component<CalibrationConstantsFunctionalFTMSSC4>,
      public virtual ICalibrationConstantsFunctionalFTMSSC4,
      public virtual ICalibrationConstantsFunctionalComputationLinear,
      public SpaceChargeParameters<ICalibrationConstantsFunctionalFTMS04> {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationConstantsFunctionalFTMSSC4",
                                             GetCalibrationConstantsFunctionalFTMSSC4Guid()};
    /// Create with arguments: no elements gives the default object; (a, b, s, k, mode) and
    /// (FTMS04 constants, s, k, mode) the value constructors (the second raises the wrapping
    /// errors, also for an element that is no FTMS04 constants); anything else an empty pointer.
    using CreationForms =
        ConstructorForms<ConstructorForm<double, double, double, std::vector<double>, int>,
                         ConstructorForm<CVUKPtr<ICalibrationConstantsFunctionalFTMS04>, double,
                                         std::vector<double>, int>>;

    static constexpr int kCalibrationStrategy = CalibrationStrategy::kFTMSSpaceCharge;

    /// Default FTMS04 constants in mode 4, no correction.
    CalibrationConstantsFunctionalFTMSSC4();
    CalibrationConstantsFunctionalFTMSSC4(const CalibrationConstantsFunctionalFTMSSC4& other);
    /// New FTMS04 constants with A = a, B = b in mode 4.
    CalibrationConstantsFunctionalFTMSSC4(double a, double b, double s, std::vector<double> k,
                                          int sccMode);
    /// Wraps a copy of `decoratee` (which must be FTMS04 constants in mode 4).
    CalibrationConstantsFunctionalFTMSSC4(CVUKPtr<ICalibrationConstantsFunctionalFTMS04> decoratee,
                                          double s, std::vector<double> k, int sccMode);

    // ICalibrationConstantsFunctional
    int GetCalibMode() override { return decoratee_->GetCalibMode(); }
    void SetCalibMode(const int&) override {}
    /// A, B, flag, mode, s and the space-charge mode, then k element by element (==), of any
    /// FTMSSC4 constants.
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) override;
    int GetCalibrationStrategy() override { return kCalibrationStrategy; }
    void AssimilateIndexOffset(double) override {}

    // ICalibrationConstantsFunctionalFTMS
    int GetIgnoreRawOffset() override { return 4; }
    void SetIgnoreRawOffset(const int&) override {}
    _Bool IsSCC() override { return true; }

    // ICalibrationConstantsFunctionalFTMS04, uncorrected
    double GetA() override { return decoratee_->GetA(); }
    void SetA(const double& value) override { decoratee_->SetA(value); }
    double GetB() override { return decoratee_->GetB(); }
    void SetB(const double& value) override { decoratee_->SetB(value); }

    // Linear view, corrected
    double GetCoefficient0() override;
    void SetCoefficient0(const double&) override {}
    double GetCoefficient1() override { return DecorateeLinear()->GetCoefficient1(); }
    void SetCoefficient1(const double&) override {}

    void SetDecorateeConsts(CVUKPtr<ICalibrationConstantsFunctionalFTMS> constants) override;
};

} // namespace Veln::QEL::Transformation
