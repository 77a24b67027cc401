// The index bounds checker (see the header).
#include "Transformation/CalibrationTransformatorIndexBoundsCheckerImpl.h"

#include "registry/RegisteredTypeRecord.h"

#include <climits>
#include <cmath>
#include <utility>

#include "Transformation/Utilities/Transformations/NearestIndex.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"

namespace Veln::QEL::Transformation {
namespace {

// One side of the integer clamp: the bound truncated toward zero, saturated to the int range.
// False for a NaN bound, which clamps nothing.
bool IntegerBound(double bound, int& out) {
    if (std::isnan(bound))
        return false;
    if (bound >= 2147483647.0)
        out = INT_MAX;
    else if (bound <= -2147483648.0)
        out = INT_MIN;
    else
        out = static_cast<int>(bound);
    return true;
}

} // namespace

CalibrationTransformatorIndexBoundsChecker::CalibrationTransformatorIndexBoundsChecker()
    : Component(_Bool(true)) {}

CalibrationTransformatorIndexBoundsChecker::CalibrationTransformatorIndexBoundsChecker(
    CVUKPtr<ICalibrationTransformator> decoratee)
    : Component(_Bool(false)), BoundsCheckerFrame(decoratee, 0.0, 0.0) {}

CalibrationTransformatorIndexBoundsChecker::CalibrationTransformatorIndexBoundsChecker(
    CVUKPtr<ICalibrationTransformator> decoratee, double lowerBound, double upperBound)
    : Component(_Bool(false)), BoundsCheckerFrame(decoratee, lowerBound, upperBound) {}

CalibrationTransformatorIndexBoundsChecker::CalibrationTransformatorIndexBoundsChecker(
    const CalibrationTransformatorIndexBoundsChecker& other)
    : IObject(other), ICalibrationTransformator(other), ICalibrationTransformatorDecorator(other),
      ICalibrationSerializationTransformators(other),
      ICalibrationTransformatorIndexBoundsChecker(other), Component(other),
      BoundsCheckerFrame(other) {}

int CalibrationTransformatorIndexBoundsChecker::ClampNearest(int index) const {
    int bound = 0;
    if (IntegerBound(lowerBound_, bound) && index < bound)
        index = bound;
    if (IntegerBound(upperBound_, bound) && index > bound)
        index = bound;
    return index;
}

void CalibrationTransformatorIndexBoundsChecker::ClampAllNearest(Ints& indices) const {
    for (int& index : indices)
        index = ClampNearest(index);
}

void CalibrationTransformatorIndexBoundsChecker::SetAdditionalParameter(
    const CVUKPtr<IAdditionalParameter>& parameter) {
    // Raw limits belong to the physical constants; anything else reaches the decoratee as an empty
    // pointer, which transformators ignore.
    Decoratee()->SetPhysicalConstants(CVUKDynPtr<ICalibrationConstantsPhysical>(parameter));
}

void CalibrationTransformatorIndexBoundsChecker::MassToNearestIndex(const Doubles& masses,
                                                                    Ints& indices) {
    Decoratee()->MassToNearestIndex(masses, indices);
    ClampAllNearest(indices);
}

int CalibrationTransformatorIndexBoundsChecker::MassToNearestIndex(double mass) {
    // The real index is clamped before it is rounded. NaN passes the real clamp; its rounded value
    // then takes the integer clamp, as in the vector form.
    const double clamped = Clamp(Decoratee()->MassToIndex(mass));
    const int nearest = NearestIndex(clamped);
    return std::isnan(clamped) ? ClampNearest(nearest) : nearest;
}

void CalibrationTransformatorIndexBoundsChecker::MassToIndex(Doubles& values) {
    Decoratee()->MassToIndex(values);
    ClampAll(values);
}

void CalibrationTransformatorIndexBoundsChecker::MassToIndex(const Doubles& masses,
                                                             Doubles& indices) {
    Decoratee()->MassToIndex(masses, indices);
    ClampAll(indices);
}

double CalibrationTransformatorIndexBoundsChecker::MassToIndex(double mass) {
    return Clamp(Decoratee()->MassToIndex(mass));
}

void CalibrationTransformatorIndexBoundsChecker::RawToNearestIndex(const Doubles& raws,
                                                                   Ints& indices) {
    Decoratee()->RawToNearestIndex(raws, indices);
    ClampAllNearest(indices);
}

int CalibrationTransformatorIndexBoundsChecker::RawToNearestIndex(double raw) {
    // The rounded index is clamped.
    return ClampNearest(Decoratee()->RawToNearestIndex(raw));
}

void CalibrationTransformatorIndexBoundsChecker::RawToIndex(Doubles& values) {
    Decoratee()->RawToIndex(values);
    ClampAll(values);
}

void CalibrationTransformatorIndexBoundsChecker::RawToIndex(const Doubles& raws, Doubles& indices) {
    Decoratee()->RawToIndex(raws, indices);
    ClampAll(indices);
}

double CalibrationTransformatorIndexBoundsChecker::RawToIndex(double raw) {
    return Clamp(Decoratee()->RawToIndex(raw));
}

double CalibrationTransformatorIndexBoundsChecker::IndexToRaw(int index) {
    return Decoratee()->IndexToRaw(static_cast<double>(index));
}

double CalibrationTransformatorIndexBoundsChecker::GetIndexWidth(double mass, double massWidth) {
    double lo = mass - massWidth * 0.5;
    double hi = mass + massWidth * 0.5;
    int lowerIndex = 0;
    int upperIndex = 0;
    IntegerBound(lowerBound_, lowerIndex);
    IntegerBound(upperBound_, upperIndex);
    double mMin = IndexToMass(lowerIndex);
    double mMax = IndexToMass(upperIndex);
    if (mMin > mMax)
        std::swap(mMin, mMax);
    double result = 0.0;
    if (lo >= mMin && hi <= mMax) {
        result = std::fabs(MassToIndex(hi) - MassToIndex(lo));
    } else if (mMin + massWidth > mMax) {
        // The window is wider than the admitted mass range.
        result = (upperBound_ - lowerBound_ - 1.0) * massWidth / std::fabs(mMax - mMin);
    } else if (mMin > lo) {
        result = std::fabs(MassToIndex(mMin + massWidth) - MassToIndex(mMin));
    } else {
        result = std::fabs(MassToIndex(mMax) - MassToIndex(mMax - massWidth));
    }
    // A zero width, and one that cannot be computed (both bounds at one mass), is returned as 1.
    if (result == 0.0 || !std::isfinite(result))
        return 1.0;
    return result;
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorIndexBoundsChecker>();

} // namespace Veln::QEL::Transformation
