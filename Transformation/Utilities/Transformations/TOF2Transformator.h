// TOF2Transformator<Class, Inner>: what the three TOF2 transformators (linear, quadratic and cubic
// in the square root of the shifted mass m + shift) share on top of the transformator template:
// the law RMShift<Inner>, TOF2 functional constants (plain or temperature-compensated) and TOF
// physical constants, the blob type codes 9 to 12 and the TOF2 text type part.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Transformations/TOFTransformator.h"

namespace Veln::QEL::Transformation {

inline constexpr const char* kTOF2Prefix = "V1.0CTOF2CalibrationConstants";
/// Written before the prefix when the functional constants are temperature-compensated.
inline constexpr const char* kTOF2TemperatureCompensatedTag =
    "V1.0CTOF2TemperatureCompensatedCalibrationConstants";

/// Blob type code of a TOF2 calibration: 9 plain, 10 temperature-compensated, 11 with reference
/// information, 12 both.
int TOF2SerializationType(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                          const CVUKPtr<IAdditionalParameter>& additional);

/// Appends the TOF2 type part: (for temperature-compensated constants the tag and a blank first)
/// the prefix, a blank, the physical constants' text, the functional constants' text, one blank.
void AppendTOF2DataText(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                        const CVUKPtr<ICalibrationConstantsPhysical>& physical, std::string& text);

template <class Class, class Inner>
class TOF2Transformator
    : public TransformatorComponent<Class, ICalibrationConstantsFunctionalTOF2,
                                    ICalibrationConstantsPhysicalTOF>,
      public Transformator<Class, RMShift<Inner>, RILinear, ConstantsSettingNoAction> {
    using ComponentPart = TransformatorComponent<Class, ICalibrationConstantsFunctionalTOF2,
                                                 ICalibrationConstantsPhysicalTOF>;
    using TemplatePart = Transformator<Class, RMShift<Inner>, RILinear, ConstantsSettingNoAction>;

public:
    void SerializeDataToBlob(std::vector<unsigned char>& blob) override {
        SerializeTOF2ToBlob(CVUKPtr<ICalibrationTransformator>(this), blob);
    }
    int GetSerializationType() override {
        return TOF2SerializationType(this->HeldFunctional(), this->HeldAdditional());
    }
    std::string GetPrefix() override { return kTOF2Prefix; }
    void SerializeDataToString(std::string& text) override {
        AppendTOF2DataText(this->HeldFunctional(), this->HeldPhysical(), text);
    }

protected:
    TOF2Transformator() : TOF2Transformator(DefaultConstants::TOF2()) {}
    TOF2Transformator(CVUKPtr<ICalibrationConstantsFunctionalTOF2> functional,
                      CVUKPtr<ICalibrationConstantsPhysicalTOF> physical)
        : ComponentPart(_Bool(false)),
          TemplatePart(CVUKPtr<ICalibrationConstantsFunctional>(functional),
                       CVUKPtr<ICalibrationConstantsPhysical>(physical)) {}
    TOF2Transformator(const TOF2Transformator& other)
        : IObject(other), ComponentPart(other), TemplatePart(other) {}

private:
    explicit TOF2Transformator(DefaultConstants defaults)
        : ComponentPart(_Bool(true)), TemplatePart(defaults.functional, defaults.physical) {}
};

} // namespace Veln::QEL::Transformation
