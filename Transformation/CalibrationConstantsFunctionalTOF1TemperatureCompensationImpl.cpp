// CalibrationConstantsFunctionalTOF1TemperatureCompensation; see the header.
#include "Transformation/CalibrationConstantsFunctionalTOF1TemperatureCompensationImpl.h"

#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "registry/FrameworkErrors.h"
#include "registry/RegisteredTypeRecord.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {
namespace {

// Keeps a TOF1 law beside temperature data and rescales that law from a reference calibration. The
// law is reached through Inner, while the temperatures, correction factors and compensation mode
// sit in the base class. Temperatures must be stored before AdaptToReference is called, since it
// checks its vectors against them. Equality and text cover both halves, with the inner constants
// first in the text.
constexpr const char* kSource =
    R"(.\CalibrationConstantsFunctionalTOF1TemperatureCompensationImpl)";
constexpr const char* kClassName = "CalibrationConstantsFunctionalTOF1TemperatureCompensation";
#define QEL_TOF1TC_FUNCTION(name)                                                                  \
    "Veln::QEL::Transformation::CalibrationConstantsFunctionalTOF1TemperatureCompensation::" name
constexpr const char* kConstructorFunction =
    QEL_TOF1TC_FUNCTION("CalibrationConstantsFunctionalTOF1TemperatureCompensation");
constexpr const char* kAdaptFunction = QEL_TOF1TC_FUNCTION("AdaptToReference");
constexpr const char* kInnerFunction = QEL_TOF1TC_FUNCTION("tof1Consts");
#undef QEL_TOF1TC_FUNCTION

constexpr int kNoTOF1SourceLine = 67;
constexpr int kNoTOF1ReferenceLine = 230;
constexpr int kNoTemperaturesLine = 241;
// t or k of the wrong size: refused like the TOF2 class refuses it, before anything changes.
constexpr int kVectorSizeLine = 243;
// The inner constants could not be created, or lack their text form.
constexpr int kNoInnerLine = 300;

using Self = CalibrationConstantsFunctionalTOF1TemperatureCompensation;

} // namespace

Self::CalibrationConstantsFunctionalTOF1TemperatureCompensation()
    : Component(_Bool(true)), tof1Consts_(CreateCalibrationConstantsFunctionalTOF1()) {}

Self::CalibrationConstantsFunctionalTOF1TemperatureCompensation(const Self& other)
    : Component(other), TemperatureCompensationState(other),
      tof1Consts_(other.tof1Consts_.Clone()) {}

// Stores what AdaptToReference needs to run; until then the law is that of default TOF1 constants.
Self::CalibrationConstantsFunctionalTOF1TemperatureCompensation(
    const std::vector<double>& temperatures)
    : Component(_Bool(true)), TemperatureCompensationState(temperatures, {}, kNotAdapted),
      tof1Consts_(CreateCalibrationConstantsFunctionalTOF1()) {}

Self::CalibrationConstantsFunctionalTOF1TemperatureCompensation(
    double d0, double d1, double d2, const std::vector<double>& temperatures, int compensationMode)
    : Component(_Bool(true)), TemperatureCompensationState(temperatures, {}, compensationMode),
      tof1Consts_(CreateCalibrationConstantsFunctionalTOF1(d0, d1, d2)) {}

Self::CalibrationConstantsFunctionalTOF1TemperatureCompensation(
    double d0, double d1, double d2, const std::vector<double>& temperatures,
    const std::vector<double>& correctionFactors, int compensationMode)
    : Component(_Bool(true)),
      TemperatureCompensationState(temperatures, correctionFactors, compensationMode),
      tof1Consts_(CreateCalibrationConstantsFunctionalTOF1(d0, d1, d2)) {}

Self::CalibrationConstantsFunctionalTOF1TemperatureCompensation(
    CVUKPtr<ICalibrationConstantsFunctionalTemperatureCompensation> source)
    : Component(_Bool(true)) {
    const CVUKDynPtr<ICalibrationConstantsFunctionalTOF1> law(source);
    if (!law)
        RaiseVukError(kSource, kNoTOF1SourceLine, kConstructorFunction, "tof1Consts");
    // New plain TOF1 constants, not a copy of the source itself: a nested temperature-compensated
    // object would write a text that no reader takes back.
    tof1Consts_ = CreateCalibrationConstantsFunctionalTOF1(law->GetD0(), law->GetD1(), law->GetD2(),
                                                           law->GetCalibMode());
    // An empty source has already raised at the law check, so the dereference needs no test of its
    // own.
    StoreTemperatureData(*source);
}

