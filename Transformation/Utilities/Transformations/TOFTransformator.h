// TOFTransformator<Class, RM>: what the two TOF transformators (time linear in the square root of
// mass, with or without a term linear in mass) share on top of the transformator template: TOF1
// functional constants (or any constants offering ICalibrationConstantsFunctionalTOF1) and TOF
// physical constants, the TOF blob type codes and the TOF text type part.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Transformations/DefaultConstants.h"
#include "Transformation/Utilities/Transformations/Transformator.h"
#include "Transformation/Utilities/Transformations/TransformatorComponent.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"

namespace Veln::QEL::Transformation {

/// The two facts the blob type codes of the TOF and TOF2 calibrations tell apart: whether the
/// functional constants are temperature-compensated, and whether the additional parameter is
/// reference information (only its presence counts).
struct TOFCalibrationKind {
    bool temperatureCompensated;
    bool withReference;
};
TOFCalibrationKind
ClassifyTOFCalibration(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                       const CVUKPtr<IAdditionalParameter>& additional);

/// Blob type code of a TOF calibration: 1 plain, 2 temperature-compensated with reference
/// information, 3 temperature-compensated, 4 with reference information.
int TOFSerializationType(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                         const CVUKPtr<IAdditionalParameter>& additional);

/// How a TOF-type transformator writes its type part: the prefix, the tag that goes first for
/// temperature-compensated constants, and where the error for constants without text is raised.
struct TOFTypePartFormat {
    const char* prefix;
    const char* temperatureCompensatedTag;
    const char* errorSource;
    const char* errorFunction;
};

/// Appends the type part of a TOF-type calibration: (for temperature-compensated constants the
/// format's tag and a blank first) the prefix, a blank, the physical constants' text, the
/// functional constants' text and one blank. Raises a framework error, appending nothing, when
/// either constants object is missing or has no text form.
void AppendTOFTypePart(const TOFTypePartFormat& format,
                       const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                       const CVUKPtr<ICalibrationConstantsPhysical>& physical, std::string& text);

/// Appends the TOF type part (tag "V1.0CTOFTemperatureCompensatedCalibrationConstants").
void AppendTOFDataText(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                       const CVUKPtr<ICalibrationConstantsPhysical>& physical, std::string& text);

inline constexpr const char* kTOFPrefix = "V3.0CTOFCalibrationConstants";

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
    TOFTransformator() : TOFTransformator(DefaultConstants::TOF()) {}
    TOFTransformator(CVUKPtr<ICalibrationConstantsFunctionalTOF1> functional,
                     CVUKPtr<ICalibrationConstantsPhysicalTOF> physical)
        : ComponentPart(_Bool(false)),
          TemplatePart(CVUKPtr<ICalibrationConstantsFunctional>(functional),
                       CVUKPtr<ICalibrationConstantsPhysical>(physical)) {}
    TOFTransformator(const TOFTransformator& other)
        : IObject(other), ComponentPart(other), TemplatePart(other) {}

private:
    explicit TOFTransformator(DefaultConstants defaults)
        : ComponentPart(_Bool(true)), TemplatePart(defaults.functional, defaults.physical) {}
};

} // namespace Veln::QEL::Transformation
