// CalibrationTransformatorLinear: the Linear calibration, mass = raw * c1 + c0 and
// raw = (mass - c0) / c1 (c0 = C0, c1 = C1 of the Linear functional constants), with
// W(i) = (i + indexOffset) * step + offset of any physical constants offering a raw axis. It is
// also the transformator a default HPC layer decorates.
//
// Blob type code 4098; text type part "V3.0CLinearCalibrationConstants C0 C1 -1  ": the physical
// constants and the calibration mode are not stored (a restored object has default physical
// constants and mode -1).
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Serialization/BlobTypeIds.h"
#include "Transformation/Utilities/Transformations/DefaultConstants.h"
#include "Transformation/Utilities/Transformations/Transformator.h"
#include "Transformation/Utilities/Transformations/TransformatorComponent.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalLinear.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorLinear
    : public TransformatorComponent<CalibrationTransformatorLinear,
                                    ICalibrationConstantsFunctionalLinear,
                                    ICalibrationConstantsPhysicalLinear>,
      public Transformator<CalibrationTransformatorLinear, RMInverse<RMLinear<NoSquareRoot>>,
                           RILinear, ConstantsSettingNoAction> {
    using ComponentPart = TransformatorComponent<CalibrationTransformatorLinear,
                                                 ICalibrationConstantsFunctionalLinear,
                                                 ICalibrationConstantsPhysicalLinear>;
    using TemplatePart =
        Transformator<CalibrationTransformatorLinear, RMInverse<RMLinear<NoSquareRoot>>, RILinear,
                      ConstantsSettingNoAction>;

public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorLinear", GetCalibrationTransformatorLinearGuid(),
        ClassIdentities::kCalibrationTransformatorLinear.alternateGuid};
    static constexpr const char* kPrefix = "V3.0CLinearCalibrationConstants";
    static constexpr int kSerializationType = BlobTypeId::kLinear;

    /// Default Linear physical and Linear functional constants.
    CalibrationTransformatorLinear() : CalibrationTransformatorLinear(DefaultConstants::Linear()) {}
    CalibrationTransformatorLinear(CVUKPtr<ICalibrationConstantsFunctionalLinear> functional,
                                   CVUKPtr<ICalibrationConstantsPhysicalLinear> physical)
        : ComponentPart(_Bool(false)),
          TemplatePart(CVUKPtr<ICalibrationConstantsFunctional>(functional),
                       CVUKPtr<ICalibrationConstantsPhysical>(physical)) {}
    CalibrationTransformatorLinear(const CalibrationTransformatorLinear& other)
        : IObject(other), ComponentPart(other), TemplatePart(other) {}

    void SerializeDataToBlob(std::vector<unsigned char>& blob) override;
    int GetSerializationType() override { return kSerializationType; }
    std::string GetPrefix() override { return kPrefix; }
    /// The prefix and a blank, the functional constants' text, then "-1" and two blanks.
    void SerializeDataToString(std::string& text) override;

private:
    explicit CalibrationTransformatorLinear(DefaultConstants defaults)
        : ComponentPart(_Bool(true)), TemplatePart(defaults.functional, defaults.physical) {}
};

} // namespace Veln::QEL::Transformation
