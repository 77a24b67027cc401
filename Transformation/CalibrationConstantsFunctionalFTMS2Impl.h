// CalibrationConstantsFunctionalFTMS2: the functional constants of the FTMS (ICR) calibration in
// mode 2: A, B and the point count N, from which the linear coefficients follow as
// c0 = N * (-A) and c1 = N / B (kept by the constructors and SetA, SetB, SetN; the view's own
// setters overwrite c0 and c1 until one of those runs again). Whoever creates the constants passes
// the point count of the physical constants that go with them. The mode is always 2. Calibration
// strategy 3.
//
// Text form: "A B 0 0 ". Reading takes N, the mode and the ignore-raw-offset flag from the FTMS
// physical text that follows on the line, without consuming it.
#pragma once

#include <string>

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Constants/LinearFunctionalConstants.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalFTMS.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsFunctionalFTMS2 : public Component<CalibrationConstantsFunctionalFTMS2>,
                                            public virtual ICalibrationConstantsFunctionalFTMS2,
                                            public virtual ICalibrationSerializationConstants,
                                            public virtual ICalibrationDeserializationConstants,
                                            public virtual LinearFunctionalConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationConstantsFunctionalFTMS2",
                                             GetCalibrationConstantsFunctionalFTMS2Guid()};
    /// Create with arguments: no elements gives the default object; (A, B, N) takes boxed values;
    /// anything else gives an empty pointer.
    using CreationForms = ConstructorForms<ConstructorForm<double, double, int>>;

    static constexpr int kCalibrationStrategy = CalibrationStrategy::kFTMS;

    /// A 0, B 1, N 1, c0 +0.0, c1 1, flag 0, mode 2.
    CalibrationConstantsFunctionalFTMS2();
    CalibrationConstantsFunctionalFTMS2(const CalibrationConstantsFunctionalFTMS2& other);
    CalibrationConstantsFunctionalFTMS2(double a, double b, int n);

    // ICalibrationConstantsFunctional
    int GetCalibMode() override { return mode_; }
    /// Only 2; any other mode raises a framework error.
    void SetCalibMode(const int& mode) override;
    /// A and B with the relative tolerance, N and the flag exactly (the mode is always 2).
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) override;
    int GetCalibrationStrategy() override { return kCalibrationStrategy; }
    void AssimilateIndexOffset(double) override {}

    // ICalibrationConstantsFunctionalFTMS
    int GetIgnoreRawOffset() override { return ignoreRawOffset_; }
    void SetIgnoreRawOffset(const int& value) override { ignoreRawOffset_ = value; }
    _Bool IsSCC() override { return false; }

    // ICalibrationConstantsFunctionalFTMS2
    double GetA() override { return a_; }
    void SetA(const double& value) override;
    double GetB() override { return b_; }
    void SetB(const double& value) override;
    int GetN() override { return n_; }
    void SetN(const int& value) override;

    // Text form
    void Serialize(std::string& text) override;
    /// A and B, then N, the flag and the mode (checked, last) read ahead; returns the rest of the
    /// line.
    std::string Deserialize(std::string text) override;

private:
    double a_ = 0.0;          ///< gives c0 = N * (-A)
    double b_ = 1.0;          ///< gives c1 = N / B
    int n_ = 1;               ///< point count of the spectrum
    int ignoreRawOffset_ = 0; ///< 1: the physical constants ignore their raw offset
    int mode_ = 2;            ///< calibration mode, always 2
};

} // namespace Veln::QEL::Transformation
