// CalibrationPolynomialVANE3: the additional parameter of the VANE3 layer. It keeps a collection
// of Simple polynomials, each calibrated for its own reference value (Parameter0), a target value
// Value0 and one sub-polynomial, Polynomial0, into which ComputePolynomialCoefficients rescales
// the collection item nearest to the target (square-root rescaling; see
// VANEPolynomialRescaling.h). The three general parameters and the coefficients are plain stored
// fields here (PolynomialFields); the common VANE fields carry the index bounds, the
// range-extension flag, the raw offset and a stored value; the collection, Value0 and Polynomial0
// are the item fields VANE2 has too.
//
// The collection and Polynomial0 are shared objects: the getters hand them out, the setters hold
// what they are given, the computation changes Polynomial0 in place; only a copy (Clone) copies
// them. A new object holds no collection, which the computation reads as an empty one.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Constants/PolynomialFields.h"
#include "Transformation/Utilities/Constants/VANEItemFields.h"
#include "Transformation/Utilities/Constants/VANEPolynomialFields.h"
#include "interfaces/QEL/ICalibrationPolynomialVANE.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationPolynomialVANE3 : public Component<CalibrationPolynomialVANE3>,
                                   public VANEPolynomialFields<ICalibrationPolynomialVANE3>,
                                   public PolynomialFields<ICalibrationPolynomialVANE3>,
                                   public VANEItemFields<ICalibrationPolynomialVANE3>,
                                   public virtual ICalibrationSerializationConstants,
                                   public virtual ICalibrationDeserializationConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationPolynomialVANE3",
                                             GetCalibrationPolynomialVANE3Guid()};
    using CreationForms = DefaultCreationOnly;

    CalibrationPolynomialVANE3();
    /// Deep copies of the collection and Polynomial0; the other fields as they stand.
    CalibrationPolynomialVANE3(const CalibrationPolynomialVANE3& other);

    // ICalibrationPolynomial.
    /// Another VANE3 polynomial whose plain fields are exactly equal; Polynomial0, the collection
    /// and the coefficients are not compared.
    _Bool IsEqual(CVUKPtr<ICalibrationPolynomial> other) override;

    // ICalibrationPolynomialVANE.
    /// Rescales the item nearest to Value0 into Polynomial0; nothing without items. Raises a
    /// framework error for a foreign item or a missing Polynomial0.
    void ComputePolynomialCoefficients() override;

    /// Writes nothing.
    void Serialize(std::string&) override {}
    /// Reads nothing.
    std::string Deserialize(std::string text) override { return text; }
};

} // namespace Veln::QEL::Transformation
