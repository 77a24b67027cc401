// CalibrationConstantsPhysicalFTMS; see the header.
#include "Transformation/CalibrationConstantsPhysicalFTMSImpl.h"

#include "Transformation/Utilities/Constants/ConstantsText.h"
#include "Transformation/Utilities/Constants/ToleranceEquality.h"
#include "registry/FrameworkErrors.h"
#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {
namespace {
// Describes the raw axis of an FTMS spectrum as a straight line over the sample index, with
// intercept GetA0 and slope GetA1 worked out from the stored fields on each call. AxisOfMode first
// sorts the ICR mode into one of three layouts, and Intervals and EffectiveRawOffset supply the
// rest. The mode, flag, span and point count must therefore be set before the axis is read or
// shifted. Comparison and text work on the stored fields and accept modes the axis methods refuse.
constexpr const char* kSource = "CalibrationConstantsPhysicalFTMSImpl";
constexpr const char* kUnknownModeMessage = "invalid calibration constants: icr mode unknown";
constexpr int kGetA0Line = 82;
constexpr int kGetA1Line = 108;
constexpr int kAssimilateLine = 139;
} // namespace

CalibrationConstantsPhysicalFTMS::CalibrationConstantsPhysicalFTMS() : Component(_Bool(true)) {}

CalibrationConstantsPhysicalFTMS::CalibrationConstantsPhysicalFTMS(
    const CalibrationConstantsPhysicalFTMS& other)
    : Component(_Bool(true)), icrMode_(other.icrMode_), ignoreRawOffset_(other.ignoreRawOffset_),
      rawOffset_(other.rawOffset_), rawSpan_(other.rawSpan_), pointCount_(other.pointCount_) {}

CalibrationConstantsPhysicalFTMS::CalibrationConstantsPhysicalFTMS(double rawOffset, double rawSpan,
                                                                   int pointCount)
    : Component(_Bool(false)), rawOffset_(rawOffset), rawSpan_(rawSpan), pointCount_(pointCount) {}

CalibrationConstantsPhysicalFTMS::Axis
CalibrationConstantsPhysicalFTMS::AxisOfMode(int line, const char* operation) const {
    // The setter takes any integer, so an unknown mode such as 7 shows up only here, when the axis
    // is needed. Callers ask for the layout before changing a field, so a refused call leaves the
    // object as it was.
    switch (icrMode_) {
    case 0:
    case 1:
    case 3:
        return Axis::EndAtLastSample;
    case 4:
    case 5:
    case 6:
        return Axis::EndPastLastSample;
    case 2:
        return Axis::IndexIsRaw;
    default:
        RaiseVukError(kSource, line,
                      std::string("Veln::QEL::Transformation::CalibrationConstantsPhysicalFTMS::") +
                          operation,
                      kUnknownModeMessage);
    }
}

double CalibrationConstantsPhysicalFTMS::Intervals(Axis axis) const {
    // No division is guarded: one sample (or none, past the end) gives IEEE infinities or NaN.
    const double n = static_cast<double>(pointCount_);
    // With 5 samples and a span of 100, modes 0, 1 and 3 give 4 intervals of 25, and modes 4, 5
    // and 6 give 5 intervals of 20.
    return axis == Axis::EndAtLastSample ? n - 1.0 : n;
}

double CalibrationConstantsPhysicalFTMS::GetA0() {
    if (AxisOfMode(kGetA0Line, "GetA0") == Axis::IndexIsRaw)
        return 0.0;
    // Index 0 is the high end of the axis: span 100 above offset 10 gives 110.
    return rawSpan_ + EffectiveRawOffset();
}

double CalibrationConstantsPhysicalFTMS::GetA1() {
    const Axis axis = AxisOfMode(kGetA1Line, "GetA1");
    if (axis == Axis::IndexIsRaw)
        return 1.0;
    // Negative because raw falls as the index rises. With span 100, offset 10 and 5 samples in
    // mode 0 the slope is -25, so index 4 gives 110 - 100 = 10, the offset itself.
    return -rawSpan_ / Intervals(axis);
}

void CalibrationConstantsPhysicalFTMS::AssimilateIndexOffset(double indexOffset) {
    const Axis axis = AxisOfMode(kAssimilateLine, "AssimilateIndexOffset");
    const double effectiveOffset = EffectiveRawOffset();
    if (axis == Axis::IndexIsRaw) {
        rawOffset_ = effectiveOffset;
        return;
    }
    // Adds slope times indexOffset to the offset. Continuing with offset 10, span 100 and slope
    // -25, a shift of 1 stores -15, and GetA0 becomes 85, the former raw value at index 1.
    rawOffset_ = effectiveOffset - rawSpan_ * indexOffset / Intervals(axis);
    // The stored offset now already reflects the flag. Left at 1, the flag would make the axis
    // ignore the shift just stored.
    ignoreRawOffset_ = 0;
}

_Bool CalibrationConstantsPhysicalFTMS::IsEqual(CVUKPtr<ICalibrationConstantsPhysical> other) {
    CVUKDynPtr<ICalibrationConstantsPhysicalFTMS> ftms(other);
    if (!ftms)
        return false;
    // Stored fields are compared, not the axis they produce: two objects with the flag at 1 but
    // different raw offsets are unequal although both offsets count as 0.0.
    return NearlyEqual(GetRawOffset(), ftms->GetRawOffset()) &&
           NearlyEqual(GetRawSpan(), ftms->GetRawSpan()) &&
           GetPointCount() == ftms->GetPointCount() && GetIcrMode() == ftms->GetIcrMode() &&
           GetIgnoreRawOffset() == ftms->GetIgnoreRawOffset();
}

void CalibrationConstantsPhysicalFTMS::SetRawRange(double first, double second) {
    rawOffset_ = second < first ? second : first;
}

void CalibrationConstantsPhysicalFTMS::Serialize(std::string& text) {
    // This order is the text format; Deserialize reads the three integers and two reals in the
    // same sequence.
    WriteConstant(text, pointCount_);
    WriteConstant(text, icrMode_);
    WriteConstant(text, ignoreRawOffset_);
    WriteConstant(text, rawOffset_);
    WriteConstant(text, rawSpan_);
}

std::string CalibrationConstantsPhysicalFTMS::Deserialize(std::string text) {
    // Values are stored in text order up to the first that cannot be read; the rest keep theirs.
    CalibrationTextInput in(text);
    int number = 0;
    double value = 0.0;
    if (ReadTextInt(in, number))
        SetPointCount(number);
    if (ReadTextInt(in, number))
        SetIcrMode(number);
    if (ReadTextInt(in, number))
        SetIgnoreRawOffset(number);
    if (ReadTextReal(in, value))
        SetRawOffset(value);
    if (ReadTextReal(in, value))
        SetRawSpan(value);
    return RestOfLine(in);
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationConstantsPhysicalFTMS>();

} // namespace Veln::QEL::Transformation
