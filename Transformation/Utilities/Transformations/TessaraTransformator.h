// TessaraTransformator<Class, RM>: what the two Tessara (ion trap) transformators share on top of
// the transformator template: mass is a polynomial of the raw scan position (RMInverse makes the
// polynomial the raw-to-mass law), Tessara functional and physical constants, the blob type code
// 4097 and the Tessara text type part.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Serialization/BlobTypeIds.h"
#include "Transformation/Utilities/Transformations/DefaultConstants.h"
#include "Transformation/Utilities/Transformations/Transformator.h"
#include "Transformation/Utilities/Transformations/TransformatorComponent.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTessara.h"

namespace Veln::QEL::Transformation {

inline constexpr const char* kTessaraPrefix = "V3.0CTessaraCalibrationConstants";
inline constexpr int kTessaraSerializationType = BlobTypeId::kTessara;

/// Appends the Tessara type part: the prefix and a blank, the functional constants' text, the
/// physical constants' text, then the calibration mode and two blanks. Raises a framework error,
/// appending nothing, when the physical constants are not Tessara constants (their text would read
/// back as other constants) or either constants object has no text form.
void AppendTessaraDataText(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                           const CVUKPtr<ICalibrationConstantsPhysical>& physical,
                           std::string& text);

template <class Class, class RM>
class TessaraTransformator
    : public TransformatorComponent<Class, ICalibrationConstantsFunctionalTessara,
                                    ICalibrationConstantsPhysicalTessara>,
      public Transformator<Class, RM, RILinear, ConstantsSettingNoAction> {
    using ComponentPart = TransformatorComponent<Class, ICalibrationConstantsFunctionalTessara,
                                                 ICalibrationConstantsPhysicalTessara>;
    using TemplatePart = Transformator<Class, RM, RILinear, ConstantsSettingNoAction>;

public:
    void SerializeDataToBlob(std::vector<unsigned char>& blob) override {
        SerializeTessaraToBlob(CVUKPtr<ICalibrationTransformator>(this), blob);
    }
    int GetSerializationType() override { return kTessaraSerializationType; }
    std::string GetPrefix() override { return kTessaraPrefix; }
    void SerializeDataToString(std::string& text) override {
        AppendTessaraDataText(this->HeldFunctional(), this->HeldPhysical(), text);
    }

protected:
    explicit TessaraTransformator(DefaultConstants defaults)
        : ComponentPart(_Bool(true)), TemplatePart(defaults.functional, defaults.physical) {}
    TessaraTransformator(CVUKPtr<ICalibrationConstantsFunctionalTessara> functional,
                         CVUKPtr<ICalibrationConstantsPhysicalTessara> physical)
        : ComponentPart(_Bool(false)),
          TemplatePart(CVUKPtr<ICalibrationConstantsFunctional>(functional),
                       CVUKPtr<ICalibrationConstantsPhysical>(physical)) {}
    TessaraTransformator(const TessaraTransformator& other)
        : IObject(other), ComponentPart(other), TemplatePart(other) {}
};

} // namespace Veln::QEL::Transformation
