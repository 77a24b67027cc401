// CalibrationPolynomialVANE1: the additional parameter of the VANE1 layer. It stores one
// coefficient list for the reference value Value0 (q) and derives from it the effective
// coefficients for the value Parameter0 (p) by the power-law rescaling
//   e_i = (p / q)^(1 - i/4) * stored_i          (only when p > 1e-12 and q > 1e-12),
// the power built by repeated multiplication. Value1 and Value2, the same fields as Parameter1 and
// Parameter2, are the ends of the argument range (raw - offset) of the layer's function; the
// common VANE fields carry the index bounds, the range-extension flag, the raw offset and a stored
// value. No setter recomputes anything: ComputePolynomialCoefficients does, and the layer calls it
// on its own copy. A copy keeps the effective coefficients of its source.
//
// The class writes and reads no text of its own: the VANE layer's text block carries its fields.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Constants/VANEPolynomialFields.h"
#include "interfaces/QEL/ICalibrationPolynomialVANE.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationPolynomialVANE1 : public Component<CalibrationPolynomialVANE1>,
                                   public VANEPolynomialFields<ICalibrationPolynomialVANE1>,
                                   public virtual ICalibrationSerializationConstants,
                                   public virtual ICalibrationDeserializationConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationPolynomialVANE1",
                                             GetCalibrationPolynomialVANE1Guid()};
    using CreationForms = DefaultCreationOnly;

    CalibrationPolynomialVANE1() : Component(_Bool(true)) {}
    CalibrationPolynomialVANE1(const CalibrationPolynomialVANE1& other);

    // ICalibrationPolynomial.
    double GetParameter0() override { return parameter0_; }
    void SetParameter0(const double& value) override { parameter0_ = value; }
    double GetParameter1() override { return value1_; }
    void SetParameter1(const double& value) override { value1_ = value; }
    double GetParameter2() override { return value2_; }
    void SetParameter2(const double& value) override { value2_ = value; }
    /// Another VANE1 polynomial with the same stored coefficients (exactly) and fields; the
    /// effective coefficients are not compared.
    _Bool IsEqual(CVUKPtr<ICalibrationPolynomial> other) override;
    std::vector<double> GetCoefficients() override { return effective_; }

    // ICalibrationPolynomialSimple: replaces the effective coefficients.
    void SetCoefficients(const std::vector<double>& coefficients) override {
        effective_ = coefficients;
    }

    // ICalibrationPolynomialVANE.
    void ComputePolynomialCoefficients() override;

    // ICalibrationPolynomialVANE1.
    int GetCoefficientCount() override { return static_cast<int>(effective_.size()); }
    std::vector<double> GetPolynomialCoefficients() override { return stored_; }
    void SetPolynomialCoefficients(const std::vector<double>& coefficients) override {
        stored_ = coefficients;
    }
    double GetValue0() override { return value0_; }
    void SetValue0(const double& value) override { value0_ = value; }
    double GetValue1() override { return value1_; }
    void SetValue1(const double& value) override { value1_ = value; }
    double GetValue2() override { return value2_; }
    void SetValue2(const double& value) override { value2_ = value; }

    /// Writes nothing.
    void Serialize(std::string&) override {}
    /// Reads nothing.
    std::string Deserialize(std::string text) override { return text; }

private:
    std::vector<double> stored_;    ///< coefficients for the reference value Value0
    double value0_ = 0.0;           ///< q: reference value of the stored coefficients
    double value1_ = 0.0;           ///< lower end of the argument range (Parameter1)
    double value2_ = 0.0;           ///< upper end of the argument range (Parameter2)
    double parameter0_ = 0.0;       ///< p: the value the effective coefficients are for
    std::vector<double> effective_; ///< as last computed or set
};

} // namespace Veln::QEL::Transformation
