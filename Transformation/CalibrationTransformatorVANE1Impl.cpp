// The VANE1 layer (see the header).
#include "Transformation/CalibrationTransformatorVANE1Impl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cstdint>
#include <sstream>

#include "Transformation/Utilities/Serialization/CalibrationRecordMapping.h"
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "Transformation/Utilities/Serialization/VectorText.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/FrameworkErrors.h"

namespace Veln::QEL::Transformation {
namespace {

// F's element: real exponents i/2 (first exponent 0/1, step 1/2).
constexpr std::uint32_t kFunctionType = 6;
const std::vector<int> kHalfPowers{0, 1, 1, 2};
// Growth limit and additive step of the search range's upper end.
constexpr double kUpperLimit = 1e20;
constexpr double kAdditiveStep = 1000.0;

} // namespace

CalibrationTransformatorVANE1::CalibrationTransformatorVANE1(
    CVUKPtr<ICalibrationPolynomialVANE> polynomial, CVUKPtr<ICalibrationTransformator> decoratee)
    : Component(_Bool(false)), VANEFrame(decoratee) {
    SetVANEPolynomial(polynomial);
}

CalibrationTransformatorVANE1::CalibrationTransformatorVANE1(
    const CalibrationTransformatorVANE1& other)
    : IObject(other), ICalibrationTransformator(other), ICalibrationTransformatorDecorator(other),
      ICalibrationSerializationTransformators(other), ICalibrationTransformatorVANE(other),
      Component(other), VANEFrame(other), function_(other.function_),
      searchRange_(other.searchRange_) {
    polynomial_ = other.polynomial_.Clone();
}

void CalibrationTransformatorVANE1::SetVANEPolynomial(
    CVUKPtr<ICalibrationPolynomialVANE> polynomial) {
    CVUKPtr<ICalibrationPolynomialVANE1> copy(polynomial.Clone());
    polynomial_ = copy;
    if (!copy)
        RaiseTypeCastingProblem();
    copy->ComputePolynomialCoefficients();
    UpdateFunction();
}

void CalibrationTransformatorVANE1::SetDecoratee(CVUKPtr<ICalibrationTransformator> decoratee) {
    decoratee_ = decoratee;
    UpdateFunction();
}

void CalibrationTransformatorVANE1::UpdateFunction() {
    if (!polynomial_ || !decoratee_)
        return;
    const std::vector<double> x{polynomial_->GetValue1(), polynomial_->GetValue2()};
    std::uint32_t status = 0;
    auto function = std::make_shared<const Function>(
        kFunctionType, x, polynomial_->GetCoefficients(), kHalfPowers, status);
    const double offset = polynomial_->GetOffset();
    const double low = decoratee_->IndexToRaw(polynomial_->GetFirstIndex()) - offset - 1.0;
    const double high = decoratee_->IndexToRaw(polynomial_->GetLastIndex()) - offset + 1.0;
    function_ = std::move(function);
    searchRange_.Set(low, high);
}

double CalibrationTransformatorVANE1::RawToMassElement(double raw) const {
    if (!polynomial_)
        return 0.0;
    return F(raw - polynomial_->GetOffset());
}

double CalibrationTransformatorVANE1::MassToRawElement(double mass) {
    if (!polynomial_ || !function_)
        return 0.0;
    if (polynomial_->GetExtendRange())
        searchRange_.Widen(
            mass, [this](double t) { return F(t); }, kUpperLimit, kAdditiveStep);
    std::uint32_t status = 0;
    double residual = 0.0;
    const double t =
        function_->Inverse(mass, searchRange_.Low(), searchRange_.High(), status, residual);
    if (status != VELN::HRV::kFunctionStatusOk)
        return 0.0;
    return t + polynomial_->GetOffset();
}

_Bool CalibrationTransformatorVANE1::IsEqual(CVUKPtr<ICalibrationTransformator> other) {
    return DecorateeAndPolynomialEqual(other);
}

void CalibrationTransformatorVANE1::SerializeDataToBlob(std::vector<unsigned char>& blob) {
    SerializeRecordToBlob<VANE1BlobRecord>(CVUKPtr<ICalibrationTransformatorVANE>(this), blob);
}

void CalibrationTransformatorVANE1::SerializeDataToString(std::string& text) {
    RequirePlainTOF(Decoratee());
    if (!polynomial_)
        RaiseVukError("CalibrationTransformatorVANE1Impl", 300,
                      "Veln::QEL::Transformation::CalibrationTransformatorVANE1::"
                      "SerializeDataToString",
                      "VANE layer holds no polynomial");
    std::ostringstream out = MakeCalibrationTextOutput();
    out << GetPrefix() << ' ';
    SerializePraefixAndConstants(Decoratee(), out);
    // The polynomial's fields, in the order the reader reads them; the reserved ones as 0.
    out << "0 ";
    WriteTextInt(out, polynomial_->GetFirstIndex());
    out << ' ';
    WriteTextInt(out, polynomial_->GetLastIndex());
    out << ' ' << (polynomial_->GetExtendRange() ? '1' : '0') << ' ';
    for (double value :
         {polynomial_->GetValue1(), polynomial_->GetValue2(), polynomial_->GetValue(),
          polynomial_->GetOffset(), polynomial_->GetValue0(), polynomial_->GetParameter0()}) {
        WriteTextReal(out, value);
        out << ' ';
    }
    SerializeVector(polynomial_->GetPolynomialCoefficients(), out);
    SerializeVector({}, out);
    out << "0 0 0 ";
    std::string own;
    if (CVUKDynPtr<ICalibrationSerializationConstants> constants{polynomial_})
        constants->Serialize(own);
    text += out.str();
    text += own;
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorVANE1>();

} // namespace Veln::QEL::Transformation
