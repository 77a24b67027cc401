// CalibrationConstantsPhysicalTessara: the raw axis of a Tessara ion-trap spectrum. Raw (scan
// position) at index i is (offset + i) / scale: the offset lies on the index scale and the scale
// counts index steps per raw unit, so GetA0 = offset / scale and GetA1 = 1 / scale (computed on
// every call). Text form: "offset scale ".
#pragma once

#include <string>
#include <vector>

#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsPhysicalTessara : public Component<CalibrationConstantsPhysicalTessara>,
                                            public virtual ICalibrationConstantsPhysicalTessara,
                                            public virtual ICalibrationConstantsPhysicalLinear,
                                            public virtual ICalibrationSerializationConstants,
                                            public virtual ICalibrationDeserializationConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationConstantsPhysicalTessara",
                                             GetCalibrationConstantsPhysicalTessaraGuid()};
    /// Create with arguments: no elements gives the default object; the forms below take boxed
    /// values in constructor order; anything else gives an empty pointer.
    using CreationForms = ConstructorForms<ConstructorForm<double, double>>;

    CalibrationConstantsPhysicalTessara();
    CalibrationConstantsPhysicalTessara(const CalibrationConstantsPhysicalTessara& other);
    CalibrationConstantsPhysicalTessara(double offset, double scale);

    /// Scale and offset of another ICalibrationConstantsPhysicalTessara, relative tolerance.
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsPhysical> other) override;
    /// New offset: the point of the existing grid (offset + k) / scale at or just below `first`.
    void SetRawRange(double first, double second) override;
    /// offset := offset + indexOffset.
    void AssimilateIndexOffset(double indexOffset) override { offset_ = offset_ + indexOffset; }

    double GetA0() override { return offset_ / scale_; }
    double GetA1() override { return 1 / scale_; }

    double GetOffset() override { return offset_; }
    void SetOffset(const double& value) override { offset_ = value; }
    double GetScale() override { return scale_; }
    void SetScale(const double& value) override { scale_ = value; }

    void Serialize(std::string& text) override;
    std::string Deserialize(std::string text) override;

private:
    double offset_ = 0.0; ///< index-scale offset; raw at index 0 is offset / scale
    double scale_ = 1.0;  ///< index steps per raw unit
};

} // namespace Veln::QEL::Transformation
