// CalibrationTransformatorFTMS15: the FTMS (ICR) calibration of modes 1 and 5: raw f = P(1 / m)
// with P(u) = (u * c1 + c0) + (u * u) * c2; mass from raw solves the quadratic for u = 1 / m (the
// root flag of the constants picks the root) and takes 1 / u. c0 = Q0, c1 = Q1 and c2 = Q2 of the
// FTMS1356 constants (or their space-charge corrected coefficients). Indices are clamped to the
// point count of the FTMS physical constants.
#pragma once

#include "Transformation/Utilities/Transformations/FTMSTransformator.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorFTMS15
    : public FTMSQuadraticTransformator<CalibrationTransformatorFTMS15,
                                        RMReciprocal<RMQuadraticTilt<NoSquareRoot>>> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorFTMS15", GetCalibrationTransformatorFTMS15Guid(),
        ClassIdentities::kCalibrationTransformatorFTMS15.alternateGuid};

    static bool AcceptsMode(int mode) { return FTMSClassOfMode(mode) == FTMSClass::FTMS15; }

    /// Default FTMS physical constants and FTMS1356 constants (mode 1, root flag clear).
    CalibrationTransformatorFTMS15() = default;
    CalibrationTransformatorFTMS15(CVUKPtr<ICalibrationConstantsFunctionalFTMS1356> functional,
                                   CVUKPtr<ICalibrationConstantsPhysicalFTMS> physical)
        : FTMSQuadraticTransformator(std::move(functional), std::move(physical)) {}
    CalibrationTransformatorFTMS15(const CalibrationTransformatorFTMS15& other)
        : IObject(other), FTMSQuadraticTransformator(other) {}
};

} // namespace Veln::QEL::Transformation
