// CalibrationTransformatorTessaraQuadratic: the Tessara calibration with
// mass = ((raw * raw) * c2 + raw * c1) + c0 (c0 = Q0, c1 = Q1, c2 = Q2); raw of a mass is the
// numerically stable root next to (mass - c0) / c1, and "complex valued solution ..." is raised
// when there is none.
// W(i) = (i + indexOffset) * (1 / b) + a / b of the Tessara physical constants (offset a, scale b).
#pragma once

#include "Transformation/Utilities/Transformations/TessaraTransformator.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorTessaraQuadratic
    : public TessaraTransformator<CalibrationTransformatorTessaraQuadratic,
                                  RMInverse<RMQuadratic<NoSquareRoot>>> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorTessaraQuadratic",
        GetCalibrationTransformatorTessaraQuadraticGuid(),
        ClassIdentities::kCalibrationTransformatorTessaraQuadratic.alternateGuid};

    CalibrationTransformatorTessaraQuadratic()
        : TessaraTransformator(DefaultConstants::TessaraQuadratic()) {}
    CalibrationTransformatorTessaraQuadratic(
        CVUKPtr<ICalibrationConstantsFunctionalTessara> functional,
        CVUKPtr<ICalibrationConstantsPhysicalTessara> physical)
        : TessaraTransformator(std::move(functional), std::move(physical)) {}
    CalibrationTransformatorTessaraQuadratic(const CalibrationTransformatorTessaraQuadratic& other)
        : IObject(other), TessaraTransformator(other) {}
};

} // namespace Veln::QEL::Transformation
