// CalibrationPolynomialVANE3: the additional parameter of the VANE3 layer. It keeps a collection
// of Simple polynomials, each calibrated for its own reference value (Parameter0), a target value
// Value0 and one sub-polynomial, Polynomial0, into which ComputePolynomialCoefficients rescales
// the collection item nearest to the target (square-root rescaling; see
// VANEPolynomialRescaling.h). The three general parameters and the coefficients are plain stored
// fields here; the common VANE fields carry the index bounds, the range-extension flag, the raw
// offset and a stored value.
//
// The collection and Polynomial0 are shared objects: the getters hand them out, the setters hold
// what they are given, the computation changes Polynomial0 in place; only a copy (Clone) copies
// them. A new object holds no collection, which the computation reads as an empty one.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Constants/VANEPolynomialFields.h"
#include "interfaces/QEL/ICalibrationPolynomialVANE.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationPolynomialVANE3 : public Component<CalibrationPolynomialVANE3>,
                                   public VANEPolynomialFields<ICalibrationPolynomialVANE3>,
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
    double GetParameter0() override { return parameter0_; }
    void SetParameter0(const double& value) override { parameter0_ = value; }
    double GetParameter1() override { return parameter1_; }
    void SetParameter1(const double& value) override { parameter1_ = value; }
    double GetParameter2() override { return parameter2_; }
    void SetParameter2(const double& value) override { parameter2_ = value; }
    /// Another VANE3 polynomial whose plain fields are exactly equal; Polynomial0, the collection
    /// and the coefficients are not compared.
    _Bool IsEqual(CVUKPtr<ICalibrationPolynomial> other) override;
    std::vector<double> GetCoefficients() override { return coefficients_; }
    void SetCoefficients(const std::vector<double>& coefficients) override {
        coefficients_ = coefficients;
    }

    // ICalibrationPolynomialVANE.
    /// Rescales the item nearest to Value0 into Polynomial0; nothing without items. Raises a
    /// framework error for a foreign item or a missing Polynomial0.
    void ComputePolynomialCoefficients() override;

    // ICalibrationPolynomialVANE3.
    CVUKPtr<VUK::IObjectCollection> GetPolynomialCollection() override { return collection_; }
    void SetPolynomialCollection(CVUKPtr<VUK::IObjectCollection> collection) override {
        collection_ = collection;
    }
    double GetValue0() override { return value0_; }
    void SetValue0(const double& value) override { value0_ = value; }
    CVUKPtr<ICalibrationPolynomialSimple> GetPolynomial0() override { return polynomial0_; }
    void SetPolynomial0(CVUKPtr<ICalibrationPolynomialSimple> polynomial) override {
        polynomial0_ = polynomial;
    }

    /// Writes nothing.
    void Serialize(std::string&) override {}
    /// Reads nothing.
    std::string Deserialize(std::string text) override { return text; }

private:
    CVUKPtr<VUK::IObjectCollection> collection_;        ///< Simple polynomials; none by default
    double value0_ = 0.0;                               ///< target value V
    CVUKPtr<ICalibrationPolynomialSimple> polynomial0_; ///< receives the rescaled item
    double parameter0_ = 0.0;
    double parameter1_ = 0.0;
    double parameter2_ = 0.0;
    std::vector<double> coefficients_;
};

} // namespace Veln::QEL::Transformation
