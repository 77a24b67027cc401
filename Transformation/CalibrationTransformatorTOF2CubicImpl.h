// CalibrationTransformatorTOF2Cubic: the TOF2 calibration with, for y = ssqrt(m + shift),
// raw = ((y * c3 + c2) * y + a) * y + c0, a = ssqrt(c1). The inverse takes the quadratic root and,
// for a positive root and c3 != 0, one rescaling and two Newton steps with one derivative (a fixed
// number of steps; see RMCubic).
// Coefficients from the TOF2 constants' views: c0 = D0, c1 = FromTOF1Constant(D1), c2 = D2,
// c3 = D3 and the shift. Raw is flight time, W(i) = (i + indexOffset) * step + offset of the TOF
// physical constants.
#pragma once

#include "Transformation/Utilities/Transformations/TOF2Transformator.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorTOF2Cubic
    : public TOF2Transformator<CalibrationTransformatorTOF2Cubic, RMCubic<SquareRoot>> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorTOF2Cubic", GetCalibrationTransformatorTOF2CubicGuid(),
        ClassIdentities::kCalibrationTransformatorTOF2Cubic.alternateGuid};

    /// Default TOF physical and TOF2 functional constants.
    CalibrationTransformatorTOF2Cubic() = default;
    CalibrationTransformatorTOF2Cubic(CVUKPtr<ICalibrationConstantsFunctionalTOF2> functional,
                                      CVUKPtr<ICalibrationConstantsPhysicalTOF> physical)
        : TOF2Transformator(std::move(functional), std::move(physical)) {}
    CalibrationTransformatorTOF2Cubic(const CalibrationTransformatorTOF2Cubic& other)
        : IObject(other), TOF2Transformator(other) {}
};

} // namespace Veln::QEL::Transformation
