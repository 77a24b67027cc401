// The raw bounds checker (see the header).
#include "Transformation/CalibrationTransformatorRawBoundsCheckerImpl.h"

#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "registry/FrameworkErrors.h"
#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {

// Each call goes through Decoratee(), and the side on which the clamp sits depends on the
// direction: conversions that produce raw values clamp what comes back, conversions that consume
// them clamp what goes in. The bounds, Clamp and ClampAll come from BoundsCheckerFrame, so this
// class holds no state of its own. An override added here must pick the side by where the raw
// value is, since the same vector can hold masses or indices before the call and raws after it.
CalibrationTransformatorRawBoundsChecker::CalibrationTransformatorRawBoundsChecker()
    : Component(_Bool(true)) {}

CalibrationTransformatorRawBoundsChecker::CalibrationTransformatorRawBoundsChecker(
    CVUKPtr<ICalibrationTransformator> decoratee)
    : Component(_Bool(false)), BoundsCheckerFrame(decoratee, 0.0, 0.0) {}

CalibrationTransformatorRawBoundsChecker::CalibrationTransformatorRawBoundsChecker(
    CVUKPtr<ICalibrationTransformator> decoratee, double lowerBound, double upperBound)
    : Component(_Bool(false)), BoundsCheckerFrame(decoratee, lowerBound, upperBound) {}

// The interfaces named here are virtual bases, which the most derived class has to initialise
// itself. One left out of the list would be default-constructed instead of copied.
CalibrationTransformatorRawBoundsChecker::CalibrationTransformatorRawBoundsChecker(
    const CalibrationTransformatorRawBoundsChecker& other)
    : IObject(other), ICalibrationTransformator(other), ICalibrationTransformatorDecorator(other),
      ICalibrationSerializationTransformators(other),
      ICalibrationTransformatorRawBoundsChecker(other), Component(other),
      BoundsCheckerFrame(other) {}

void CalibrationTransformatorRawBoundsChecker::SetAdditionalParameter(
    const CVUKPtr<IAdditionalParameter>& parameter) {
    // Raw limits belong to the physical constants; unlike the index bounds checker, this one does
    // not pass anything else on as an empty pointer.
    CVUKDynPtr<ICalibrationConstantsPhysical> physical(parameter);
    // The refusal comes before the decoratee is touched, so it keeps its constants. The bounds are
    // not changed on either path.
    if (!physical)
        RaiseVukError("CalibrationTransformatorRawBoundsCheckerImpl", 162,
                      "Veln::QEL::Transformation::CalibrationTransformatorRawBoundsChecker::"
                      "SetAdditionalParameter",
                      "additional parameter isn't a physical constant");
    Decoratee()->SetPhysicalConstants(physical);
}

ICalibrationTransformator::Doubles
CalibrationTransformatorRawBoundsChecker::Clamped(const Doubles& raws) const {
    // ClampAll works in place and the input is const, hence the copy. The decoratee then reads
    // from this temporary, so its input and output stay separate vectors even if a caller passes
    // the same one twice.
    Doubles copy = raws;
    ClampAll(copy);
    return copy;
}

void CalibrationTransformatorRawBoundsChecker::MassToRaw(Doubles& values) {
    Decoratee()->MassToRaw(values);
    // Only now does the vector hold raws; clamping before the call would cut masses to raw limits.
    // With bounds 100 and 200, a computed raw of 250 comes back as 200.
    ClampAll(values);
}

void CalibrationTransformatorRawBoundsChecker::MassToRaw(const Doubles& masses, Doubles& raws) {
    Decoratee()->MassToRaw(masses, raws);
    ClampAll(raws);
}

double CalibrationTransformatorRawBoundsChecker::MassToRaw(double mass) {
    return Clamp(Decoratee()->MassToRaw(mass));
}

void CalibrationTransformatorRawBoundsChecker::IndexToRaw(const Ints& indices, Doubles& raws) {
    Decoratee()->IndexToRaw(indices, raws);
    ClampAll(raws);
}

double CalibrationTransformatorRawBoundsChecker::IndexToRaw(int index) {
    return Clamp(Decoratee()->IndexToRaw(index));
}

void CalibrationTransformatorRawBoundsChecker::IndexToRaw(Doubles& values) {
    Decoratee()->IndexToRaw(values);
    ClampAll(values);
}

void CalibrationTransformatorRawBoundsChecker::IndexToRaw(const Doubles& indices, Doubles& raws) {
    Decoratee()->IndexToRaw(indices, raws);
    ClampAll(raws);
}

double CalibrationTransformatorRawBoundsChecker::IndexToRaw(double index) {
    return Clamp(Decoratee()->IndexToRaw(index));
}

// The in-place forms look for the decoratee first, so that a checker without one leaves the
// caller's values as they were.
void CalibrationTransformatorRawBoundsChecker::RawToMass(Doubles& values) {
    const auto& decoratee = Decoratee();
    ClampAll(values);
    decoratee->RawToMass(values);
}

void CalibrationTransformatorRawBoundsChecker::RawToMass(const Doubles& raws, Doubles& masses) {
    // With bounds 100 and 200, a raw of 50 yields the mass that belongs to 100.
    Decoratee()->RawToMass(Clamped(raws), masses);
}

double CalibrationTransformatorRawBoundsChecker::RawToMass(double raw) {
    return Decoratee()->RawToMass(Clamp(raw));
}

void CalibrationTransformatorRawBoundsChecker::RawToNearestIndex(const Doubles& raws,
                                                                 Ints& indices) {
    Decoratee()->RawToNearestIndex(Clamped(raws), indices);
}

int CalibrationTransformatorRawBoundsChecker::RawToNearestIndex(double raw) {
    // Only the raw value is limited; the index is returned just as the decoratee gives it.
    return Decoratee()->RawToNearestIndex(Clamp(raw));
}

void CalibrationTransformatorRawBoundsChecker::RawToIndex(Doubles& values) {
    const auto& decoratee = Decoratee();
    // This has to precede the conversion, after which the same vector holds indices.
    ClampAll(values);
    decoratee->RawToIndex(values);
}

void CalibrationTransformatorRawBoundsChecker::RawToIndex(const Doubles& raws, Doubles& indices) {
    Decoratee()->RawToIndex(Clamped(raws), indices);
}

double CalibrationTransformatorRawBoundsChecker::RawToIndex(double raw) {
    return Decoratee()->RawToIndex(Clamp(raw));
}

// The explicit instantiation emits the record function for this class here, although nothing in
// these methods calls it.
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorRawBoundsChecker>();

} // namespace Veln::QEL::Transformation
