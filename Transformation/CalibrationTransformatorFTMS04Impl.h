// CalibrationTransformatorFTMS04: the FTMS (ICR) calibration of modes 0 and 4, reciprocal-linear:
// raw (frequency) = (1 / m) * c1 + c0, m = 1 / ((raw - c0) / c1), with c0 = -A and c1 = B of the
// FTMS04 constants (or their space-charge corrected coefficients). Indices are clamped to the
// point count of the FTMS physical constants.
#pragma once

#include "Transformation/Utilities/Transformations/FTMSTransformator.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorFTMS04
    : public FTMSTransformator<CalibrationTransformatorFTMS04, RMReciprocal<RMLinear<NoSquareRoot>>,
                               ICalibrationConstantsFunctionalFTMS04,
                               ICalibrationTransformatorFTMS> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorFTMS04", GetCalibrationTransformatorFTMS04Guid(),
        ClassIdentities::kCalibrationTransformatorFTMS04.alternateGuid};

    static bool AcceptsMode(int mode) { return FTMSClassOfMode(mode) == FTMSClass::FTMS04; }
    static CVUKPtr<ICalibrationConstantsFunctional> CreateDefaultFunctional();
    static constexpr auto AppendDataText = &AppendFTMSDataText;

    /// Default FTMS physical constants and FTMS04 constants: raw = 1 / mass.
    CalibrationTransformatorFTMS04() = default;
    CalibrationTransformatorFTMS04(CVUKPtr<ICalibrationConstantsFunctionalFTMS04> functional,
                                   CVUKPtr<ICalibrationConstantsPhysicalFTMS> physical)
        : FTMSTransformator(std::move(functional), std::move(physical)) {}
    CalibrationTransformatorFTMS04(const CalibrationTransformatorFTMS04& other)
        : IObject(other), FTMSTransformator(other) {}
};

} // namespace Veln::QEL::Transformation
