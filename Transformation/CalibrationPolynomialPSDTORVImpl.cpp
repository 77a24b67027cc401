// CalibrationPolynomialPSDTORV; see the header.
#include "Transformation/CalibrationPolynomialPSDTORVImpl.h"

#include <cmath>
#include <sstream>

#include "Transformation/CalibrationPolynomialSimpleImpl.h"
#include "Transformation/Utilities/Constants/PSDPolynomialText.h"
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "registry/FrameworkErrors.h"

namespace Veln::QEL::Transformation {

CalibrationPolynomialPSDTORV::CalibrationPolynomialPSDTORV(
    const CalibrationPolynomialPSDTORV& other)
    : IObject(other), IAdditionalParameter(other), ICalibrationPolynomial(other),
      ICalibrationPolynomialPSD(other), ICalibrationPolynomialPSDTORV(other),
      ICalibrationSerializationConstants(other), ICalibrationDeserializationConstants(other),
      Component(other), spc_(other.spc_), ocp_(other.ocp_), spcOcpValue_(other.spcOcpValue_),
      psdValue0_(other.psdValue0_), psdValue1_(other.psdValue1_), parameter0_(other.parameter0_),
      parameter1_(other.parameter1_), parameter2_(other.parameter2_),
      effectiveValid_(other.effectiveValid_), effective_(other.effective_) {}

CalibrationPolynomialPSDTORV::CalibrationPolynomialPSDTORV(std::vector<double> spc,
                                                           std::vector<double> ocp,
                                                           double psdValue0, double psdValue1,
                                                           double parameter0, double spcOcpValue,
                                                           double parameter1, double parameter2)
    : Component(_Bool(false)), spc_(std::move(spc)), ocp_(std::move(ocp)),
      spcOcpValue_(spcOcpValue), psdValue0_(psdValue0), psdValue1_(psdValue1),
      parameter0_(parameter0), parameter1_(parameter1), parameter2_(parameter2) {
    ComputePolynomialCoefficients(effective_);
}

void CalibrationPolynomialPSDTORV::ComputePolynomialCoefficients(std::vector<double>& out) const {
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
    if (!effectiveValid_) {
        std::vector<double> computed;
        ComputePolynomialCoefficients(computed);
        effective_.swap(computed);
        effectiveValid_ = true;
    }
    return effective_;
}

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
    if (!(parameter0_ == torv->GetParameter0() && parameter1_ == torv->GetParameter1() &&
          parameter2_ == torv->GetParameter2() && psdValue0_ == torv->GetPSDValue0() &&
          psdValue1_ == torv->GetPSDValue1() && GetPSDMode() == torv->GetPSDMode()))
        return _Bool(false);
    // Both sides' effective coefficients as they stand for the current values.
    if (!CoefficientsEqual(GetCoefficients(), torv->GetCoefficients()))
        return _Bool(false);
    return _Bool(CoefficientsEqual(spc_, torv->GetSPCCoefficients()) &&
                 CoefficientsEqual(ocp_, torv->GetOCPCoefficients()));
}

void CalibrationPolynomialPSDTORV::Serialize(std::string& text) {
    std::ostringstream out = MakeCalibrationTextOutput();
    PSDPolynomialTextFields fields;
    fields.psdValue0 = psdValue0_;
    fields.psdValue1 = psdValue1_;
    fields.parameter0 = parameter0_;
    fields.value4 = spcOcpValue_;
    fields.parameter1 = parameter1_;
    fields.parameter2 = parameter2_;
    fields.effective = effective_;
    fields.spc = spc_;
    fields.ocp = ocp_;
    WritePSDPolynomialText(out, fields);
    text += out.str();
}

} // namespace Veln::QEL::Transformation
