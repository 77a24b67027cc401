// CalibrationConstantsFunctionalTOF1: the functional constants of the TOF calibration.
//
// D0 is the law's constant term (raw units), D2 its term linear in mass, and D1 the square-root
// term in the convention of the outside TOF utilities component: the law's coefficient c1 is
// FromTOF1Constant(D1). The calibration mode is stored but not interpreted. Calibration strategy 1.
// Text form: "D0 D1 D2 mode " (18 significant digits).
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsFunctionalTOF1
    : public Component<CalibrationConstantsFunctionalTOF1>,
      public virtual ICalibrationConstantsFunctionalTOF1,
      public virtual ICalibrationConstantsFunctionalComputationQuadratic,
      public virtual ICalibrationSerializationConstants,
      public virtual ICalibrationDeserializationConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationConstantsFunctionalTOF1",
                                             GetCalibrationConstantsFunctionalTOF1Guid()};
    /// Create with arguments: no elements gives the default object; the forms below take boxed
    /// values in constructor order; anything else gives an empty pointer.
    using CreationForms = ConstructorForms<ConstructorForm<double, double, double>,
                                           ConstructorForm<double, double, double, int>>;

    static constexpr int kCalibrationStrategy = CalibrationStrategy::kTOF;

    /// D0 0, D1 = ToTOF1Constant(1.0), D2 0, mode -1.
    CalibrationConstantsFunctionalTOF1();
    CalibrationConstantsFunctionalTOF1(const CalibrationConstantsFunctionalTOF1& other);
    CalibrationConstantsFunctionalTOF1(double d0, double d1, double d2, int mode = -1);

    // ICalibrationConstantsFunctional
    int GetCalibMode() override { return mode_; }
    void SetCalibMode(const int& mode) override { mode_ = mode; }
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) override;
    int GetCalibrationStrategy() override { return kCalibrationStrategy; }
    void AssimilateIndexOffset(double) override {}

    // ICalibrationConstantsFunctionalTOF1
    double GetD0() override { return d0_; }
    void SetD0(const double& value) override { d0_ = value; }
    double GetD1() override { return d1_; }
    void SetD1(const double& value) override { d1_ = value; }
    double GetD2() override { return d2_; }
    void SetD2(const double& value) override { d2_ = value; }

    // Computation views: c0 = D0, c1 = FromTOF1Constant(D1), c2 = D2.
    double GetCoefficient0() override { return GetD0(); }
    void SetCoefficient0(const double& value) override { SetD0(value); }
    double GetCoefficient1() override;
    void SetCoefficient1(const double& value) override;
    double GetCoefficient2() override { return GetD2(); }
    void SetCoefficient2(const double& value) override { SetD2(value); }
    _Bool GetRootFlag() override { return false; }
    /// 1e12 / (D1 * D1), computed without the TOF utilities.
    double GetCoefficient1Squared() override { return 1.0e12 / (d1_ * d1_); }

    // Text form
    void Serialize(std::string& text) override;
    std::string Deserialize(std::string text) override;

private:
    double d0_ = 0.0; ///< constant term (raw units)
    double d1_ = 0.0; ///< square-root term, TOF utilities convention
    double d2_ = 0.0; ///< term linear in mass
    int mode_ = -1;   ///< calibration mode, not interpreted
};

} // namespace Veln::QEL::Transformation
