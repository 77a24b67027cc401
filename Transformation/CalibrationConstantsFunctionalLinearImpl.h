// CalibrationConstantsFunctionalLinear: the functional constants of the Linear calibration, the
// constant coefficient c0 and the linear coefficient c1 of a straight line between mass and raw,
// and a calibration mode that is stored but not interpreted. Calibration strategy 4.
//
// The class interface (GetC0, GetC1) and the linear coefficient view read and write the same two
// fields. Doubles compare exactly (==). Text form: "c0 c1 " (18 significant digits); the mode is
// not part of the text.
#pragma once

#include <string>

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Constants/LinearFunctionalConstants.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalLinear.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsFunctionalLinear : public Component<CalibrationConstantsFunctionalLinear>,
                                             public virtual ICalibrationConstantsFunctionalLinear,
                                             public virtual ICalibrationSerializationConstants,
                                             public virtual ICalibrationDeserializationConstants,
                                             public virtual LinearFunctionalConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationConstantsFunctionalLinear",
                                             GetCalibrationConstantsFunctionalLinearGuid()};
    /// Create with arguments: no elements gives the default object; (c0, c1) and (c0, c1, mode)
    /// take boxed values; anything else gives an empty pointer.
    using CreationForms =
        ConstructorForms<ConstructorForm<double, double>, ConstructorForm<double, double, int>>;

    static constexpr int kCalibrationStrategy = CalibrationStrategy::kLinear;

    /// c0 0, c1 1, mode -1.
    CalibrationConstantsFunctionalLinear();
    CalibrationConstantsFunctionalLinear(const CalibrationConstantsFunctionalLinear& other);
    CalibrationConstantsFunctionalLinear(double c0, double c1, int mode = -1);

    // ICalibrationConstantsFunctional
    int GetCalibMode() override { return mode_; }
    void SetCalibMode(const int& mode) override { mode_ = mode; }
    /// c0, c1 (==) and the mode of any Linear constants.
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) override;
    int GetCalibrationStrategy() override { return kCalibrationStrategy; }
    void AssimilateIndexOffset(double) override {}

    // ICalibrationConstantsFunctionalLinear
    double GetC0() override { return c0_; }
    void SetC0(const double& value) override { c0_ = value; }
    double GetC1() override { return c1_; }
    void SetC1(const double& value) override { c1_ = value; }

    // Text form
    void Serialize(std::string& text) override;
    /// Reads c0 and c1 (each only when it is a number) and returns the rest of the line.
    std::string Deserialize(std::string text) override;

private:
    int mode_ = -1; ///< calibration mode, not interpreted
};

} // namespace Veln::QEL::Transformation
