// CalibrationTransformatorTOFQuadratic: the TOF calibration with RMQuadratic<SquareRoot>:
// raw = (m * c2 + ssqrt(m * c1)) + c0; M(r) is the stable root of the quadratic in
// ssqrt(m) and raises "complex valued solution ..." when it has none.
// Coefficients from the TOF1 constants' views: c0 = D0, c1 = FromTOF1Constant(D1), c2 = D2.
// Raw is flight time, W(i) = (i + indexOffset) * step + offset of the TOF physical constants.
#pragma once

#include "Transformation/Utilities/Transformations/TOFTransformator.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorTOFQuadratic
    : public TOFTransformator<CalibrationTransformatorTOFQuadratic, RMQuadratic<SquareRoot>> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorTOFQuadratic", GetCalibrationTransformatorTOFQuadraticGuid(),
        ClassIdentities::kCalibrationTransformatorTOFQuadratic.alternateGuid};

    /// Default TOF physical and TOF1 functional constants.
    CalibrationTransformatorTOFQuadratic() = default;
    CalibrationTransformatorTOFQuadratic(CVUKPtr<ICalibrationConstantsFunctionalTOF1> functional,
                                         CVUKPtr<ICalibrationConstantsPhysicalTOF> physical)
        : TOFTransformator(std::move(functional), std::move(physical)) {}
    CalibrationTransformatorTOFQuadratic(const CalibrationTransformatorTOFQuadratic& other)
        : IObject(other), TOFTransformator(other) {}
};

} // namespace Veln::QEL::Transformation
