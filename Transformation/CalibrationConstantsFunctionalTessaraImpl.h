// CalibrationConstantsFunctionalTessara: the functional constants of the Tessara ion-trap
// calibration, mass = q0 + q1 * raw + q2 * raw^2 in the transformators' terms: constant q0,
// linear q1 and quadratic q2 coefficients, and a calibration mode that is stored but not
// interpreted. Calibration strategy 2.
//
// The class interface (GetQ0..GetQ2) and the coefficient views read and write the same fields; the
// root flag is always true. Doubles compare exactly (==); the root flag is not compared. Text
// form: "q0 q1 q2 " (18 significant digits); the mode is not part of the text.
#pragma once

#include <string>

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Constants/QuadraticFunctionalConstants.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTessara.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsFunctionalTessara
    : public Component<CalibrationConstantsFunctionalTessara>,
      public virtual ICalibrationConstantsFunctionalTessara,
      public virtual ICalibrationSerializationConstants,
      public virtual ICalibrationDeserializationConstants,
      public virtual QuadraticFunctionalConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationConstantsFunctionalTessara",
                                             GetCalibrationConstantsFunctionalTessaraGuid()};
    /// Create with arguments: no elements gives the default object; (q0, q1), (q0, q1, q2) and
    /// (q0, q1, q2, mode) take boxed values; anything else gives an empty pointer.
    using CreationForms =
        ConstructorForms<ConstructorForm<double, double>, ConstructorForm<double, double, double>,
                         ConstructorForm<double, double, double, int>>;

    static constexpr int kCalibrationStrategy = CalibrationStrategy::kTessara;

    /// q0 0, q1 1, q2 0, mode -1.
    CalibrationConstantsFunctionalTessara();
    CalibrationConstantsFunctionalTessara(const CalibrationConstantsFunctionalTessara& other);
    CalibrationConstantsFunctionalTessara(double q0, double q1, double q2 = 0.0, int mode = -1);

    // ICalibrationConstantsFunctional
    int GetCalibMode() override { return mode_; }
    void SetCalibMode(const int& mode) override { mode_ = mode; }
    /// q0, q1, q2 (==) and the mode of any Tessara constants.
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) override;
    int GetCalibrationStrategy() override { return kCalibrationStrategy; }
    void AssimilateIndexOffset(double) override {}

    // ICalibrationConstantsFunctionalTessara
    double GetQ0() override { return q0_; }
    void SetQ0(const double& value) override { q0_ = value; }
    double GetQ1() override { return q1_; }
    void SetQ1(const double& value) override { q1_ = value; }
    double GetQ2() override { return q2_; }
    void SetQ2(const double& value) override { q2_ = value; }

    // Text form
    void Serialize(std::string& text) override;
    /// Reads q0, q1 and q2 (each only when it is a number) and returns the rest of the line; the
    /// mode and the root flag are not touched.
    std::string Deserialize(std::string text) override;

private:
    int mode_ = -1; ///< calibration mode, not interpreted
};

} // namespace Veln::QEL::Transformation
