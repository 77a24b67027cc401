// CalibrationTransformatorTOF2Linear: the TOF2 calibration with raw = ssqrt((m + shift) * c1) + c0
// and mass = sq(raw - c0) / c1 - shift.
// Coefficients from the TOF2 constants' views: c0 = D0, c1 = FromTOF1Constant(D1), c2 = D2,
// c3 = D3 and the shift. Raw is flight time, W(i) = (i + indexOffset) * step + offset of the TOF
// physical constants.
#pragma once

#include "Transformation/Utilities/Transformations/TOF2Transformator.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorTOF2Linear
    : public TOF2Transformator<CalibrationTransformatorTOF2Linear, RMLinear<SquareRoot>> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorTOF2Linear", GetCalibrationTransformatorTOF2LinearGuid(),
        ClassIdentities::kCalibrationTransformatorTOF2Linear.alternateGuid};

    /// Default TOF physical and TOF2 functional constants.
    CalibrationTransformatorTOF2Linear() = default;
    CalibrationTransformatorTOF2Linear(CVUKPtr<ICalibrationConstantsFunctionalTOF2> functional,
                                       CVUKPtr<ICalibrationConstantsPhysicalTOF> physical)
        : TOF2Transformator(std::move(functional), std::move(physical)) {}
    CalibrationTransformatorTOF2Linear(const CalibrationTransformatorTOF2Linear& other)
        : IObject(other), TOF2Transformator(other) {}
};

} // namespace Veln::QEL::Transformation
