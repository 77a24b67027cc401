// The VANE1 layer (see the header).
#include "Transformation/CalibrationTransformatorVANE1Impl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cstdint>
#include <sstream>

#include "Transformation/Utilities/Serialization/CalibrationRecordMapping.h"
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "Transformation/Utilities/Serialization/VectorText.h"
#include "Transformation/Utilities/Transformations/VANELanes.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/FrameworkErrors.h"

// The block form passes vectors wider than the baseline's registers between inline functions only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace Veln::QEL::Transformation {
namespace {

// F's exponents: i/2 (offset 0, step 1/2).
constexpr double kExponentOffset = 0.0;
// With offset 0 the successive terms get the exponents 0, 0.5, 1, 1.5 and so on.
constexpr double kExponentStep = 0.5;
// Growth limit and additive step of the search range's upper end.
constexpr double kUpperLimit = 1e20;
constexpr double kAdditiveStep = 1000.0;

} // namespace

CalibrationTransformatorVANE1::CalibrationTransformatorVANE1(
    CVUKPtr<ICalibrationPolynomialVANE> polynomial, CVUKPtr<ICalibrationTransformator> decoratee)
    : Component(_Bool(false)), VANEFrame(decoratee) {
    // The base is initialised before this body runs, so the decoratee is already in place when
    // UpdateFunction, reached through this call, asks it for the search range.
    SetVANEPolynomial(polynomial);
}

CalibrationTransformatorVANE1::CalibrationTransformatorVANE1(
    const CalibrationTransformatorVANE1& other)
    : IObject(other), ICalibrationTransformator(other), ICalibrationTransformatorDecorator(other),
      ICalibrationSerializationTransformators(other), ICalibrationTransformatorVANE(other),
      Component(other), VANEFrame(other), function_(other.function_), search_(other.search_) {
    // The polynomial is cloned so that the two layers do not hold the same object. The function
    // built from it is const and can be taken over as it is, together with its search.
    polynomial_ = other.polynomial_.Clone();
}

void CalibrationTransformatorVANE1::SetVANEPolynomial(
    CVUKPtr<ICalibrationPolynomialVANE> polynomial) {
    // Everything is built from the copy before the layer takes it: a refusal changes nothing.
    CVUKPtr<ICalibrationPolynomialVANE1> copy(polynomial.Clone());
    // The copy is empty here when the clone does not offer the VANE1 interface, which the rest of
    // the layer relies on.
    if (!copy)
        RaiseTypeCastingProblem();
    // UpdateFunction reads the coefficients, so they must be computed first. This happens on the
    // copy and leaves the caller's polynomial alone.
    copy->ComputePolynomialCoefficients();
    // The copy is passed as an argument because polynomial_ still holds the previous one at this
    // point.
    UpdateFunction(copy);
    polynomial_ = copy;
}

void CalibrationTransformatorVANE1::SetDecoratee(CVUKPtr<ICalibrationTransformator> decoratee) {
    decoratee_ = decoratee;
    // The search range comes from the decoratee's IndexToRaw, so a new decoratee needs a rebuild
    // even though the polynomial is the same.
    UpdateFunction(polynomial_);
}

void CalibrationTransformatorVANE1::UpdateFunction(
    const CVUKPtr<ICalibrationPolynomialVANE1>& polynomial) {
    // The two parts may arrive in either order. While one is missing, function_ and search_ stay
    // as they were, and the next setter call tries again.
    if (!polynomial || !decoratee_)
        return;
    const std::vector<double> x{polynomial->GetValue1(), polynomial->GetValue2()};
    auto function = std::make_shared<const Function>(x, polynomial->GetCoefficients(),
                                                     kExponentOffset, kExponentStep);
    const double offset = polynomial->GetOffset();
    // The range is in F's variable, raw minus offset, widened by 1 at each end. With an offset of
    // 200 and raws of 5000 and 9000 at the first and last index, it runs from 4799 to 8801.
    const double low = decoratee_->IndexToRaw(polynomial->GetFirstIndex()) - offset - 1.0;
    const double high = decoratee_->IndexToRaw(polynomial->GetLastIndex()) - offset + 1.0;
    // The search needs the pointer before it is moved from in the next line. Both members are
    // assigned last, so an error while the range is computed leaves the old pair in use.
    search_ = VANERootSearch(function, low, high, kUpperLimit, kAdditiveStep);
    function_ = std::move(function);
}

double CalibrationTransformatorVANE1::RawToMassElement(double raw) const {
    if (!polynomial_)
        return 0.0;
    return F(raw - polynomial_->GetOffset());
}

