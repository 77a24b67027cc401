// CalibrationConstantsPhysicalFTMS: the frequency axis of an FTMS (ICR) spectrum.
//
// n samples run from raw y + B at index 0 down to the effective raw offset B at index n - 1 (ICR
// modes 0, 1 and 3) or at index n, one step past the last sample (modes 4, 5 and 6); B is the raw
// offset x, or 0.0 when the ignore-raw-offset flag is 1. In mode 2 raw equals the index. The ICR
// mode and the flag are copied in from the functional constants by the FTMS transformators; a
// mode outside 0 to 6 is stored, but the raw axis of such constants cannot be read.
// Text form: "n mode flag x y " (ints, then doubles with 18 significant digits).
#pragma once

#include <string>

#include "interfaces/QEL/ICalibrationConstantsPhysicalFTMS.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsPhysicalFTMS : public Component<CalibrationConstantsPhysicalFTMS>,
                                         public virtual ICalibrationConstantsPhysical,
                                         public virtual ICalibrationConstantsPhysicalFTMS,
                                         public virtual ICalibrationConstantsPhysicalLinear,
                                         public virtual ICalibrationSerializationConstants,
                                         public virtual ICalibrationDeserializationConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationConstantsPhysicalFTMS",
                                             GetCalibrationConstantsPhysicalFTMSGuid()};
    /// Create with arguments: no elements gives the default object; (raw offset, raw span, point
    /// count) the value constructor; anything else an empty pointer.
    using CreationForms = ConstructorForms<ConstructorForm<double, double, int>>;

    CalibrationConstantsPhysicalFTMS();
    CalibrationConstantsPhysicalFTMS(const CalibrationConstantsPhysicalFTMS& other);
    /// ICR mode 0, flag 0.
    CalibrationConstantsPhysicalFTMS(double rawOffset, double rawSpan, int pointCount);

    // ICalibrationConstantsPhysical
    /// Raw offsets and spans with the relative tolerance; point count, mode and flag exactly.
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsPhysical> other) override;
    /// Raw offset := the smaller of the two (a NaN keeps `first`); nothing else changes.
    void SetRawRange(double first, double second) override;
    /// Moves the raw offset so that raw(i) becomes the former raw(i + indexOffset) and clears the
    /// flag; in mode 2 only stores the effective raw offset.
    void AssimilateIndexOffset(double indexOffset) override;

    // ICalibrationConstantsPhysicalLinear
    double GetA0() override;
    double GetA1() override;

    // ICalibrationConstantsPhysicalFTMS
    int GetIcrMode() override { return icrMode_; }
    void SetIcrMode(const int& mode) override { icrMode_ = mode; }
    int GetIgnoreRawOffset() override { return ignoreRawOffset_; }
    void SetIgnoreRawOffset(const int& value) override { ignoreRawOffset_ = value; }
    double GetRawOffset() override { return rawOffset_; }
    void SetRawOffset(const double& value) override { rawOffset_ = value; }
    double GetRawSpan() override { return rawSpan_; }
    void SetRawSpan(const double& value) override { rawSpan_ = value; }
    int GetPointCount() override { return pointCount_; }
    void SetPointCount(const int& value) override { pointCount_ = value; }

    void Serialize(std::string& text) override;
    std::string Deserialize(std::string text) override;

private:
    /// How the ICR mode places the raw offset: at the last sample or one step past it.
    enum class Axis { EndAtLastSample, EndPastLastSample, IndexIsRaw };
    Axis AxisOfMode(int line, const char* operation) const;
    double EffectiveRawOffset() const { return ignoreRawOffset_ == 1 ? 0.0 : rawOffset_; }
    /// The number of raw steps the span is divided into.
    double Intervals(Axis axis) const;

    int icrMode_ = 0;         ///< calibration mode copied from the functional constants, 0 to 6
    int ignoreRawOffset_ = 0; ///< 1: the raw offset counts as 0.0
    double rawOffset_ = 0.0;  ///< x: raw (frequency) value at the end of the sampled range
    double rawSpan_ = 0.0;    ///< y: raw distance from the first sample down to the raw offset
    int pointCount_ = 0;      ///< n: number of samples
};

} // namespace Veln::QEL::Transformation
