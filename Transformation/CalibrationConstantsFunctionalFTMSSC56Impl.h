// CalibrationConstantsFunctionalFTMSSC56: FTMS1356 constants (mode 5 or 6 when wrapped) with a
// space-charge correction. The class interface (Q2, Q0, Q1, root flag), the mode and the
// ignore-raw-offset flag pass to the wrapped FTMS1356 constants; the coefficient views answer the
// corrected coefficients
//   c0 = q0 + s * k[0]  when the space-charge mode is 1 or 2;
//   c1 = q1 + s * k[1]  when it is 2;   c2 = q2;   c1 squared from the corrected c1,
// which the FTMS15 and FTMS36 transformators read like those of plain constants. The view setters
// do nothing. Calibration strategy 11; no text form; created without arguments only.
#pragma once

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Constants/SpaceChargeParameters.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsFunctionalFTMSSC56
    : public Component<CalibrationConstantsFunctionalFTMSSC56>,
      public virtual ICalibrationConstantsFunctionalFTMSSC56,
      public virtual ICalibrationConstantsFunctionalComputationQuadratic,
      public SpaceChargeParameters<ICalibrationConstantsFunctionalFTMS1356> {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationConstantsFunctionalFTMSSC56",
                                             GetCalibrationConstantsFunctionalFTMSSC56Guid()};
    using CreationForms = DefaultCreationOnly;

    static constexpr int kCalibrationStrategy = CalibrationStrategy::kFTMSSpaceCharge;

    /// Default FTMS1356 constants in mode 5, no correction.
    CalibrationConstantsFunctionalFTMSSC56();
    CalibrationConstantsFunctionalFTMSSC56(const CalibrationConstantsFunctionalFTMSSC56& other);

    // ICalibrationConstantsFunctional
    int GetCalibMode() override { return decoratee_->GetCalibMode(); }
    /// The wrapped constants' check applies (1, 3, 5 or 6).
    void SetCalibMode(const int& mode) override { decoratee_->SetCalibMode(mode); }
    /// Q2, Q0, Q1, flag, mode, s and the space-charge mode, then k element by element with the
    /// relative tolerance, of any FTMSSC56 constants; the root flag is not compared.
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) override;
    int GetCalibrationStrategy() override { return kCalibrationStrategy; }
    void AssimilateIndexOffset(double) override { decoratee_->SetIgnoreRawOffset(0); }

    // ICalibrationConstantsFunctionalFTMS
    int GetIgnoreRawOffset() override { return decoratee_->GetIgnoreRawOffset(); }
    void SetIgnoreRawOffset(const int& value) override { decoratee_->SetIgnoreRawOffset(value); }
    _Bool IsSCC() override { return true; }

    // ICalibrationConstantsFunctionalFTMS1356, uncorrected
    double GetQ2() override { return decoratee_->GetQ2(); }
    void SetQ2(const double& value) override { decoratee_->SetQ2(value); }
    double GetQ0() override { return decoratee_->GetQ0(); }
    void SetQ0(const double& value) override { decoratee_->SetQ0(value); }
    double GetQ1() override { return decoratee_->GetQ1(); }
    void SetQ1(const double& value) override { decoratee_->SetQ1(value); }
    void SetRootFlag(const _Bool& value) override { decoratee_->SetRootFlag(value); }

    // Coefficient views, corrected
    double GetCoefficient0() override;
    void SetCoefficient0(const double&) override {}
    double GetCoefficient1() override;
    void SetCoefficient1(const double&) override {}
    double GetCoefficient2() override { return decoratee_->GetCoefficient2(); }
    void SetCoefficient2(const double&) override {}
    _Bool GetRootFlag() override { return decoratee_->GetRootFlag(); }
    double GetCoefficient1Squared() override;

    void SetDecorateeConsts(CVUKPtr<ICalibrationConstantsFunctionalFTMS> constants) override;
};

} // namespace Veln::QEL::Transformation
