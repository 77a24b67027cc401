// CalibrationPolynomialVANE3; see the header.
#include "Transformation/CalibrationPolynomialVANE3Impl.h"

#include "Transformation/Utilities/Constants/VANEPolynomialRescaling.h"
#include "registry/FrameworkErrors.h"
#include "registry/RegisteredTypeRecord.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {
namespace {

// Brings one sub-polynomial to a target value by rescaling the nearest item of a collection, and
// compares such parameters by their plain fields. The collection and Value0 must be set before the
// computation is called, since no setter starts it. The result lands in the held Polynomial0, not
// in the object's own coefficient list.
constexpr const char* kSource = "CalibrationPolynomialVANE3Impl";
constexpr const char* kCompute =
    "Veln::QEL::Transformation::CalibrationPolynomialVANE3::ComputePolynomialCoefficients";

} // namespace

// Polynomial0 exists from the start, so the computation has somewhere to write once a collection
// is set.
CalibrationPolynomialVANE3::CalibrationPolynomialVANE3()
    : Component(_Bool(true)), VANEItemFields(nullptr, CreateCalibrationPolynomialSimple()) {}

// The copy keeps the coefficients too: a copied polynomial describes the same function.
CalibrationPolynomialVANE3::CalibrationPolynomialVANE3(const CalibrationPolynomialVANE3& other)
    : IObject(other), IAdditionalParameter(other), ICalibrationPolynomial(other),
      ICalibrationPolynomialSimple(other), ICalibrationPolynomialVANE(other),
      ICalibrationPolynomialVANE3(other), ICalibrationSerializationConstants(other),
      ICalibrationDeserializationConstants(other), Component(other), VANEPolynomialFields(other),
      PolynomialFields(other), VANEItemFields(other) {}

// Items are looked at first, so a missing Polynomial0 raises no error while there are none.
void CalibrationPolynomialVANE3::ComputePolynomialCoefficients() {
    const auto items = SimplePolynomialItems(collection_, kSource, kCompute);
    if (items.empty())
        return;
    if (!polynomial0_)
        RaiseVukError(kSource, 160, kCompute, "Polynomial0 missing");
    const std::size_t k = NearestItem(items, value0_);
    // Only one item is used, without blending: for references 100 and 200 and a target of 130, the
    // item for 100 alone is rescaled.
    RescaleSimplePolynomial(*items[k], *polynomial0_, value0_, true);
}

// Uses plain == with no tolerance, so values differing in the last bit are unequal, and a NaN
// field makes the result false even against the same object.
_Bool CalibrationPolynomialVANE3::IsEqual(CVUKPtr<ICalibrationPolynomial> other) {
    CVUKDynPtr<ICalibrationPolynomialVANE3> vane(other);
    if (!vane)
        return _Bool(false);
    return _Bool(parameter0_ == vane->GetParameter0() && parameter1_ == vane->GetParameter1() &&
                 parameter2_ == vane->GetParameter2() && value_ == vane->GetValue() &&
                 offset_ == vane->GetOffset() && value0_ == vane->GetValue0() &&
                 firstIndex_ == vane->GetFirstIndex() && lastIndex_ == vane->GetLastIndex() &&
                 extendRange_ == static_cast<bool>(vane->GetExtendRange()));
}

// Emits the registration function for this class in this translation unit.
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationPolynomialVANE3>();

} // namespace Veln::QEL::Transformation
