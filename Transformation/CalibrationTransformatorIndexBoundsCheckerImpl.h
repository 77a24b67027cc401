// CalibrationTransformatorIndexBoundsChecker: the decorator that keeps every index it computes
// inside [lowerBound, upperBound] (indices, zero-based sample numbers).
//
// Conversions that produce an index (from mass or from raw) clamp the decoratee's result; those
// that take an index pass it unclamped. A real index v is clamped as: lowerBound when lowerBound >
// v, then upperBound when v > upperBound (a NaN passes). A nearest (int) index is clamped to the
// bounds truncated toward zero; a NaN bound clamps nothing on its side and a bound beyond the int
// range is taken as the int range's end. The bounds are not ordered: with lowerBound > upperBound
// every clamped index is upperBound.
//
// The text writer records the bounds in the calibration header when the checker is the outermost
// layer; the blob format has no place for them.
#pragma once

#include "Transformation/Utilities/Transformations/BoundsCheckerFrame.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorIndexBoundsChecker
    : public Component<CalibrationTransformatorIndexBoundsChecker>,
      public BoundsCheckerFrame<CalibrationTransformatorIndexBoundsChecker,
                                ICalibrationTransformatorIndexBoundsChecker> {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationTransformatorIndexBoundsChecker",
                                             GuidFromText("2c933020-4570-4274-8f09-6539c9fdd31f")};
    using CreationForms =
        ConstructorForms<ConstructorForm<CVUKPtr<ICalibrationTransformator>>,
                         ConstructorForm<CVUKPtr<ICalibrationTransformator>, double, double>>;

    CalibrationTransformatorIndexBoundsChecker();
    explicit CalibrationTransformatorIndexBoundsChecker(
        CVUKPtr<ICalibrationTransformator> decoratee);
    CalibrationTransformatorIndexBoundsChecker(CVUKPtr<ICalibrationTransformator> decoratee,
                                               double lowerBound, double upperBound);
    CalibrationTransformatorIndexBoundsChecker(
        const CalibrationTransformatorIndexBoundsChecker& other);

    // Changed operations of ICalibrationTransformator.
    void SetAdditionalParameter(const CVUKPtr<IAdditionalParameter>& parameter) override;
    void MassToNearestIndex(const Doubles& masses, Ints& indices) override;
    int MassToNearestIndex(double mass) override;
    void MassToIndex(Doubles& values) override;
    void MassToIndex(const Doubles& masses, Doubles& indices) override;
    double MassToIndex(double mass) override;
    void RawToNearestIndex(const Doubles& raws, Ints& indices) override;
    int RawToNearestIndex(double raw) override;
    void RawToIndex(Doubles& values) override;
    void RawToIndex(const Doubles& raws, Doubles& indices) override;
    double RawToIndex(double raw) override;
    using DecoratorFrame::IndexToRaw;
    double IndexToRaw(int index) override;
    double GetIndexWidth(double mass, double massWidth) override;

private:
    int ClampNearest(int index) const;
    void ClampAllNearest(Ints& indices) const;
};

} // namespace Veln::QEL::Transformation
