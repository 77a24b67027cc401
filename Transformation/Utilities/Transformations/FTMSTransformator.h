// FTMSTransformator<Class, RM, FunctionalInterface, OwnInterface>: what the four FTMS (ICR)
// transformators share on top of the transformator template: FTMS physical constants with the
// index clamp and the mode adjustment of FTMSPolicies.h, functional constants offering
// FunctionalInterface in one of the class's calibration modes (Class::AcceptsMode), the
// ignore-raw-offset operations of ICalibrationTransformatorFTMS, the blob type codes and the
// text prefix.
//
// The physical constants' raw axis always follows the functional constants held: setting
// functional constants, SetCalibMode and SetIgnoreRawOffset copy mode and flag across and read
// the raw axis again (a copy of the object converts exactly as the object). A calibration mode
// of another class is refused, so a stored calibration reads back as the class that wrote it.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Transformations/FTMSModeChoice.h"
#include "Transformation/Utilities/Transformations/FTMSPolicies.h"
#include "Transformation/Utilities/Transformations/Transformator.h"
#include "Transformation/Utilities/Transformations/TransformatorComponent.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalFTMS.h"
#include "interfaces/QEL/ICalibrationTransformatorFTMS.h"

namespace Veln::QEL::Transformation {

inline constexpr const char* kFTMSPrefix = "V3.0CICRCalibrationConstants";

/// Blob type code of an FTMS calibration: 258 with space-charge constants, else 257.
int FTMSSerializationType(const CVUKPtr<ICalibrationConstantsFunctional>& functional);

/// The ignore-raw-offset flag of FTMS functional constants (framework error without them).
int FTMSIgnoreRawOffset(const CVUKPtr<ICalibrationConstantsFunctional>& functional);
void SetFTMSIgnoreRawOffset(const CVUKPtr<ICalibrationConstantsFunctional>& functional, int value);

/// Raises the serializer's error when the constants cannot be stored so that they read back as
/// they are: FTMS2 functional constants whose point count N differs from the physical one.
void RequireStorableFTMS(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                         const CVUKPtr<ICalibrationConstantsPhysical>& physical);

/// Raises the FTMS transformators' error for a calibration mode of another class.
[[noreturn]] void RaiseFTMSModeNotAccepted(const char* operation);

/// The ICR mode of the physical constants (-1 without FTMS physical constants).
int FTMSPhysicalMode(const CVUKPtr<ICalibrationConstantsPhysical>& physical);

/// Default FTMS physical constants, created through the framework by class GUID.
CVUKPtr<ICalibrationConstantsPhysical> CreateDefaultFTMSPhysical();

template <class Class, class RM, class FunctionalInterface, class OwnInterface>
class FTMSTransformator
    : public TransformatorComponent<Class, FunctionalInterface, ICalibrationConstantsPhysicalFTMS>,
      public Transformator<Class, RM, FTMSIndexLaw, ConstantsSettingAdjustForFTMS>,
      public virtual OwnInterface {
    using ComponentPart =
        TransformatorComponent<Class, FunctionalInterface, ICalibrationConstantsPhysicalFTMS>;
    using TemplatePart = Transformator<Class, RM, FTMSIndexLaw, ConstantsSettingAdjustForFTMS>;

public:
    // ICalibrationTransformatorFTMS: the functional constants' flag; the physical constants and
    // the raw axis follow at once.
    int GetIgnoreRawOffset() override { return FTMSIgnoreRawOffset(this->HeldFunctional()); }
    void SetIgnoreRawOffset(const int& value) override {
        SetFTMSIgnoreRawOffset(this->RequireFunctional("SetIgnoreRawOffset"), value);
        this->ReapplyConstantsSetting("SetIgnoreRawOffset");
    }

    /// Only the calibration modes of this class; the physical constants follow. The functional
    /// constants judge the mode first, on a copy, so that their own errors reach the caller and a
    /// refused mode leaves the object as it was.
    void SetCalibMode(const int& mode) override {
        if (const auto trial = this->RequireFunctional("SetCalibMode").Clone())
            trial->SetCalibMode(mode);
        if (!Class::AcceptsMode(mode))
            RaiseFTMSModeNotAccepted("SetCalibMode");
        TemplatePart::SetCalibMode(mode);
        this->ReapplyConstantsSetting("SetCalibMode");
    }

    /// Folds the index offset into the physical constants. In ICR mode 2 raw is the index itself
    /// and the constants cannot take an offset, so the index offset is kept there.
    void AssimilateIndexOffset() override {
        const double indexOffset = this->GetIndexOffset();
        const bool rawIsIndex = FTMSPhysicalMode(this->HeldPhysical()) == 2;
        TemplatePart::AssimilateIndexOffset();
        if (rawIsIndex)
            this->SetIndexOffset(indexOffset);
    }

    void SerializeDataToBlob(std::vector<unsigned char>& blob) override {
        RequireStorableFTMS(this->HeldFunctional(), this->HeldPhysical());
        SerializeFTMSToBlob(CVUKPtr<ICalibrationTransformator>(this), blob);
    }
    int GetSerializationType() override { return FTMSSerializationType(this->HeldFunctional()); }
    std::string GetPrefix() override { return kFTMSPrefix; }
    void SerializeDataToString(std::string& text) override {
        RequireStorableFTMS(this->HeldFunctional(), this->HeldPhysical());
        Class::AppendDataText(this->HeldFunctional(), this->HeldPhysical(), text);
    }

protected:
    /// Default FTMS physical constants, then the class's default functional constants.
    FTMSTransformator()
        : ComponentPart(_Bool(true)),
          TemplatePart(Class::CreateDefaultFunctional(), CreateDefaultFTMSPhysical()) {}
    FTMSTransformator(CVUKPtr<FunctionalInterface> functional,
                      CVUKPtr<ICalibrationConstantsPhysicalFTMS> physical)
        : ComponentPart(_Bool(false)),
          TemplatePart(CVUKPtr<ICalibrationConstantsFunctional>(functional),
                       CVUKPtr<ICalibrationConstantsPhysical>(physical)) {}
    FTMSTransformator(const FTMSTransformator& other)
        : IObject(other), ComponentPart(other), TemplatePart(other) {}
};

/// Appends the type part of the linear FTMS laws: the prefix, a blank, the functional constants'
/// text (four values), the physical constants' text (five values) and one blank. Space-charge
/// constants have no text form: a framework error, nothing appended.
void AppendFTMSDataText(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                        const CVUKPtr<ICalibrationConstantsPhysical>& physical, std::string& text);

/// Appends the type part of the quadratic FTMS laws: the prefix and blank, then Q2, Q0, Q1, the
/// root flag, the point count, the functional mode and flag, the raw offset and the raw span,
/// each followed by a blank, and one more blank.
void AppendFTMSQuadraticDataText(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                                 const CVUKPtr<ICalibrationConstantsPhysical>& physical,
                                 std::string& text);

/// Default FTMS1356 constants, created through the framework by class GUID.
CVUKPtr<ICalibrationConstantsFunctional> CreateDefaultFTMS1356Functional();

/// The two quadratic FTMS laws (modes 1 and 5, modes 3 and 6): FTMS1356 constants, their own text
/// form and a quadratic flag that no conversion, comparison or text reads (a copy starts with
/// the default flag).
template <class Class, class RM>
class FTMSQuadraticTransformator
    : public FTMSTransformator<Class, RM, ICalibrationConstantsFunctionalFTMS1356,
                               ICalibrationTransformatorFTMSQuadratic> {
    using Base = FTMSTransformator<Class, RM, ICalibrationConstantsFunctionalFTMS1356,
                                   ICalibrationTransformatorFTMSQuadratic>;

public:
    static CVUKPtr<ICalibrationConstantsFunctional> CreateDefaultFunctional() {
        return CreateDefaultFTMS1356Functional();
    }
    static constexpr auto AppendDataText = &AppendFTMSQuadraticDataText;

    _Bool GetQuadraticFlag() override { return quadraticFlag_; }
    void SetQuadraticFlag(const _Bool& flag) override { quadraticFlag_ = flag; }

protected:
    FTMSQuadraticTransformator() = default;
    FTMSQuadraticTransformator(CVUKPtr<ICalibrationConstantsFunctionalFTMS1356> functional,
                               CVUKPtr<ICalibrationConstantsPhysicalFTMS> physical)
        : Base(std::move(functional), std::move(physical)) {}
    FTMSQuadraticTransformator(const FTMSQuadraticTransformator& other)
        : IObject(other), Base(other) {}

private:
    _Bool quadraticFlag_{}; ///< not copied
};

} // namespace Veln::QEL::Transformation
