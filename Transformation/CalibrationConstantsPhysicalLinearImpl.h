// CalibrationConstantsPhysicalLinear: the raw axis of a Linear calibration, raw = offset + step *
// i. It has no class interface of its own (only GetA0 / GetA1) and no text: Serialize writes
// nothing and Deserialize returns its input unchanged.
#pragma once

#include <string>
#include <vector>

#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsPhysicalLinear : public Component<CalibrationConstantsPhysicalLinear>,
                                           public virtual ICalibrationConstantsPhysicalLinear,
                                           public virtual ICalibrationSerializationConstants,
                                           public virtual ICalibrationDeserializationConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationConstantsPhysicalLinear",
                                             GetCalibrationConstantsPhysicalLinearGuid()};
    /// Create with arguments: no elements gives the default object; the forms below take boxed
    /// values in constructor order; anything else gives an empty pointer.
    using CreationForms = ConstructorForms<ConstructorForm<double, double>>;

    CalibrationConstantsPhysicalLinear();
    CalibrationConstantsPhysicalLinear(const CalibrationConstantsPhysicalLinear& other);
    CalibrationConstantsPhysicalLinear(double offset, double step);

    /// Compares the effective raw mapping (GetA0, GetA1) of any physical constants.
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsPhysical> other) override;
    /// offset := first, or 0 when first < 0; the step is unchanged.
    void SetRawRange(double first, double second) override;
    /// offset := indexOffset * step + offset.
    void AssimilateIndexOffset(double indexOffset) override {
        offset_ = indexOffset * step_ + offset_;
    }

    double GetA0() override { return offset_; }
    double GetA1() override { return step_; }

    void Serialize(std::string&) override {}
    std::string Deserialize(std::string text) override { return text; }

private:
    double offset_ = 0.0; ///< raw value at index 0
    double step_ = 1.0;   ///< raw units per index step
};

} // namespace Veln::QEL::Transformation
