// Shared pieces of the engine tests: building TOF transformators from plain numbers through the
// framework, and small constants fakes that lack or add interfaces.
#pragma once

#include "support/FrameworkEnvironment.h"

#include "Transformation/CalibrationTransformatorTOFLinearImpl.h"
#include "Transformation/CalibrationTransformatorTOFQuadraticImpl.h"
#include "Transformation/Utilities/Constants/TOFUtilitiesAccess.h"
#include "interfaces/QEL/IAdditionalParameter.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/TypedCreation.h"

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

/// Functional constants that offer no coefficient view.
class FunctionalWithoutViews final : public Component<FunctionalWithoutViews>,
                                     public virtual ICalibrationConstantsFunctional {
public:
    static constexpr ClassIdentity kIdentity{"FunctionalWithoutViews",
                                             GuidFromText("00000000-0000-4000-8000-0000000e0001")};
    using CreationForms = DefaultCreationOnly;
    FunctionalWithoutViews() : Component(_Bool(true)) {}
    int GetCalibMode() override { return 0; }
    void SetCalibMode(const int&) override {}
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional>) override { return false; }
    int GetCalibrationStrategy() override { return 99; }
    void AssimilateIndexOffset(double) override {}
};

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

/// Reference information: only its presence matters to the TOF type code.
class ReferenceInfo final : public Component<ReferenceInfo>,
                            public virtual IAdditionalParameterReferenceInfo {
public:
    static constexpr ClassIdentity kIdentity{"ReferenceInfo",
                                             GuidFromText("00000000-0000-4000-8000-0000000e0003")};
    using CreationForms = DefaultCreationOnly;
    ReferenceInfo() : Component(_Bool(true)) {}
    unsigned char GetKey0() override { return 1; }
    void SetKey0(const unsigned char&) override {}
    unsigned char GetKey1() override { return 2; }
    void SetKey1(const unsigned char&) override {}
    unsigned char GetKey2() override { return 3; }
    void SetKey2(const unsigned char&) override {}
    unsigned char GetKey3() override { return 4; }
    void SetKey3(const unsigned char&) override {}
    _Bool IsValid() override { return true; }
};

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

/// Temperature-compensated TOF1 constants in miniature: D0 = 1, c1 = 1, D2 = 0, text "tc ".
class CompensatedTOF1 final : public Component<CompensatedTOF1>,
                              public virtual ICalibrationConstantsFunctionalTOF1,
                              public virtual NoTemperatureData,
                              public virtual ICalibrationSerializationConstants {
public:
    static constexpr ClassIdentity kIdentity{"CompensatedTOF1",
                                             GuidFromText("00000000-0000-4000-8000-0000000e0004")};
    using CreationForms = DefaultCreationOnly;
    CompensatedTOF1() : Component(_Bool(true)) {}

    int GetCalibMode() override { return -1; }
    void SetCalibMode(const int&) override {}
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional>) override { return false; }
    int GetCalibrationStrategy() override { return 9; }
    void AssimilateIndexOffset(double) override {}
    double GetD0() override { return 1.0; }
    void SetD0(const double&) override {}
    double GetD1() override { return 1.0e6; }
    void SetD1(const double&) override {}
    double GetD2() override { return 0.0; }
    void SetD2(const double&) override {}
    double GetCoefficient0() override { return 1.0; }
    void SetCoefficient0(const double&) override {}
    double GetCoefficient1() override { return 1.0; }
    void SetCoefficient1(const double&) override {}
    double GetCoefficient2() override { return 0.0; }
    void SetCoefficient2(const double&) override {}
    _Bool GetRootFlag() override { return false; }
    double GetCoefficient1Squared() override { return 1.0; }
    void Serialize(std::string& text) override { text += "tc "; }
};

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
