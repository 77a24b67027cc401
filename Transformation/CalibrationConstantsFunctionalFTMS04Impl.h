// CalibrationConstantsFunctionalFTMS04: the functional constants of the FTMS (ICR) calibrations in
// modes 0 and 4, raw (frequency) = -A + B / mass. They are kept as the linear coefficients
// c0 = -A and c1 = B, which the FTMS04 transformator reads through the linear view; the
// ignore-raw-offset flag and the mode (0 or 4; the constructors do not check it) go to the
// physical constants. Calibration strategy 3.
//
// Text form: "0 A B 0 " (a zero quadratic term, A, B and a clear root flag). Reading takes the mode
// and the flag from the FTMS physical text that follows on the line, without consuming it.
#pragma once

#include <string>

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Constants/LinearFunctionalConstants.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalFTMS.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsFunctionalFTMS04 : public Component<CalibrationConstantsFunctionalFTMS04>,
                                             public virtual ICalibrationConstantsFunctionalFTMS04,
                                             public virtual ICalibrationSerializationConstants,
                                             public virtual ICalibrationDeserializationConstants,
                                             public virtual LinearFunctionalConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationConstantsFunctionalFTMS04",
                                             GetCalibrationConstantsFunctionalFTMS04Guid()};
    /// Create with arguments: no elements gives the default object; (A, B), (A, B, mode) and
    /// (A, B, mode, ignoreRawOffset) take boxed values; anything else gives an empty pointer.
    using CreationForms =
        ConstructorForms<ConstructorForm<double, double>, ConstructorForm<double, double, int>,
                         ConstructorForm<double, double, int, int>>;

    static constexpr int kCalibrationStrategy = CalibrationStrategy::kFTMS;

    /// A = -0.0 (c0 = 0), B = 1, mode 0, flag 0.
    CalibrationConstantsFunctionalFTMS04();
    CalibrationConstantsFunctionalFTMS04(const CalibrationConstantsFunctionalFTMS04& other);
    CalibrationConstantsFunctionalFTMS04(double a, double b, int mode = 0, int ignoreRawOffset = 0);

    // ICalibrationConstantsFunctional
    int GetCalibMode() override { return mode_; }
    /// 0 or 4; any other mode raises a framework error and keeps the stored one.
    void SetCalibMode(const int& mode) override;
    /// A and B with the relative tolerance, mode and flag exactly, of any FTMS04 constants (the
    /// space-charge variant included).
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) override;
    int GetCalibrationStrategy() override { return kCalibrationStrategy; }
    /// Clears the ignore-raw-offset flag; the offset itself goes to the physical constants.
    void AssimilateIndexOffset(double) override { ignoreRawOffset_ = 0; }

    // ICalibrationConstantsFunctionalFTMS
    int GetIgnoreRawOffset() override { return ignoreRawOffset_; }
    void SetIgnoreRawOffset(const int& value) override { ignoreRawOffset_ = value; }
    _Bool IsSCC() override { return false; }

    // ICalibrationConstantsFunctionalFTMS04
    double GetA() override { return c0_ * -1.0; }
    void SetA(const double& value) override { c0_ = value * -1.0; }
    double GetB() override { return c1_; }
    void SetB(const double& value) override { c1_ = value; }

    // Text form
    void Serialize(std::string& text) override;
    /// A, B, then the mode (checked) and the flag read ahead; returns the rest of the line.
    std::string Deserialize(std::string text) override;

private:
    int ignoreRawOffset_ = 0; ///< 1: the physical constants ignore their raw offset
    int mode_ = 0;            ///< calibration mode, 0 or 4
};

} // namespace Veln::QEL::Transformation
