// CalibrationConstantsPhysicalTOF; see the header.
#include "Transformation/CalibrationConstantsPhysicalTOFImpl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cmath>

#include "Transformation/Utilities/Constants/OffsetStepText.h"
#include "Transformation/Utilities/Constants/ToleranceEquality.h"

namespace Veln::QEL::Transformation {

// Keeps a TOF raw axis as an offset and a step, and can move its start without leaving the
// existing grid of steps. SetRawRange and AssimilateIndexOffset both change only the offset, using
// the current step, so the step should be set first.
CalibrationConstantsPhysicalTOF::CalibrationConstantsPhysicalTOF() : Component(_Bool(true)) {}

CalibrationConstantsPhysicalTOF::CalibrationConstantsPhysicalTOF(
    const CalibrationConstantsPhysicalTOF& other)
    : Component(_Bool(true)), offset_(other.offset_), step_(other.step_) {}

CalibrationConstantsPhysicalTOF::CalibrationConstantsPhysicalTOF(double offset, double step)
    : Component(_Bool(false)), offset_(offset), step_(step) {}

_Bool CalibrationConstantsPhysicalTOF::IsEqual(CVUKPtr<ICalibrationConstantsPhysical> other) {
    CVUKDynPtr<ICalibrationConstantsPhysicalTOF> tof(other);
    if (!tof)
        return false;
    return NearlyEqual(GetOffset(), tof->GetOffset()) && NearlyEqual(GetStep(), tof->GetStep());
}

void CalibrationConstantsPhysicalTOF::SetRawRange(double first, double) {
    constexpr double kTolerance = 1e-8;
    const double a = GetOffset();
    const double b = GetStep();
    // Whole steps from the old origin, truncated toward zero. A step count that is not a number
    // (zero step, NaN) leaves the origin where it is.
    const double steps = (first - a) / b;
    if (!std::isfinite(steps))
        return;
    double origin = a + std::trunc(steps) * b;
    if (first - kTolerance > origin + b)
        origin = origin + b;
    // Truncation lands above first when first lies below the old offset, and this steps back.
    // Offset 10, step 4 and first 3 give -1.75 steps, truncated to -1, so origin 6 and then 2. An
    // excess within the tolerance is left as rounding noise.
    if (origin > first + kTolerance)
        origin = origin - b;
    SetOffset(origin);
}

void CalibrationConstantsPhysicalTOF::AssimilateIndexOffset(double indexOffset) {
    // Offset 10, step 4 and index offset 3 give 22, the former raw value at index 3.
    offset_ = indexOffset * step_ + offset_;
}

void CalibrationConstantsPhysicalTOF::Serialize(std::string& text) {
    WriteOffsetAndStep(text, GetOffset(), GetStep());
}

std::string CalibrationConstantsPhysicalTOF::Deserialize(std::string text) {
    OffsetAndStepText read = ReadOffsetAndStep(text);
    // A value absent from the text leaves the current one in place.
    if (read.offset)
        SetOffset(*read.offset);
    if (read.step)
        SetStep(*read.step);
    return read.rest;
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationConstantsPhysicalTOF>();

} // namespace Veln::QEL::Transformation
