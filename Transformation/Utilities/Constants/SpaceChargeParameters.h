// SpaceChargeParameters<Decoratee>: what the two space-charge constants classes share: the
// correction data of IAdditionalParameterFTMSSC and the FTMS constants they wrap (the decoratee).
//
// Correction data: parameter 0 (s) and coefficients 0 (k) enter the corrected coefficients as
// s * k[i], selected by the space-charge mode; parameter 1 and coefficients 1 are only stored,
// copied and handed out. The decoratee is never shared with a caller: SetDecorateeConsts keeps a
// copy and GetDecorateeConsts hands one out; a copy of the space-charge object copies it too, so
// that changing a copy (as a transformator's getters hand out) cannot reach the original.
#pragma once

#include <cstddef>
#include <vector>

#include "Transformation/Utilities/Constants/FunctionalConstantsErrors.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalFTMS.h"
#include "registry/FrameworkErrors.h"

namespace Veln::QEL::Transformation {

template <class Decoratee> class SpaceChargeParameters : public virtual IAdditionalParameterFTMSSC {
public:
    double GetSCCParameter0() override { return parameter0_; }
    void SetSCCParameter0(const double& value) override { parameter0_ = value; }
    double GetSCCParameter1() override { return parameter1_; }
    void SetSCCParameter1(const double& value) override { parameter1_ = value; }
    std::vector<double> GetSCCCoefficients0() override { return coefficients0_; }
    void SetSCCCoefficients0(const std::vector<double>& values) override {
        coefficients0_ = values;
    }
    std::vector<double> GetSCCCoefficients1() override { return coefficients1_; }
    void SetSCCCoefficients1(const std::vector<double>& values) override {
        coefficients1_ = values;
    }
    int GetSCCMode() override { return sccMode_; }
    void SetSCCMode(const int& mode) override { sccMode_ = mode; }

    CVUKPtr<ICalibrationConstantsFunctionalFTMS> GetDecorateeConsts() override {
        return CVUKPtr<ICalibrationConstantsFunctionalFTMS>(decoratee_.Clone());
    }

protected:
    SpaceChargeParameters() = default;
    SpaceChargeParameters(double parameter0, std::vector<double> coefficients0, int sccMode)
        : parameter0_(parameter0), coefficients0_(std::move(coefficients0)), sccMode_(sccMode) {}
    SpaceChargeParameters(const SpaceChargeParameters& other)
        : parameter0_(other.parameter0_), parameter1_(other.parameter1_),
          coefficients0_(other.coefficients0_), coefficients1_(other.coefficients1_),
          sccMode_(other.sccMode_), decoratee_(other.decoratee_.Clone()) {}
    ~SpaceChargeParameters() override = default;

    /// Makes a copy of `constants` the decoratee after the check: an empty pointer or constants
    /// without the Decoratee interface raise the kind error, a mode the check does not accept
    /// the mode error; the decoratee is unchanged after either.
    void AdoptDecoratee(const CVUKPtr<ICalibrationConstantsFunctionalFTMS>& constants,
                        const FunctionalConstantsErrors::DecorateeCheck& check) {
        CVUKPtr<Decoratee> copy;
        if (constants)
            copy = CVUKDynPtr<Decoratee>(constants.Clone());
        if (!copy)
            RaiseVukError(check.mode.source, check.kindLine, check.mode.function,
                          check.mode.message);
        RequireAcceptedMode(check.mode, copy->GetCalibMode());
        decoratee_ = copy;
    }

    /// s * k[i] (bounds-checked: std::out_of_range when the coefficients are too few).
    double Correction(std::size_t i) const { return parameter0_ * coefficients0_.at(i); }

    /// The decoratee's coefficient view, read on every call (nothing is cached).
    CVUKDynPtr<ICalibrationConstantsFunctionalComputationLinear> DecorateeLinear() const {
        return CVUKDynPtr<ICalibrationConstantsFunctionalComputationLinear>(decoratee_);
    }

    double parameter0_ = 0.0;           ///< s, the correction parameter
    double parameter1_ = 0.0;           ///< carried along only
    std::vector<double> coefficients0_; ///< k, the correction coefficients
    std::vector<double> coefficients1_; ///< carried along only
    int sccMode_ = 0;                   ///< which coefficients are corrected
    CVUKPtr<Decoratee> decoratee_;      ///< the wrapped constants, never shared
};

} // namespace Veln::QEL::Transformation
