// CalibrationTransformatorFTMS2: the FTMS (ICR) calibration of mode 2, linear: raw = m * c1 + c0,
// m = (raw - c0) / c1, with c0 = -N * A and c1 = N / B of the FTMS2 constants. In mode 2 the FTMS
// physical constants make raw equal to the (clamped) index.
#pragma once

#include "Transformation/Utilities/Transformations/FTMSTransformator.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorFTMS2
    : public FTMSTransformator<CalibrationTransformatorFTMS2, RMLinear<NoSquareRoot>,
                               ICalibrationConstantsFunctionalFTMS2,
                               ICalibrationTransformatorFTMS> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorFTMS2", GetCalibrationTransformatorFTMS2Guid(),
        ClassIdentities::kCalibrationTransformatorFTMS2.alternateGuid};

    static bool AcceptsMode(int mode) { return FTMSClassOfMode(mode) == FTMSClass::FTMS2; }
    static CVUKPtr<ICalibrationConstantsFunctional> CreateDefaultFunctional();
    static constexpr auto AppendDataText = &AppendFTMSDataText;

    /// Default FTMS physical constants and FTMS2 constants: raw = mass.
    CalibrationTransformatorFTMS2() = default;
    CalibrationTransformatorFTMS2(CVUKPtr<ICalibrationConstantsFunctionalFTMS2> functional,
                                  CVUKPtr<ICalibrationConstantsPhysicalFTMS> physical)
        : FTMSTransformator(std::move(functional), std::move(physical)) {}
    CalibrationTransformatorFTMS2(const CalibrationTransformatorFTMS2& other)
        : IObject(other), FTMSTransformator(other) {}
};

} // namespace Veln::QEL::Transformation
