// CalibrationPolynomialPSDClassic: the classic PSD polynomial (PSD mode 1). It holds the PSD
// coefficients c0 ... cn-1 and five doubles and derives the effective coefficients the PSD layer
// evaluates in the square root of mass:
//   e_i = (Parameter0 / PSDValue0)^(1 - i/2) * (c_i * PSDValue1),
// that is r p(x / sqrt(r)) times PSDValue1 with r = Parameter0 / PSDValue0. Parameter1 and
// Parameter2 are the first and the last index of the range the layer applies it on; their setters
// keep the first non-negative and the last above the first (the constructors store any value).
//
// The effective coefficients are a cache: computed by the value constructors and by
// GetCoefficients whenever a setter has stored a value since the last computation. GetCoefficients
// may therefore write the object: it must not run on one object from several threads at once.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Constants/PSDPolynomialFields.h"
#include "interfaces/QEL/ICalibrationPolynomialPSD.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationPolynomialPSDClassic
    : public Component<CalibrationPolynomialPSDClassic>,
      public PSDPolynomialFields<ICalibrationPolynomialPSDClassic>,
      public virtual ICalibrationSerializationConstants,
      public virtual ICalibrationDeserializationConstants {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationPolynomialPSDClassic", GetCalibrationPolynomialPSDClassicGuid(),
        ClassIdentities::kCalibrationPolynomialPSDClassic.alternateGuid};
    /// Create with arguments: (coefficients, PSDValue0, PSDValue1, Parameter0 [, Parameter1,
    /// Parameter2]).
    using CreationForms = ConstructorForms<
        ConstructorForm<std::vector<double>, double, double, double>,
        ConstructorForm<std::vector<double>, double, double, double, double, double>>;

    CalibrationPolynomialPSDClassic() : Component(_Bool(true)) {}
    CalibrationPolynomialPSDClassic(const CalibrationPolynomialPSDClassic& other);
    CalibrationPolynomialPSDClassic(std::vector<double> coefficients, double psdValue0,
                                    double psdValue1, double parameter0, double parameter1 = 0.0,
                                    double parameter2 = 0.0);

    // ICalibrationPolynomial (the getters, Parameter0 and the PSD values: PSDPolynomialFields).
    /// A value below 0 is ignored.
    void SetParameter1(const double& value) override;
    /// A value not above Parameter1 is ignored.
    void SetParameter2(const double& value) override;
    /// Another PSD polynomial of the classic kind with exactly equal values and coefficients.
    _Bool IsEqual(CVUKPtr<ICalibrationPolynomial> other) override;
    /// The effective coefficients, recomputed first when a value changed since the last time.
    std::vector<double> GetCoefficients() override;

    // ICalibrationPolynomialPSD.
    int GetPSDMode() override { return 1; }

    // ICalibrationPolynomialPSDClassic.
    std::vector<double> GetPSDCoefficients() override { return psdCoefficients_; }
    void SetPSDCoefficients(const std::vector<double>& coefficients) override;

    /// Appends the PSD polynomial text (the effective coefficients as stored).
    void Serialize(std::string& text) override;
    /// Reads nothing: the PSD text reader rebuilds the polynomial.
    std::string Deserialize(std::string text) override { return text; }

private:
    std::vector<double> ComputeEffective() const;

    // PSDValue0 is the denominator of the rescaling ratio, PSDValue1 the factor of every
    // coefficient.
    std::vector<double> psdCoefficients_; ///< c0 ... cn-1
};

} // namespace Veln::QEL::Transformation
