// CalibrationConstantsPhysicalLinear; see the header.
#include "Transformation/CalibrationConstantsPhysicalLinearImpl.h"

#include "Transformation/Utilities/Constants/ToleranceEquality.h"
#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {

// Keeps a raw axis as an offset and a step, which also serve directly as the linear coefficients
// that IsEqual compares. SetRawRange moves the offset and leaves the step alone.
CalibrationConstantsPhysicalLinear::CalibrationConstantsPhysicalLinear() : Component(_Bool(true)) {}

CalibrationConstantsPhysicalLinear::CalibrationConstantsPhysicalLinear(
    const CalibrationConstantsPhysicalLinear& other)
    : Component(_Bool(true)), offset_(other.offset_), step_(other.step_) {}

CalibrationConstantsPhysicalLinear::CalibrationConstantsPhysicalLinear(double offset, double step)
    : Component(_Bool(false)), offset_(offset), step_(step) {}

_Bool CalibrationConstantsPhysicalLinear::IsEqual(CVUKPtr<ICalibrationConstantsPhysical> other) {
    CVUKDynPtr<ICalibrationConstantsPhysicalLinear> linear(other);
    if (!linear)
        return false;
    // Any constants with the linear interface can match, FTMS ones included. The FTMS comparison
    // asks for its own interface, so the reverse call can give false.
    return NearlyEqual(GetA0(), linear->GetA0()) && NearlyEqual(GetA1(), linear->GetA1());
}

void CalibrationConstantsPhysicalLinear::SetRawRange(double first, double) {
    // -3 becomes 0 and 5 stays 5.
    offset_ = first < 0.0 ? 0.0 : first;
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationConstantsPhysicalLinear>();

} // namespace Veln::QEL::Transformation
