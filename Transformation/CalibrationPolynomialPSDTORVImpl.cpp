// CalibrationPolynomialPSDTORV; see the header.
#include "Transformation/CalibrationPolynomialPSDTORVImpl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cmath>

#include "Transformation/CalibrationPolynomialSimpleImpl.h"
#include "registry/FrameworkErrors.h"

namespace Veln::QEL::Transformation {

// Combines two coefficient lists into one effective polynomial: the OCP list corrects a base
// value, which then scales each SPC coefficient together with a power of a ratio.
// ComputePolynomialCoefficients does the arithmetic, for the constructor directly and for
// GetCoefficients through the cache. The list setters only store and mark the cache stale, so
// differing lengths show up at the next computation and not in the setter.
CalibrationPolynomialPSDTORV::CalibrationPolynomialPSDTORV(
    const CalibrationPolynomialPSDTORV& other)
    : IObject(other), IAdditionalParameter(other), ICalibrationPolynomial(other),
      ICalibrationPolynomialPSD(other), ICalibrationPolynomialPSDTORV(other),
      ICalibrationSerializationConstants(other), ICalibrationDeserializationConstants(other),
      Component(other), PSDPolynomialFields(other), spc_(other.spc_), ocp_(other.ocp_),
      spcOcpValue_(other.spcOcpValue_) {}

CalibrationPolynomialPSDTORV::CalibrationPolynomialPSDTORV(std::vector<double> spc,
                                                           std::vector<double> ocp,
                                                           double psdValue0, double psdValue1,
                                                           double parameter0, double spcOcpValue,
                                                           double parameter1, double parameter2)
    : Component(_Bool(false)),
      PSDPolynomialFields(psdValue0, psdValue1, parameter0, parameter1, parameter2),
      spc_(std::move(spc)), ocp_(std::move(ocp)), spcOcpValue_(spcOcpValue) {
    ComputePolynomialCoefficients(effective_);
}

// With PSDValue1 = 1.6 and OCP 100, 10 the sum is 100 + 40 * 10 = 500 and the base 2.1. Parameter0
// / SPCOCPValue = 4 and SPC 1, 1 then give 8.4 and 4.2.
void CalibrationPolynomialPSDTORV::ComputePolynomialCoefficients(std::vector<double>& out) const {
    // Both loops use the one length n for their list, so the lengths must match; two empty lists
    // pass and give an empty result.
    if (spc_.size() != ocp_.size())
        RaiseVukError("CalibrationPolynomialPSDTORVImpl", 208,
                      "Veln::QEL::Transformation::CalibrationPolynomialPSDTORV::"
                      "ComputePolynomialCoefficients",
                      "Number of SPC and OCP coefficients differ");
    const std::size_t n = spc_.size();
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        sum = sum + std::pow(psdValue1_ * 1000.0, 0.5 * static_cast<double>(i)) * ocp_[i];
    const double base = sum * 0.001 + psdValue1_;
    const double ratio = parameter0_ / spcOcpValue_;
    out.clear();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(std::pow(ratio, 1.0 - 0.5 * static_cast<double>(i)) * (base * spc_[i]));
}

std::vector<double> CalibrationPolynomialPSDTORV::GetCoefficients() {
    return Effective([this] {
        // Filled locally, so an error raised during the computation cannot leave a half-built
        // result in the cache.
        std::vector<double> computed;
        ComputePolynomialCoefficients(computed);
        return computed;
    });
}

// When the length changes, set both lists before reading the coefficients: after the first setter
// alone the lengths differ and the computation raises.
void CalibrationPolynomialPSDTORV::SetSPCCoefficients(const std::vector<double>& coefficients) {
    spc_ = coefficients;
    effectiveValid_ = false;
}

void CalibrationPolynomialPSDTORV::SetOCPCoefficients(const std::vector<double>& coefficients) {
    ocp_ = coefficients;
    effectiveValid_ = false;
}

_Bool CalibrationPolynomialPSDTORV::IsEqual(CVUKPtr<ICalibrationPolynomial> other) {
    CVUKDynPtr<ICalibrationPolynomialPSDTORV> torv(other);
    if (!torv)
        return _Bool(false);
    if (!(SameValues(*torv) && GetPSDMode() == torv->GetPSDMode()))
        return _Bool(false);
    // Both sides' effective coefficients as they stand for the current values.
    if (!CoefficientsEqual(GetCoefficients(), torv->GetCoefficients()))
        return _Bool(false);
    // The inputs are compared as well, because different OCP lists can give one sum: at PSDValue1
    // = 0.001 both 1, 2 and 2, 1 add up to 3.
    return _Bool(CoefficientsEqual(spc_, torv->GetSPCCoefficients()) &&
                 CoefficientsEqual(ocp_, torv->GetOCPCoefficients()));
}

void CalibrationPolynomialPSDTORV::Serialize(std::string& text) {
    AppendText(text, spcOcpValue_, {}, spc_, ocp_);
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationPolynomialPSDTORV>();

} // namespace Veln::QEL::Transformation
