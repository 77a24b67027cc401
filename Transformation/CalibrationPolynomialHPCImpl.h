// CalibrationPolynomialHPC: the additional parameter that carries a high-precision (HPC) mass
// correction: polynomial coefficients, c0, c2 and the mass range [minMass, maxMass] (m/z) it
// applies to. The class holds, compares, copies and writes the values; the HPC decorator computes
// with them. The three general polynomial parameters are stored, copied and compared but carry no
// meaning here.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Constants/PolynomialFields.h"
#include "interfaces/QEL/ICalibrationPolynomial.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationPolynomialHPC : public Component<CalibrationPolynomialHPC>,
                                 public PolynomialFields<ICalibrationPolynomialHPC>,
                                 public virtual ICalibrationSerializationConstants,
                                 public virtual ICalibrationDeserializationConstants {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationPolynomialHPC",
                                             GetCalibrationPolynomialHPCGuid()};
    /// Create with arguments: no elements gives the default object; the forms below take boxed
    /// values in constructor order; anything else gives an empty pointer.
    using CreationForms =
        ConstructorForms<ConstructorForm<std::vector<double>, double, double, double, double>>;

    CalibrationPolynomialHPC();
    CalibrationPolynomialHPC(const CalibrationPolynomialHPC& other);
    CalibrationPolynomialHPC(const std::vector<double>& coefficients, double c0, double c2,
                             double minMass, double maxMass);

    // ICalibrationPolynomial
    /// c0, c2, minMass, maxMass and the parameters with the relative tolerance, then the order and
    /// the coefficients exactly.
    _Bool IsEqual(CVUKPtr<ICalibrationPolynomial> other) override;

    // ICalibrationPolynomialHPC
    int GetOrder() override;
    double GetC0() override { return c0_; }
    void SetC0(const double& value) override { c0_ = value; }
    double GetC2() override { return c2_; }
    void SetC2(const double& value) override { c2_ = value; }
    double GetMinMass() override { return minMass_; }
    void SetMinMass(const double& value) override { minMass_ = value; }
    double GetMaxMass() override { return maxMass_; }
    void SetMaxMass(const double& value) override { maxMass_ = value; }
    /// Replaces the list; a std::exception while copying is raised again as one carrying the same
    /// message.
    void SetCoefficients(const std::vector<double>& coefficients) override;

    /// Appends the HPC block " V1.0CHPCData  Order n vCoeff <vector> c2 .. c0 .. minMass ..
    /// maxMass .. bUse 0 endCHPCData " (the use flag belongs to the decorator, so always 0).
    void Serialize(std::string& text) override;
    /// Reads nothing (the calibration reader parses the HPC block); returns the text unchanged.
    std::string Deserialize(std::string text) override { return text; }

private:
    double c0_ = 0.0;
    double c2_ = 0.0;
    double minMass_ = 0.0; ///< lower end of the corrected range (m/z)
    double maxMass_ = 0.0; ///< upper end of the corrected range (m/z)
};

} // namespace Veln::QEL::Transformation