std::int64_t CalibrationTransformatorVANE1::RawToMassBlock(const double* in, double* out,
                                                           std::int64_t n,
                                                           std::int64_t* redo) const {
    // Without a polynomial, a function or lane support nothing is converted here, and AllRedone's
    // result goes back to the caller.
    if (!polynomial_ || !function_ || !function_->HasLanes())
        return VANELanes::AllRedone(n, redo);
    const Function& f = *function_;
    const double offset = polynomial_->GetOffset();
    return VANELanes::ConvertByLanes(
        in, out, n, redo, [&](auto lanes, auto x) __attribute__((always_inline)) {
            using L = decltype(lanes);
            // Evaluating F needs no second pass, so no lane is marked for redo. Subtracting the
            // offset matches RawToMassElement; the two forms must change together.
            return typename L::Result{L::Value(f, x - offset), L::None()};
        });
}

std::int64_t CalibrationTransformatorVANE1::MassToRawBlock(const double* in, double* out,
                                                           std::int64_t n,
                                                           std::int64_t* redo) const {
    if (!polynomial_ || !function_ || !function_->HasLanes())
        return VANELanes::AllRedone(n, redo);
    const VANERootSearch& search = search_;
    const double offset = polynomial_->GetOffset();
    const bool extend = static_cast<bool>(polynomial_->GetExtendRange());
    return VANELanes::ConvertByLanes(
        in, out, n, redo, [&](auto lanes, auto x) __attribute__((always_inline)) {
            using L = decltype(lanes);
            const auto s = L::SolveOn(search, x, extend);
            // Lanes without a solution give 0.0, as MassToRawElement does, and the offset is added
            // only where one was found. The solver's own redo marks are passed on.
            return typename L::Result{L::Blend(s.solved, s.x + offset, L::Splat(0.0)), s.redo};
        });
}

double CalibrationTransformatorVANE1::MassToRawElement(double mass) const {
    if (!polynomial_ || !function_)
        return 0.0;
    bool solved = false;
    // Solve works in F's variable, so the offset is added afterwards: a root of 4800 with an
    // offset of 200 is the raw value 5000. The flag, not the value of t, tells whether a root was
    // found.
    const double t = search_.Solve(mass, static_cast<bool>(polynomial_->GetExtendRange()), solved);
    if (!solved)
        return 0.0;
    return t + polynomial_->GetOffset();
}

_Bool CalibrationTransformatorVANE1::IsEqual(CVUKPtr<ICalibrationTransformator> other) {
    // The function and the search need no comparison of their own, as UpdateFunction derives both
    // from the decoratee and the polynomial.
    return DecorateeAndPolynomialEqual(other);
}

void CalibrationTransformatorVANE1::SerializeDataToBlob(std::vector<unsigned char>& blob) {
    SerializeRecordToBlob<VANE1BlobRecord>(CVUKPtr<ICalibrationTransformatorVANE>(this), blob);
}

void CalibrationTransformatorVANE1::SerializeDataToString(std::string& text) {
    // Both requirements are checked before any text is built.
    RequirePlainTOF(Decoratee());
    if (!polynomial_)
        RaiseVukError("CalibrationTransformatorVANE1Impl", 300,
                      "Veln::QEL::Transformation::CalibrationTransformatorVANE1::"
                      "SerializeDataToString",
                      "VANE layer holds no polynomial");
    // Built apart and appended whole, so that a failure leaves `text` as it was.
    std::string out = NewTextPart();
    out += GetPrefix();
    out += ' ';
    SerializePraefixAndConstants(Decoratee(), out);
    // The polynomial's fields, in the order the reader reads them; the reserved ones as 0.
    out += "0 ";
    // For indices 10 to 90000 with range extension on, this part reads "0 10 90000 1 ".
    AppendTextInt(out, polynomial_->GetFirstIndex());
    out += ' ';
    AppendTextInt(out, polynomial_->GetLastIndex());
    out += polynomial_->GetExtendRange() ? " 1 " : " 0 ";
    for (double value :
         {polynomial_->GetValue1(), polynomial_->GetValue2(), polynomial_->GetValue(),
          polynomial_->GetOffset(), polynomial_->GetValue0(), polynomial_->GetParameter0()}) {
        // The order in the braces is the order in the text, and the blank after each number also
        // separates the last one from the vector that follows.
        AppendTextReal(out, value);
        out += ' ';
    }
    // These are the polynomial coefficients, read through a different getter from the one that
    // feeds UpdateFunction; the two are not interchangeable.
    AppendVectorText(out, polynomial_->GetPolynomialCoefficients(), kCalibrationTextPrecision);
    // The empty vector is still written, so that the fields after it keep their places.
    AppendVectorText(out, {}, kCalibrationTextPrecision);
    out += "0 0 0 ";
    // A polynomial without this interface adds nothing, and the text ends after the zeros.
    if (CVUKDynPtr<ICalibrationSerializationConstants> constants{polynomial_})
        constants->Serialize(out);
    text += out;
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorVANE1>();

} // namespace Veln::QEL::Transformation
