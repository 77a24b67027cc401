// Shared pieces of the engine tests: building TOF transformators from plain numbers through the
// framework, the compensated constants and reference information they accept, and small
// constants fakes that lack interfaces.
#pragma once

#include "support/FrameworkEnvironment.h"
#include "support/FunctionalWithoutViews.h"

#include "Transformation/CalibrationTransformatorTOFLinearImpl.h"
#include "Transformation/CalibrationTransformatorTOFQuadraticImpl.h"
#include "Transformation/Utilities/Constants/TOFUtilitiesAccess.h"
#include "interfaces/QEL/IAdditionalParameter.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/TypedCreationHelpers.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace EngineTest {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

enum class Law { Linear, Quadratic };

inline CVUKPtr<ICalibrationConstantsFunctionalTOF1> MakeTOF1(double c0, double c1, double c2,
                                                             int mode = -1) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalTOF1>(
        GetCalibrationConstantsFunctionalTOF1Guid(), c0, ToTOF1Constant(c1), c2, mode);
}

inline CVUKPtr<ICalibrationConstantsPhysicalTOF> MakePhysicalTOF(double offset, double step) {
    return CreateComponentWithArgs<ICalibrationConstantsPhysicalTOF>(
        GetCalibrationConstantsPhysicalTOFGuid(), offset, step);
}

inline VUK_GUID GuidOf(Law law) {
    return law == Law::Linear ? GetCalibrationTransformatorTOFLinearGuid()
                              : GetCalibrationTransformatorTOFQuadraticGuid();
}

/// A TOF transformator with law coefficients c0, c1, c2 (c1 chosen so that D1 round-trips) on the
/// raw axis offset + step * index.
inline CVUKPtr<ICalibrationTransformator> MakeTOF(Law law, double c0, double c1, double c2 = 0.0,
                                                  double offset = 0.0, double step = 1.0) {
    return CreateComponentWithArgs<ICalibrationTransformator>(GuidOf(law), MakeTOF1(c0, c1, c2),
                                                              MakePhysicalTOF(offset, step));
}

using QelTest::FunctionalWithoutViews;

/// Physical constants without a raw axis (no ICalibrationConstantsPhysicalLinear).
class PhysicalWithoutAxis final : public Component<PhysicalWithoutAxis>,
                                  public virtual ICalibrationConstantsPhysical {
public:
    static constexpr ClassIdentity kIdentity{"PhysicalWithoutAxis",
                                             GuidFromText("00000000-0000-4000-8000-0000000e0002")};
    using CreationForms = DefaultCreationOnly;
    PhysicalWithoutAxis() : Component(_Bool(true)) {}
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsPhysical>) override { return false; }
    void SetRawRange(double, double) override {}
    void AssimilateIndexOffset(double) override {}
};

/// Physical constants whose raw axis raises a framework error when read.
class PhysicalWithFailingAxis final : public Component<PhysicalWithFailingAxis>,
                                      public virtual ICalibrationConstantsPhysicalLinear {
public:
    static constexpr ClassIdentity kIdentity{"PhysicalWithFailingAxis",
                                             GuidFromText("00000000-0000-4000-8000-0000000e0005")};
    using CreationForms = DefaultCreationOnly;
    PhysicalWithFailingAxis() : Component(_Bool(true)) {}
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsPhysical>) override { return false; }
    void SetRawRange(double, double) override {}
    void AssimilateIndexOffset(double) override {}
    double GetA0() override { RaiseVukError(R"(.\Test)", 7, "Test", "raw axis not ready"); }
    double GetA1() override { return 1.0; }
};

/// Reference information with the keys 1, 2, 3, 4.
inline CVUKPtr<IAdditionalParameter> MakeReferenceInfo() {
    return CVUKPtr<IAdditionalParameter>(CreateAdditionalParameterReferenceInfo(2, 1, 3, 4));
}

/// The temperature-compensation interface with no temperature data, for fakes that only need to
/// be recognised as compensated.
class NoTemperatureData : public virtual ICalibrationConstantsFunctionalTemperatureCompensation {
public:
    std::vector<double> GetTemperatures() override { return {}; }
    void SetTemperatures(const std::vector<double>&) override {}
    std::vector<double> GetCorrectionFactors() override { return {}; }
    void SetCorrectionFactors(const std::vector<double>&) override {}
    _Bool IsValid() override { return true; }
    int GetCompensationMode() override { return 1; }
    void SetCompensationMode(int) override {}
    void AdaptToReference(CVUKPtr<ICalibrationConstantsFunctional>, std::vector<double>,
                          std::vector<double>) override {}
};

/// Temperature-compensated TOF1 constants with law coefficients c0, c1, c2 (c1 chosen so that D1
/// round-trips) and one stored temperature, 20.
inline CVUKPtr<ICalibrationConstantsFunctional> MakeCompensatedTOF1(double c0, double c1,
                                                                    double c2) {
    return CVUKDynPtr<ICalibrationConstantsFunctional>(
        CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(
            c0, ToTOF1Constant(c1), c2, std::vector<double>{20.0}, 2));
}

/// The message of the std::logic_error the call raises, or "no error".
inline std::string LogicErrorMessage(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no error";
}

template <class Object> CVUKPtr<Object> Fake() {
    return CVUKPtr<Object>(Object::CreateDefault());
}

} // namespace EngineTest
