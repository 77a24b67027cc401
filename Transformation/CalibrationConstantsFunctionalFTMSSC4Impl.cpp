// CalibrationConstantsFunctionalFTMSSC4; see the header.
#include "Transformation/CalibrationConstantsFunctionalFTMSSC4Impl.h"

#include "Transformation/Utilities/Constants/ToleranceEquality.h"
#include "registry/RegisteredTypeRecord.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {

namespace {
// Wraps FTMS04 constants and adds a space-charge term on top, leaving the wrapped values
// untouched. Constants made here are put in mode 4 by this helper, while constants handed in go
// through AdoptDecoratee, both at construction and on later replacement. GetA and GetB read the
// wrapped object, and only GetCoefficient0 applies the correction, computed on each call from the
// parameters held in the SpaceChargeParameters base.
CVUKPtr<ICalibrationConstantsFunctionalFTMS04> NewDecorateeInModeFour() {
    CVUKPtr<ICalibrationConstantsFunctionalFTMS04> decoratee =
        CreateCalibrationConstantsFunctionalFTMS04();
    // Checked before the first use, since SetCalibMode is called through this pointer.
    if (!decoratee)
        RaiseVukError(FunctionalConstantsErrors::kFTMSSC4Decoratee.mode.source,
                      FunctionalConstantsErrors::kFTMSSC4Decoratee.kindLine,
                      FunctionalConstantsErrors::kFTMSSC4Decoratee.mode.function,
                      "failed to create the FTMS04 constants");
    // Default FTMS04 constants start in mode 0, so the mode has to be set explicitly.
    decoratee->SetCalibMode(4);
    return decoratee;
}
} // namespace

CalibrationConstantsFunctionalFTMSSC4::CalibrationConstantsFunctionalFTMSSC4()
    : Component(_Bool(true)) {
    decoratee_ = NewDecorateeInModeFour();
}

// IObject is a virtual base, so this class must initialise it itself; left out of the list, it
// would be default-constructed instead of copied.
CalibrationConstantsFunctionalFTMSSC4::CalibrationConstantsFunctionalFTMSSC4(
    const CalibrationConstantsFunctionalFTMSSC4& other)
    : IObject(other), Component(other), SpaceChargeParameters(other) {}

CalibrationConstantsFunctionalFTMSSC4::CalibrationConstantsFunctionalFTMSSC4(double a, double b,
                                                                             double s,
                                                                             std::vector<double> k,
                                                                             int sccMode)
    : Component(_Bool(false)), SpaceChargeParameters(s, std::move(k), sccMode) {
    CVUKPtr<ICalibrationConstantsFunctionalFTMS04> decoratee = NewDecorateeInModeFour();
    decoratee->SetA(a);
    decoratee->SetB(b);
    decoratee_ = decoratee;
}

CalibrationConstantsFunctionalFTMSSC4::CalibrationConstantsFunctionalFTMSSC4(
    CVUKPtr<ICalibrationConstantsFunctionalFTMS04> decoratee, double s, std::vector<double> k,
    int sccMode)
    : Component(_Bool(false)), SpaceChargeParameters(s, std::move(k), sccMode) {
    // Uses the same adoption step as a later replacement, so unsuitable constants raise here and
    // construction fails.
    SetDecorateeConsts(CVUKPtr<ICalibrationConstantsFunctionalFTMS>(decoratee));
}

double CalibrationConstantsFunctionalFTMSSC4::GetCoefficient0() {
    const double c0 = DecorateeLinear()->GetCoefficient0();
    // With A = 3, s = 0.5 and k[0] = 2, mode 1 gives -3 + 1 = -2; another mode gives -3. GetA
    // returns 3 in both cases.
    return sccMode_ == 1 ? c0 + Correction(0) : c0;
}

void CalibrationConstantsFunctionalFTMSSC4::SetDecorateeConsts(
    CVUKPtr<ICalibrationConstantsFunctionalFTMS> constants) {
    AdoptDecoratee(constants, FunctionalConstantsErrors::kFTMSSC4Decoratee);
}

_Bool CalibrationConstantsFunctionalFTMSSC4::IsEqual(
    CVUKPtr<ICalibrationConstantsFunctional> other) {
    CVUKDynPtr<ICalibrationConstantsFunctionalFTMSSC4> sc(other);
    if (!sc)
        return false;
    // A and B are compared uncorrected, so the correction is compared through its own parts. The k
    // values must match exactly here, unlike in FTMSSC56, which allows a tolerance.
    return NearlyEqual(GetA(), sc->GetA()) && NearlyEqual(GetB(), sc->GetB()) &&
           GetIgnoreRawOffset() == sc->GetIgnoreRawOffset() &&
           GetCalibMode() == sc->GetCalibMode() &&
           NearlyEqual(GetSCCParameter0(), sc->GetSCCParameter0()) &&
           GetSCCMode() == sc->GetSCCMode() && GetSCCCoefficients0() == sc->GetSCCCoefficients0();
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationConstantsFunctionalFTMSSC4>();

} // namespace Veln::QEL::Transformation
