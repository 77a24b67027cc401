// CalibrationConstantsPhysicalTessara; see the header.
#include "Transformation/CalibrationConstantsPhysicalTessaraImpl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cmath>

#include "Transformation/Utilities/Constants/OffsetStepText.h"
#include "Transformation/Utilities/Constants/ToleranceEquality.h"

namespace Veln::QEL::Transformation {

// Keeps a linear raw axis as an index offset and a scale, and moves, compares and writes that
// pair. SetRawRange shifts only the offset, by whole index steps, so the grid points stay where
// they were. Serialize and Deserialize pass the same stored pair through shared text helpers, not
// the derived GetA0 and GetA1.
CalibrationConstantsPhysicalTessara::CalibrationConstantsPhysicalTessara()
    : Component(_Bool(true)) {}

CalibrationConstantsPhysicalTessara::CalibrationConstantsPhysicalTessara(
    const CalibrationConstantsPhysicalTessara& other)
    : Component(_Bool(true)), offset_(other.offset_), scale_(other.scale_) {}

CalibrationConstantsPhysicalTessara::CalibrationConstantsPhysicalTessara(double offset,
                                                                         double scale)
    : Component(_Bool(true)), offset_(offset), scale_(scale) {}

_Bool CalibrationConstantsPhysicalTessara::IsEqual(CVUKPtr<ICalibrationConstantsPhysical> other) {
    CVUKDynPtr<ICalibrationConstantsPhysicalTessara> tessara(other);
    if (!tessara)
        return false;
    return NearlyEqual(GetScale(), tessara->GetScale()) &&
           NearlyEqual(GetOffset(), tessara->GetOffset());
}

// With offset 10 and scale 4, first = 3.1 gives 2.4 steps, so the offset becomes 12 and index 0
// lies at raw 3.0.
void CalibrationConstantsPhysicalTessara::SetRawRange(double first, double) {
    const double a = GetOffset();
    const double b = GetScale();
    // Whole index steps from the old origin, truncated toward zero; a count that is not a number
    // leaves the origin where it is.
    const double steps = b * first - a;
    if (!std::isfinite(steps))
        return;
    double origin = a + std::trunc(steps);
    if (first > (origin + 1) / b)
        origin = origin + 1;
    // Truncation moves a negative count up: offset 10, scale 4 and first = 2.4 give -0.4 steps and
    // origin 10, which is raw 2.5, so one step back to 9 (raw 2.25) is needed.
    if (origin / b > first)
        origin = origin - 1;
    SetOffset(origin);
}

void CalibrationConstantsPhysicalTessara::Serialize(std::string& text) {
    WriteOffsetAndStep(text, GetOffset(), GetScale());
}

std::string CalibrationConstantsPhysicalTessara::Deserialize(std::string text) {
    OffsetAndStepText read = ReadOffsetAndStep(text);
    // Each value is set only if it was read; otherwise the old one stays.
    if (read.offset)
        SetOffset(*read.offset);
    if (read.step)
        SetScale(*read.step);
    return read.rest;
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationConstantsPhysicalTessara>();

} // namespace Veln::QEL::Transformation