// The constructors store the created object without testing it, so a failed creation shows up
// here, at the first use of the law, and not during construction. New code should go through this
// method rather than the member.
const CVUKPtr<ICalibrationConstantsFunctionalTOF1>& Self::Inner() const {
    if (!tof1Consts_)
        RaiseVukError(kSource, kNoInnerLine, kInnerFunction, "tof1Consts");
    return tof1Consts_;
}

_Bool Self::IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) {
    const CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation> compensated(other);
    if (!compensated)
        return false;
    // The inner constants receive the other object itself, not its inner part. This works because
    // their comparison asks only for the TOF1 interface, which also brings the calibration mode
    // into the result.
    return SameTemperatureData(*compensated) && Inner()->IsEqual(other);
}

void Self::AdaptToReference(CVUKPtr<ICalibrationConstantsFunctional> reference,
                            std::vector<double> temperatures, std::vector<double> coefficients) {
    const CVUKDynPtr<ICalibrationConstantsFunctionalTOF1> law(reference);
    if (!law)
        RaiseVukError(kSource, kNoTOF1ReferenceLine, kAdaptFunction, kClassName);
    const std::size_t storedCount = GetTemperatures().size();
    // Tested before the sizes: with nothing stored, two empty vectors would also have one element
    // per temperature.
    if (storedCount == 0)
        RaiseVukErrorSevenFacts(kSource, kNoTemperaturesLine, kAdaptFunction, kClassName,
                                kClassName, "empty temperatures vector");
    if (!AdaptationVectorsFit(temperatures, coefficients))
        RaiseVukError(kSource, kVectorSizeLine, kAdaptFunction,
                      "Parameter vectors have inappropriate size");

    const double f = AdaptationFactor(temperatures, coefficients);
    // All three are read before the first write, so a failing conversion in the reference changes
    // nothing here, and the reference may even be this object.
    const double c0 = law->GetCoefficient0();
    const double c1 = law->GetCoefficient1();
    const double c2 = law->GetCoefficient2();
    // c1 goes first: it is the one value that passes the TOF utilities, so a failure there leaves
    // the object as it was.
    const CVUKPtr<ICalibrationConstantsFunctionalTOF1>& inner = Inner();
    // Only the mass-dependent terms are divided. With f = 2 and a reference of c0 = 10, c1 = 4, c2
    // = 6, the inner law becomes 10, 2, 3.
    inner->SetCoefficient1(c1 / f);
    inner->SetCoefficient0(c0);
    inner->SetCoefficient2(c2 / f);
    // Set last, so the object is marked as adapted only once all three coefficients are in place.
    SetCompensationMode(AdaptedMode(storedCount));
}

void Self::Serialize(std::string& text) {
    const CVUKDynPtr<ICalibrationSerializationConstants> innerText(Inner());
    if (!innerText)
        RaiseVukError(kSource, kNoInnerLine, kInnerFunction, "tof1Consts");
    // The text is built apart and appended at the end, so an exception on the way leaves the
    // caller's string as it was. The square-root term goes in twice, as D1 from the inner
    // constants and as c1 in the temperature part.
    std::string part = NewTextPart();
    innerText->Serialize(part);
    AppendCompensationText(part, GetCoefficient0(), GetCoefficient1(), GetCoefficient2());
    text += part;
}

std::string Self::Deserialize(std::string text) {
    const CVUKDynPtr<ICalibrationDeserializationConstants> innerText(Inner());
    if (!innerText)
        RaiseVukError(kSource, kNoInnerLine, kInnerFunction, "tof1Consts");
    // The inner constants take their four values first and hand back the remainder, which must
    // start with the temperature part. They are changed before that part is read, so a failure
    // there does not restore them.
    return ReadCompensationText(innerText->Deserialize(std::move(text)));
}

template CVUKPtr<IType>
RegisteredTypeRecord<CalibrationConstantsFunctionalTOF1TemperatureCompensation>();

} // namespace Veln::QEL::Transformation
