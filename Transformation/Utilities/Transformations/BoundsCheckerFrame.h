// BoundsCheckerFrame<Class, CheckerInterface>: what the index and the raw bounds checkers share on
// top of the decorator frame. Both hold a closed interval [lowerBound, upperBound] and the
// decoratee, are built in the same four ways, compare alike and clamp with one rule; they differ
// only in the axis they clamp (indices computed by the stack, or raw values computed and handed
// in), which each checker class states by the operations it overrides.
//
// Clamp of a double v: lowerBound when lowerBound > v, then upperBound when v > upperBound; a NaN
// passes unchanged. The bounds are not ordered against each other: with lowerBound > upperBound
// every clamped value becomes upperBound.
//
// Equality: the other object is a checker of the same interface, its decoratee equals this one's
// and both bounds are equal exactly (==, so a NaN bound is never equal).
#pragma once

#include "Transformation/Utilities/Transformations/DecoratorFrame.h"

namespace Veln::QEL::Transformation {

template <class Class, class CheckerInterface>
class BoundsCheckerFrame : public DecoratorFrame<Class>, public virtual CheckerInterface {
public:
    // The checker interface.
    double GetLowerBound() override { return lowerBound_; }
    void SetLowerBound(const double& bound) override { lowerBound_ = bound; }
    double GetUpperBound() override { return upperBound_; }
    void SetUpperBound(const double& bound) override { upperBound_ = bound; }

    _Bool IsEqual(CVUKPtr<ICalibrationTransformator> other) override {
        CVUKDynPtr<CheckerInterface> checker(other);
        if (!checker)
            return _Bool(false);
        if (!this->Decoratee()->IsEqual(checker->GetDecoratee()))
            return _Bool(false);
        return _Bool(lowerBound_ == checker->GetLowerBound() &&
                     upperBound_ == checker->GetUpperBound());
    }

protected:
    BoundsCheckerFrame() = default;
    BoundsCheckerFrame(const CVUKPtr<ICalibrationTransformator>& decoratee, double lowerBound,
                       double upperBound)
        : DecoratorFrame<Class>(decoratee), lowerBound_(lowerBound), upperBound_(upperBound) {}
    BoundsCheckerFrame(const BoundsCheckerFrame& other)
        : IObject(other), ICalibrationTransformator(other),
          ICalibrationTransformatorDecorator(other), ICalibrationSerializationTransformators(other),
          CheckerInterface(other), DecoratorFrame<Class>(other), lowerBound_(other.lowerBound_),
          upperBound_(other.upperBound_) {}
    ~BoundsCheckerFrame() override = default;

    double Clamp(double value) const {
        if (lowerBound_ > value)
            value = lowerBound_;
        if (value > upperBound_)
            value = upperBound_;
        return value;
    }
    void ClampAll(ICalibrationTransformator::Doubles& values) const {
        for (double& value : values)
            value = Clamp(value);
    }

    double lowerBound_ = 0.0; // smallest value a clamp lets through
    double upperBound_ = 0.0; // largest value a clamp lets through
};

} // namespace Veln::QEL::Transformation
