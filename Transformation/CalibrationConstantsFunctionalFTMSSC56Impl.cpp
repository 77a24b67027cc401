// CalibrationConstantsFunctionalFTMSSC56; see the header.
#include "Transformation/CalibrationConstantsFunctionalFTMSSC56Impl.h"

#include "Transformation/Utilities/Constants/ToleranceEquality.h"
#include "registry/RegisteredTypeRecord.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {

// Wraps FTMS1356 constants and corrects their coefficients when they are read, with the
// space-charge mode deciding how many are corrected: mode 1 only the constant one, mode 2 the
// linear one as well. The wrapped object keeps its uncorrected values, and each getter recomputes
// its result, so a changed parameter takes effect on the next read. IsEqual compares the
// uncorrected terms and the correction parameters separately.
CalibrationConstantsFunctionalFTMSSC56::CalibrationConstantsFunctionalFTMSSC56()
    : Component(_Bool(true)) {
    CVUKPtr<ICalibrationConstantsFunctionalFTMS1356> decoratee =
        CreateCalibrationConstantsFunctionalFTMS1356();
    if (!decoratee)
        RaiseVukError(FunctionalConstantsErrors::kFTMSSC56Decoratee.mode.source,
                      FunctionalConstantsErrors::kFTMSSC56Decoratee.kindLine,
                      FunctionalConstantsErrors::kFTMSSC56Decoratee.mode.function,
                      "failed to create the FTMS1356 constants");
    // Default FTMS1356 constants start in mode 1 with the root flag clear. Setting the mode leaves
    // that flag clear, which is also what the value constructors choose for mode 5.
    decoratee->SetCalibMode(5);
    decoratee_ = decoratee;
}

CalibrationConstantsFunctionalFTMSSC56::CalibrationConstantsFunctionalFTMSSC56(
    const CalibrationConstantsFunctionalFTMSSC56& other)
    : IObject(other), Component(other), SpaceChargeParameters(other) {}

double CalibrationConstantsFunctionalFTMSSC56::GetCoefficient0() {
    const double c0 = decoratee_->GetCoefficient0();
    // For c0 = 2 and a correction of 0.5, modes 1 and 2 give 2.5 and another mode gives 2.
    return sccMode_ == 1 || sccMode_ == 2 ? c0 + Correction(0) : c0;
}

double CalibrationConstantsFunctionalFTMSSC56::GetCoefficient1() {
    const double c1 = decoratee_->GetCoefficient1();
    return sccMode_ == 2 ? c1 + Correction(1) : c1;
}

double CalibrationConstantsFunctionalFTMSSC56::GetCoefficient1Squared() {
    // The square is taken of the corrected value, so it agrees with GetCoefficient1: in mode 2, c1
    // = 3 with a correction of 0.5 gives 3.5 * 3.5 = 12.25, not 9.
    const double c1 = GetCoefficient1();
    return c1 * c1;
}

void CalibrationConstantsFunctionalFTMSSC56::SetDecorateeConsts(
    CVUKPtr<ICalibrationConstantsFunctionalFTMS> constants) {
    AdoptDecoratee(constants, FunctionalConstantsErrors::kFTMSSC56Decoratee);
}

_Bool CalibrationConstantsFunctionalFTMSSC56::IsEqual(
    CVUKPtr<ICalibrationConstantsFunctional> other) {
    CVUKDynPtr<ICalibrationConstantsFunctionalFTMSSC56> sc(other);
    if (!sc)
        return false;
    if (!(NearlyEqual(GetQ2(), sc->GetQ2()) && NearlyEqual(GetQ0(), sc->GetQ0()) &&
          NearlyEqual(GetQ1(), sc->GetQ1()) && GetIgnoreRawOffset() == sc->GetIgnoreRawOffset() &&
          GetCalibMode() == sc->GetCalibMode() &&
          NearlyEqual(GetSCCParameter0(), sc->GetSCCParameter0()) &&
          GetSCCMode() == sc->GetSCCMode()))
        return false;
    const std::vector<double> mine = GetSCCCoefficients0();
    const std::vector<double> theirs = sc->GetSCCCoefficients0();
    // Equal lengths are required first because the loop indexes both vectors up to the size of
    // mine. Two empty vectors pass and count as equal.
    if (mine.size() != theirs.size())
        return false;
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (!NearlyEqual(mine[i], theirs[i]))
            return false;
    return true;
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationConstantsFunctionalFTMSSC56>();

} // namespace Veln::QEL::Transformation
