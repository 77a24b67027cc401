// CalibrationConstantsFunctionalFTMS1356: the functional constants of the FTMS (ICR) calibrations
// in modes 1, 3, 5 and 6, a quadratic law in a reciprocal: quadratic term q2, constant term q0,
// linear term q1 and the root flag that picks the root when the law is solved. The values
// constructors take q2 first and set the root flag for modes 3 and 6; afterwards the flag changes
// only through SetRootFlag and the text. Calibration strategy 3.
//
// Text form: "q2 q0 q1 flag " (the flag as 1 or 0). Reading takes the mode and the
// ignore-raw-offset flag from the FTMS physical text that follows on the line, without consuming
// it.
#pragma once

#include <string>

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Constants/QuadraticFunctionalConstants.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalFTMS.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsFunctionalFTMS1356
    : public Component<CalibrationConstantsFunctionalFTMS1356>,
      public virtual ICalibrationConstantsFunctionalFTMS1356,
      public virtual ICalibrationSerializationConstants,
      public virtual ICalibrationDeserializationConstants,
      public virtual QuadraticFunctionalConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationConstantsFunctionalFTMS1356",
                                             GetCalibrationConstantsFunctionalFTMS1356Guid()};
    /// Create with arguments: no elements gives the default object; (q2, q0, q1, mode) and
    /// (q2, q0, q1, mode, ignoreRawOffset) take boxed values and raise the constructors' error for
    /// a mode other than 1, 3, 5 and 6; anything else gives an empty pointer.
    using CreationForms = ConstructorForms<ConstructorForm<double, double, double, int>,
                                           ConstructorForm<double, double, double, int, int>>;

    static constexpr int kCalibrationStrategy = CalibrationStrategy::kFTMS;

    /// q2 0, q0 0, q1 1, root flag clear, mode 1, flag 0.
    CalibrationConstantsFunctionalFTMS1356();
    CalibrationConstantsFunctionalFTMS1356(const CalibrationConstantsFunctionalFTMS1356& other);
    CalibrationConstantsFunctionalFTMS1356(double q2, double q0, double q1, int mode);
    CalibrationConstantsFunctionalFTMS1356(double q2, double q0, double q1, int mode,
                                           int ignoreRawOffset);

    // ICalibrationConstantsFunctional
    int GetCalibMode() override { return mode_; }
    /// 1, 3, 5 or 6 (the root flag stays); any other mode raises and keeps the stored one.
    void SetCalibMode(const int& mode) override;
    /// q2, q0, q1 with the relative tolerance; flag, mode and root flag exactly.
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) override;
    int GetCalibrationStrategy() override { return kCalibrationStrategy; }
    void AssimilateIndexOffset(double) override { ignoreRawOffset_ = 0; }

    // ICalibrationConstantsFunctionalFTMS
    int GetIgnoreRawOffset() override { return ignoreRawOffset_; }
    void SetIgnoreRawOffset(const int& value) override { ignoreRawOffset_ = value; }
    _Bool IsSCC() override { return false; }

    // ICalibrationConstantsFunctionalFTMS1356
    double GetQ2() override { return q2_; }
    void SetQ2(const double& value) override { q2_ = value; }
    double GetQ0() override { return q0_; }
    void SetQ0(const double& value) override { q0_ = value; }
    double GetQ1() override { return q1_; }
    void SetQ1(const double& value) override { q1_ = value; }
    void SetRootFlag(const _Bool& value) override { rootFlag_ = value; }

    // Text form
    void Serialize(std::string& text) override;
    /// q2, q0, q1, the root flag (set exactly when the field is 1), then the mode (checked) and
    /// the flag read ahead; returns the rest of the line.
    std::string Deserialize(std::string text) override;

private:
    int ignoreRawOffset_ = 0; ///< 1: the physical constants ignore their raw offset
    int mode_ = 1;            ///< calibration mode, 1, 3, 5 or 6
};

} // namespace Veln::QEL::Transformation
