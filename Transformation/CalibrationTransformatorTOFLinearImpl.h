// CalibrationTransformatorTOFLinear: the TOF calibration with RMLinear<SquareRoot>:
// raw = ssqrt(m * c1) + c0; M(r) = sq(r - c0) / c1.
// Coefficients from the TOF1 constants' views: c0 = D0, c1 = FromTOF1Constant(D1), c2 = D2.
// Raw is flight time, W(i) = (i + indexOffset) * step + offset of the TOF physical constants.
#pragma once

#include "Transformation/Utilities/Transformations/TOFTransformator.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorTOFLinear
    : public TOFTransformator<CalibrationTransformatorTOFLinear, RMLinear<SquareRoot>> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorTOFLinear", GetCalibrationTransformatorTOFLinearGuid(),
        ClassIdentities::kCalibrationTransformatorTOFLinear.alternateGuid};

    /// Default TOF physical and TOF1 functional constants.
    CalibrationTransformatorTOFLinear() = default;
    CalibrationTransformatorTOFLinear(CVUKPtr<ICalibrationConstantsFunctionalTOF1> functional,
                                      CVUKPtr<ICalibrationConstantsPhysicalTOF> physical)
        : TOFTransformator(std::move(functional), std::move(physical)) {}
    CalibrationTransformatorTOFLinear(const CalibrationTransformatorTOFLinear& other)
        : IObject(other), TOFTransformator(other) {}
};

} // namespace Veln::QEL::Transformation
