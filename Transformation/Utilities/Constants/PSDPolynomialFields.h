// PSDPolynomialFields<Interface>: what the two PSD polynomials (classic and SPC/OCP) share: the
// values PSDValue0, PSDValue1 and Parameter0..2, the cache of effective coefficients derived from
// them, the accessors that only store (each clears the cache), the comparison of those values and
// the PSD polynomial text. How the effective coefficients are derived, and any rule a setter of
// Parameter1 or Parameter2 applies, belong to each polynomial.
//
// The cache is filled by GetCoefficients, so a get may write the object: it must not run on one
// object from several threads at once.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Transformation/Utilities/Constants/PSDPolynomialText.h"
#include "interfaces/QEL/ICalibrationPolynomialPSD.h"

namespace Veln::QEL::Transformation {

template <class Interface> class PSDPolynomialFields : public virtual Interface {
public:
    double GetParameter0() override { return parameter0_; }
    void SetParameter0(const double& value) override { Store(parameter0_, value); }
    double GetParameter1() override { return parameter1_; }
    double GetParameter2() override { return parameter2_; }
    double GetPSDValue0() override { return psdValue0_; }
    void SetPSDValue0(const double& value) override { Store(psdValue0_, value); }
    double GetPSDValue1() override { return psdValue1_; }
    void SetPSDValue1(const double& value) override { Store(psdValue1_, value); }

protected:
    PSDPolynomialFields() = default;
    PSDPolynomialFields(double psdValue0, double psdValue1, double parameter0, double parameter1,
                        double parameter2)
        : psdValue0_(psdValue0), psdValue1_(psdValue1), parameter0_(parameter0),
          parameter1_(parameter1), parameter2_(parameter2) {}
    PSDPolynomialFields(const PSDPolynomialFields&) = default;
    PSDPolynomialFields& operator=(const PSDPolynomialFields&) = delete;
    ~PSDPolynomialFields() override = default;

    /// Stores a value the effective coefficients depend on.
    void Store(double& field, double value) {
        field = value;
        effectiveValid_ = false;
    }

    /// The effective coefficients, computed first by `compute()` (which returns them) when a
    /// value changed since the last time; a `compute` that throws leaves the cache as it was.
    template <class Compute> const std::vector<double>& Effective(Compute compute) {
        if (!effectiveValid_) {
            std::vector<double> computed = compute();
            effective_.swap(computed);
            effectiveValid_ = true;
        }
        return effective_;
    }

    /// Parameter0, Parameter1, Parameter2, PSDValue0 and PSDValue1 exactly equal to `other`'s.
    bool SameValues(ICalibrationPolynomialPSD& other) {
        return parameter0_ == other.GetParameter0() && parameter1_ == other.GetParameter1() &&
               parameter2_ == other.GetParameter2() && psdValue0_ == other.GetPSDValue0() &&
               psdValue1_ == other.GetPSDValue1();
    }

    /// Appends the PSD polynomial text: these values, `value4`, the effective coefficients as
    /// stored (not recomputed) and the given lists.
    void AppendText(std::string& text, double value4, const std::vector<double>& psd,
                    const std::vector<double>& spc, const std::vector<double>& ocp) const {
        PSDPolynomialTextFields fields;
        fields.psdValue0 = psdValue0_;
        fields.psdValue1 = psdValue1_;
        fields.parameter0 = parameter0_;
        fields.value4 = value4;
        fields.parameter1 = parameter1_;
        fields.parameter2 = parameter2_;
        fields.effective = effective_;
        fields.psd = psd;
        fields.spc = spc;
        fields.ocp = ocp;
        AppendPSDPolynomialText(text, fields);
    }

    double psdValue0_ = 0.0;        ///< see each polynomial
    double psdValue1_ = 0.0;        ///< see each polynomial
    double parameter0_ = 0.0;       ///< numerator of the rescaling ratio
    double parameter1_ = 0.0;       ///< first index of the range of use
    double parameter2_ = 0.0;       ///< last index of the range of use
    bool effectiveValid_ = false;   ///< effective_ belongs to the current values
    std::vector<double> effective_; ///< e0 ... en-1 as last computed
};

} // namespace Veln::QEL::Transformation
