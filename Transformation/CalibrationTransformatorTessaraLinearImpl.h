// CalibrationTransformatorTessaraLinear: the Tessara calibration with mass = raw * c1 + c0 and
// raw = (mass - c0) / c1 (c0 = Q0, c1 = Q1 of the Tessara constants; Q2 is ignored). A default
// object holds Linear physical constants (raw = index) until others are set; its text and blob then
// cannot be written.
// W(i) = (i + indexOffset) * (1 / b) + a / b of the Tessara physical constants (offset a, scale b).
#pragma once

#include "Transformation/Utilities/Transformations/TessaraTransformator.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorTessaraLinear
    : public TessaraTransformator<CalibrationTransformatorTessaraLinear,
                                  RMInverse<RMLinear<NoSquareRoot>>> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorTessaraLinear", GetCalibrationTransformatorTessaraLinearGuid(),
        ClassIdentities::kCalibrationTransformatorTessaraLinear.alternateGuid};

    CalibrationTransformatorTessaraLinear()
        : TessaraTransformator(DefaultConstants::TessaraLinear()) {}
    CalibrationTransformatorTessaraLinear(
        CVUKPtr<ICalibrationConstantsFunctionalTessara> functional,
        CVUKPtr<ICalibrationConstantsPhysicalTessara> physical)
        : TessaraTransformator(std::move(functional), std::move(physical)) {}
    CalibrationTransformatorTessaraLinear(const CalibrationTransformatorTessaraLinear& other)
        : IObject(other), TessaraTransformator(other) {}
};

} // namespace Veln::QEL::Transformation
