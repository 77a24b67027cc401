// CalibrationConstantsFunctionalTOF2TemperatureCompensation; see the header.
#include "Transformation/CalibrationConstantsFunctionalTOF2TemperatureCompensationImpl.h"

#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "registry/FrameworkErrors.h"
#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {
namespace {

// Joins TOF2 calibration constants with stored temperature data and can turn a reference
// calibration into a temperature-corrected one. The state sits in two bases: TOF2Part keeps the D
// values, shift and calibration mode, while TemperatureCompensationState keeps temperatures,
// correction factors and the compensation mode. AdaptToReference needs temperatures to be stored
// beforehand, then overwrites the TOF2 values and the compensation mode. Equality and text both
// handle the TOF2 part first and the temperature part second.
constexpr const char* kSource = "CalibrationConstantsFunctionalTOF2TemperatureCompensationImpl";
constexpr const char* kClassName = "CalibrationConstantsFunctionalTOF2TemperatureCompensation";
// Adjacent string literals merge at compile time, so each use yields one constant holding the
// fully qualified function name for error reports.
#define QEL_TOF2TC_FUNCTION(name)                                                                  \
    "Veln::QEL::Transformation::CalibrationConstantsFunctionalTOF2TemperatureCompensation::" name
constexpr const char* kConstructorFunction =
    QEL_TOF2TC_FUNCTION("CalibrationConstantsFunctionalTOF2TemperatureCompensation");
constexpr const char* kAdaptFunction = QEL_TOF2TC_FUNCTION("AdaptToReference");
#undef QEL_TOF2TC_FUNCTION

// Fixed numbers handed to RaiseVukError as the reported line. They do not follow the position of
// the calls in this file, so moving code leaves them unchanged.
constexpr int kNoTOFSourceLine = 90;
constexpr int kNoTOFReferenceLine = 200;
constexpr int kNoTemperaturesLine = 213;
constexpr int kVectorSizeLine = 218;

using Self = CalibrationConstantsFunctionalTOF2TemperatureCompensation;

} // namespace

Self::CalibrationConstantsFunctionalTOF2TemperatureCompensation(
    const std::vector<double>& temperatures)
    : TemperatureCompensationState(temperatures, {}, kNotAdapted) {}

Self::CalibrationConstantsFunctionalTOF2TemperatureCompensation(
    double d0, double d1, double d2, double d3, double shift,
    const std::vector<double>& temperatures, int compensationMode)
    : TOF2Part(d0, d1, d2, d3, shift, -1),
      TemperatureCompensationState(temperatures, {}, compensationMode) {}

Self::CalibrationConstantsFunctionalTOF2TemperatureCompensation(
    double d0, double d1, double d2, double d3, double shift,
    const std::vector<double>& temperatures, const std::vector<double>& correctionFactors,
    int compensationMode)
    : TOF2Part(d0, d1, d2, d3, shift, -1),
      TemperatureCompensationState(temperatures, correctionFactors, compensationMode) {}

Self::CalibrationConstantsFunctionalTOF2TemperatureCompensation(
    CVUKPtr<ICalibrationConstantsFunctionalTemperatureCompensation> source) {
    const CVUKDynPtr<ICalibrationConstantsFunctionalTOF2> tof2(source);
    const CVUKDynPtr<ICalibrationConstantsFunctionalTOF1> tof1(source);
    // Only the TOF1 view is required, since D0 to D2 and the mode are read through it. The check
    // must come before the reads below and before source is dereferenced for its temperature data.
    if (!tof1)
        RaiseVukError(kSource, kNoTOFSourceLine, kConstructorFunction, "tof1Consts");
    SetD0(tof1->GetD0());
    SetD1(tof1->GetD1());
    SetD2(tof1->GetD2());
    SetD3(tof2 ? tof2->GetD3() : 0.0);
    SetShift(tof2 ? tof2->GetShift() : 0.0);
    SetCalibMode(tof1->GetCalibMode());
    StoreTemperatureData(*source);
}

_Bool Self::IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) {
    const CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation> compensated(other);
    if (!compensated)
        return false;
    return EqualsAsTOF2(other) && SameTemperatureData(*compensated);
}

void Self::AdaptToReference(CVUKPtr<ICalibrationConstantsFunctional> reference,
                            std::vector<double> temperatures, std::vector<double> coefficients) {
    double c0 = 0.0, c1 = 0.0, c2 = 0.0, c3 = 0.0, shift = 0.0;
    // TOF2 is tried first so that a reference offering both interfaces keeps its c3 and shift; the
    // TOF1 branch leaves those two at 0.
    if (const CVUKDynPtr<ICalibrationConstantsFunctionalTOF2> tof2{reference}) {
        c0 = tof2->GetCoefficient0();
        c1 = tof2->GetCoefficient1();
        c2 = tof2->GetCoefficient2();
        c3 = tof2->GetCoefficient3();
        shift = tof2->GetShift();
    } else if (const CVUKDynPtr<ICalibrationConstantsFunctionalTOF1> tof1{reference}) {
        c0 = tof1->GetCoefficient0();
        c1 = tof1->GetCoefficient1();
        c2 = tof1->GetCoefficient2();
    } else {
        RaiseVukError(kSource, kNoTOFReferenceLine, kAdaptFunction, "FunctionalConstants");
    }
    const std::size_t storedCount = GetTemperatures().size();
    // With nothing stored, two empty vectors would match the stored count, so this case is refused
    // separately, before the size check.
    if (storedCount == 0)
        RaiseVukError(kSource, kNoTemperaturesLine, kAdaptFunction, kClassName);
    // Checked before anything changes, so a refused adaptation does not look like a valid one.
    if (!AdaptationVectorsFit(temperatures, coefficients))
        RaiseVukError(kSource, kVectorSizeLine, kAdaptFunction,
                      "Parameter vectors have inappropriate size");

    // One factor serves all three divided terms. With f = 2, reference values c0 = 3, c1 = 10, c2
    // = 4, c3 = 1 become 3, 5, 2 and 0.5.
    const double f = AdaptationFactor(temperatures, coefficients);
    // c1 goes first: it is the one value that passes the TOF utilities, so a failure there leaves
    // the object as it was. The offset term and the shift are not divided.
    SetCoefficient1(c1 / f);
    SetCoefficient0(c0);
    SetCoefficient2(c2 / f);
    SetCoefficient3(c3 / f);
    SetShift(shift);
    // Set last, so the mode reports an adapted object only once every coefficient is in place.
    SetCompensationMode(AdaptedMode(storedCount));
}

void Self::Serialize(std::string& text) {
    // The text is assembled apart and then appended, so whatever the caller already collected in
    // text is kept.
    std::string part = NewTextPart();
    TOF2Part::Serialize(part);
    AppendCompensationText(part, GetCoefficient0(), GetCoefficient1(), GetCoefficient2());
    text += part;
}

std::string Self::Deserialize(std::string text) {
    // The TOF2 part consumes its own values and hands the remainder to the temperature reader, so
    // this order has to mirror Serialize.
    return ReadCompensationText(TOF2Part::Deserialize(std::move(text)));
}

template CVUKPtr<IType>
RegisteredTypeRecord<CalibrationConstantsFunctionalTOF2TemperatureCompensation>();

} // namespace Veln::QEL::Transformation
