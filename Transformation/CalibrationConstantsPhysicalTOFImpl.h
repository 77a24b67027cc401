// CalibrationConstantsPhysicalTOF: the raw axis of a TOF spectrum. Raw (flight time) at index i is
// offset + step * i; GetA0 is the offset, GetA1 the step. Text form: "offset step ".
#pragma once

#include <string>
#include <vector>

#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsPhysicalTOF : public Component<CalibrationConstantsPhysicalTOF>,
                                        public virtual ICalibrationConstantsPhysicalTOF,
                                        public virtual ICalibrationConstantsPhysicalLinear,
                                        public virtual ICalibrationSerializationConstants,
                                        public virtual ICalibrationDeserializationConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationConstantsPhysicalTOF",
                                             GetCalibrationConstantsPhysicalTOFGuid()};
    /// Create with arguments: no elements gives the default object; the forms below take boxed
    /// values in constructor order; anything else gives an empty pointer.
    using CreationForms = ConstructorForms<ConstructorForm<double, double>>;

    CalibrationConstantsPhysicalTOF();
    CalibrationConstantsPhysicalTOF(const CalibrationConstantsPhysicalTOF& other);
    CalibrationConstantsPhysicalTOF(double offset, double step);

    // ICalibrationConstantsPhysical
    /// Offset and step of another ICalibrationConstantsPhysicalTOF, with the relative tolerance.
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsPhysical> other) override;
    /// New offset: the point of the existing grid at or just below `first` (tolerance 1e-8 raw
    /// units); the step is unchanged. `second` is ignored.
    void SetRawRange(double first, double second) override;
    /// offset := indexOffset * step + offset.
    void AssimilateIndexOffset(double indexOffset) override;

    // ICalibrationConstantsPhysicalLinear
    double GetA0() override { return offset_; }
    double GetA1() override { return step_; }

    // ICalibrationConstantsPhysicalTOF
    double GetOffset() override { return offset_; }
    void SetOffset(const double& value) override { offset_ = value; }
    double GetStep() override { return step_; }
    void SetStep(const double& value) override { step_ = value; }

    void Serialize(std::string& text) override;
    std::string Deserialize(std::string text) override;

private:
    double offset_ = 0.0; ///< raw value at index 0 (flight-time units)
    double step_ = 1.0;   ///< raw units per index step
};

} // namespace Veln::QEL::Transformation
