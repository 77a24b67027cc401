// CalibrationTransformatorFTMS36: the FTMS (ICR) calibration of modes 3 and 6: mass m = P(1 / f)
// with P(u) = (u * c1 + c0) + (u * u) * c2; raw from mass solves the quadratic for u = 1 / f (the
// root flag of the constants picks the root) and takes 1 / u. c0 = Q0, c1 = Q1 and c2 = Q2 of the
// FTMS1356 constants (or their space-charge corrected coefficients). Indices are clamped to the
// point count of the FTMS physical constants.
#pragma once

#include "Transformation/Utilities/Transformations/FTMSTransformator.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorFTMS36
    : public FTMSQuadraticTransformator<CalibrationTransformatorFTMS36,
                                        RMInverse<RMReciprocal<RMQuadraticTilt<NoSquareRoot>>>> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorFTMS36", GetCalibrationTransformatorFTMS36Guid(),
        ClassIdentities::kCalibrationTransformatorFTMS36.alternateGuid};

    static bool AcceptsMode(int mode) { return FTMSClassOfMode(mode) == FTMSClass::FTMS36; }
    /// Default FTMS1356 constants moved to mode 3, so that the default object's text reads back
    /// as this class (mode 1 would select the other quadratic law).
    static CVUKPtr<ICalibrationConstantsFunctional> CreateDefaultFunctional();

    /// Default FTMS physical constants and FTMS1356 constants (mode 3, root flag clear).
    CalibrationTransformatorFTMS36() = default;
    CalibrationTransformatorFTMS36(CVUKPtr<ICalibrationConstantsFunctionalFTMS1356> functional,
                                   CVUKPtr<ICalibrationConstantsPhysicalFTMS> physical)
        : FTMSQuadraticTransformator(std::move(functional), std::move(physical)) {}
    CalibrationTransformatorFTMS36(const CalibrationTransformatorFTMS36& other)
        : IObject(other), FTMSQuadraticTransformator(other) {}
};

} // namespace Veln::QEL::Transformation
