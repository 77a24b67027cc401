// CalibrationTransformatorRawBoundsChecker: the decorator that keeps every raw value (the
// instrument's axis: flight time or frequency) inside [lowerBound, upperBound].
//
// Raw values the stack computes (MassToRaw, IndexToRaw) come back clamped; raw values handed in
// (RawToMass, RawToIndex, RawToNearestIndex) are clamped before the decoratee converts them, the
// vector forms on a copy so that the caller's input stays as it was. Conversions between mass and
// index pass through untouched: the raw values inside them are not looked at. The clamp and the
// comparison are those of the index bounds checker (BoundsCheckerFrame).
//
// Neither the text nor the blob format stores the checker: a calibration written through it is
// that of its decoratee, and the header carries no bounds.
#pragma once

#include "Transformation/Utilities/Transformations/BoundsCheckerFrame.h"
#include "interfaces/QEL/ICalibrationTransformatorRawBoundsChecker.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorRawBoundsChecker
    : public Component<CalibrationTransformatorRawBoundsChecker>,
      public BoundsCheckerFrame<CalibrationTransformatorRawBoundsChecker,
                                ICalibrationTransformatorRawBoundsChecker> {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationTransformatorRawBoundsChecker",
                                             GuidFromText("7f6ca5e5-0016-477c-98b9-33ae70219ef9")};
    using CreationForms =
        ConstructorForms<ConstructorForm<CVUKPtr<ICalibrationTransformator>>,
                         ConstructorForm<CVUKPtr<ICalibrationTransformator>, double, double>>;

    CalibrationTransformatorRawBoundsChecker();
    explicit CalibrationTransformatorRawBoundsChecker(CVUKPtr<ICalibrationTransformator> decoratee);
    CalibrationTransformatorRawBoundsChecker(CVUKPtr<ICalibrationTransformator> decoratee,
                                             double lowerBound, double upperBound);
    CalibrationTransformatorRawBoundsChecker(const CalibrationTransformatorRawBoundsChecker& other);

    // Changed operations of ICalibrationTransformator.
    /// Physical constants go to the decoratee; anything else is refused with a framework error.
    void SetAdditionalParameter(const CVUKPtr<IAdditionalParameter>& parameter) override;

    // Raw results, clamped.
    void MassToRaw(Doubles& values) override;
    void MassToRaw(const Doubles& masses, Doubles& raws) override;
    double MassToRaw(double mass) override;
    void IndexToRaw(const Ints& indices, Doubles& raws) override;
    double IndexToRaw(int index) override;
    void IndexToRaw(Doubles& values) override;
    void IndexToRaw(const Doubles& indices, Doubles& raws) override;
    double IndexToRaw(double index) override;

    // Raw inputs, clamped before the decoratee converts them.
    void RawToMass(Doubles& values) override;
    void RawToMass(const Doubles& raws, Doubles& masses) override;
    double RawToMass(double raw) override;
    void RawToNearestIndex(const Doubles& raws, Ints& indices) override;
    int RawToNearestIndex(double raw) override;
    void RawToIndex(Doubles& values) override;
    void RawToIndex(const Doubles& raws, Doubles& indices) override;
    double RawToIndex(double raw) override;

private:
    Doubles Clamped(const Doubles& raws) const;
};

} // namespace Veln::QEL::Transformation
