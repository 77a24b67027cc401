// CalibrationTransformatorTOF2Quadratic: the TOF2 calibration with, for u = m + shift,
// raw = (u * c2 + ssqrt(u * c1)) + c0; the inverse is the stable root of the quadratic in ssqrt(u)
// minus the shift, and raises "complex valued solution ..." when there is none.
// Coefficients from the TOF2 constants' views: c0 = D0, c1 = FromTOF1Constant(D1), c2 = D2,
// c3 = D3 and the shift. Raw is flight time, W(i) = (i + indexOffset) * step + offset of the TOF
// physical constants.
#pragma once

#include "Transformation/Utilities/Transformations/TOF2Transformator.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorTOF2Quadratic
    : public TOF2Transformator<CalibrationTransformatorTOF2Quadratic, RMQuadratic<SquareRoot>> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorTOF2Quadratic", GetCalibrationTransformatorTOF2QuadraticGuid(),
        ClassIdentities::kCalibrationTransformatorTOF2Quadratic.alternateGuid};

    /// Default TOF physical and TOF2 functional constants.
    CalibrationTransformatorTOF2Quadratic() = default;
    CalibrationTransformatorTOF2Quadratic(CVUKPtr<ICalibrationConstantsFunctionalTOF2> functional,
                                          CVUKPtr<ICalibrationConstantsPhysicalTOF> physical)
        : TOF2Transformator(std::move(functional), std::move(physical)) {}
    CalibrationTransformatorTOF2Quadratic(const CalibrationTransformatorTOF2Quadratic& other)
        : IObject(other), TOF2Transformator(other) {}
};

} // namespace Veln::QEL::Transformation
