// TOFTransformator<Class, RM>: what the two TOF transformators (time linear in the square root of
// mass, with or without a term linear in mass) share on top of the transformator template: TOF1
// functional constants (or any constants offering ICalibrationConstantsFunctionalTOF1) and TOF
// physical constants, the TOF blob type codes and the TOF text type part.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Transformations/Transformator.h"
#include "Transformation/Utilities/Transformations/TransformatorComponent.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"

namespace Veln::QEL::Transformation {

/// Blob type code of a TOF calibration: 1 plain, 2 temperature-compensated with reference
/// information, 3 temperature-compensated, 4 with reference information.
int TOFSerializationType(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                         const CVUKPtr<IAdditionalParameter>& additional);

/// Appends the TOF type part: (for temperature-compensated constants the tag
/// "V1.0CTOFTemperatureCompensatedCalibrationConstants " first) the prefix, a blank, the physical
/// constants' text, the functional constants' text and one blank.
void AppendTOFDataText(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                       const CVUKPtr<ICalibrationConstantsPhysical>& physical, std::string& text);

inline constexpr const char* kTOFPrefix = "V3.0CTOFCalibrationConstants";

/// The TOF defaults: default TOF physical constants, then default TOF1 functional constants, each
/// created through the framework by class GUID.
struct DefaultTOFConstants {
    CVUKPtr<ICalibrationConstantsFunctional> functional;
    CVUKPtr<ICalibrationConstantsPhysical> physical;
    static DefaultTOFConstants Create();
};

template <class Class, class RM>
class TOFTransformator : public TransformatorComponent<Class, ICalibrationConstantsFunctionalTOF1,
                                                       ICalibrationConstantsPhysicalTOF>,
                         public Transformator<Class, RM, RILinear, ConstantsSettingNoAction> {
    using ComponentPart = TransformatorComponent<Class, ICalibrationConstantsFunctionalTOF1,
                                                 ICalibrationConstantsPhysicalTOF>;
    using TemplatePart = Transformator<Class, RM, RILinear, ConstantsSettingNoAction>;

public:
    void SerializeDataToBlob(std::vector<unsigned char>& blob) override {
        SerializeTOFToBlob(CVUKPtr<ICalibrationTransformator>(this), blob);
    }
    int GetSerializationType() override {
        return TOFSerializationType(this->HeldFunctional(), this->HeldAdditional());
    }
    std::string GetPrefix() override { return kTOFPrefix; }
    void SerializeDataToString(std::string& text) override {
        AppendTOFDataText(this->HeldFunctional(), this->HeldPhysical(), text);
    }

protected:
    TOFTransformator() : TOFTransformator(DefaultTOFConstants::Create()) {}
    TOFTransformator(CVUKPtr<ICalibrationConstantsFunctionalTOF1> functional,
                     CVUKPtr<ICalibrationConstantsPhysicalTOF> physical)
        : ComponentPart(_Bool(false)),
          TemplatePart(CVUKPtr<ICalibrationConstantsFunctional>(functional),
                       CVUKPtr<ICalibrationConstantsPhysical>(physical)) {}
    TOFTransformator(const TOFTransformator& other)
        : IObject(other), ComponentPart(other), TemplatePart(other) {}

private:
    explicit TOFTransformator(DefaultTOFConstants defaults)
        : ComponentPart(_Bool(true)), TemplatePart(defaults.functional, defaults.physical) {}
};

} // namespace Veln::QEL::Transformation
