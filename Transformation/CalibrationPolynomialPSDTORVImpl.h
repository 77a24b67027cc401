// CalibrationPolynomialPSDTORV: the SPC/OCP PSD polynomial (PSD mode 2). It holds the SPC
// coefficients s0 ... sn-1, the OCP coefficients o0 ... on-1 and six doubles, and derives the
// effective coefficients the PSD layer evaluates in the square root of mass:
//   x   = PSDValue1 + 0.001 * sum_i o_i (1000 PSDValue1)^(i/2)   (the base value, OCP-corrected)
//   e_i = (Parameter0 / SPCOCPValue)^(1 - i/2) * (x * s_i).
// Parameter1 and Parameter2 are the first and the last index of the range of use; PSDValue0 is
// stored, compared and written only. No setter applies a rule.
//
// The effective coefficients are a cache, as in the classic polynomial; computing them with SPC
// and OCP lists of different lengths raises a framework error and leaves the cache as it was.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Constants/PSDPolynomialFields.h"
#include "interfaces/QEL/ICalibrationPolynomialPSD.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationPolynomialPSDTORV : public Component<CalibrationPolynomialPSDTORV>,
                                     public PSDPolynomialFields<ICalibrationPolynomialPSDTORV>,
                                     public virtual ICalibrationSerializationConstants,
                                     public virtual ICalibrationDeserializationConstants {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationPolynomialPSDTORV", GetCalibrationPolynomialPSDTORVGuid(),
        ClassIdentities::kCalibrationPolynomialPSDTORV.alternateGuid};
    /// Create with arguments: (SPC, OCP, PSDValue0, PSDValue1, Parameter0, SPCOCPValue
    /// [, Parameter1, Parameter2]).
    using CreationForms = ConstructorForms<
        ConstructorForm<std::vector<double>, std::vector<double>, double, double, double, double>,
        ConstructorForm<std::vector<double>, std::vector<double>, double, double, double, double,
                        double, double>>;

    CalibrationPolynomialPSDTORV() : Component(_Bool(true)) {}
    CalibrationPolynomialPSDTORV(const CalibrationPolynomialPSDTORV& other);
    /// Computes the effective coefficients at once (raises for lists of different lengths).
    CalibrationPolynomialPSDTORV(std::vector<double> spc, std::vector<double> ocp, double psdValue0,
                                 double psdValue1, double parameter0, double spcOcpValue,
                                 double parameter1 = 0.0, double parameter2 = 0.0);

    // ICalibrationPolynomial (the getters, Parameter0 and the PSD values: PSDPolynomialFields).
    void SetParameter1(const double& value) override { Store(parameter1_, value); }
    void SetParameter2(const double& value) override { Store(parameter2_, value); }
    /// Another SPC/OCP polynomial with exactly equal values and coefficients.
    _Bool IsEqual(CVUKPtr<ICalibrationPolynomial> other) override;
    /// The effective coefficients, recomputed first when a value changed since the last time.
    std::vector<double> GetCoefficients() override;

    // ICalibrationPolynomialPSD.
    int GetPSDMode() override { return 2; }

    // ICalibrationPolynomialPSDTORV.
    std::vector<double> GetSPCCoefficients() override { return spc_; }
    void SetSPCCoefficients(const std::vector<double>& coefficients) override;
    std::vector<double> GetOCPCoefficients() override { return ocp_; }
    void SetOCPCoefficients(const std::vector<double>& coefficients) override;
    double GetSPCOCPValue() override { return spcOcpValue_; }
    void SetSPCOCPValue(const double& value) override { Store(spcOcpValue_, value); }

    /// The effective coefficients of the current values into `out`; raises for SPC and OCP lists
    /// of different lengths, leaving `out` untouched.
    void ComputePolynomialCoefficients(std::vector<double>& out) const;

    /// Appends the PSD polynomial text (the effective coefficients as stored).
    void Serialize(std::string& text) override;
    /// Reads nothing: the PSD text reader rebuilds the polynomial.
    std::string Deserialize(std::string text) override { return text; }

private:
    // PSDValue0 is stored and compared only, PSDValue1 is the base value P.
    std::vector<double> spc_;  ///< SPC coefficients s0 ... sn-1
    std::vector<double> ocp_;  ///< OCP coefficients o0 ... on-1
    double spcOcpValue_ = 0.0; ///< denominator of the rescaling ratio
};

} // namespace Veln::QEL::Transformation
