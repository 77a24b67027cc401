// The VANE3 layer (see the header).
#include "Transformation/CalibrationTransformatorVANE3Impl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "Transformation/Utilities/Transformations/VANELanes.h"
#include "registry/FrameworkErrors.h"

// The block forms pass vectors wider than the baseline's registers between inline functions only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace Veln::QEL::Transformation {
namespace {

// Growth limit and additive step of the search range's upper end.
constexpr double kUpperLimit = 1e10;
constexpr double kAdditiveStep = 10.0;

constexpr const char* kNoStoredForm = "a VANE3 calibration cannot be stored: no reader restores it";

} // namespace

// The decoratee must be in place before the polynomial is set: with range extension off,
// SetVANEPolynomial asks it for the raws that bound the search.
CalibrationTransformatorVANE3::CalibrationTransformatorVANE3(
    CVUKPtr<ICalibrationPolynomialVANE> polynomial, CVUKPtr<ICalibrationTransformator> decoratee)
    : Component(_Bool(false)) {
    decoratee_ = decoratee; // shared, as this form is documented to do
    SetVANEPolynomial(polynomial);
}

// The function and the search are not copied but rebuilt from the source's polynomial, so the copy
// starts with a freshly computed range and not with the one the source's search holds.
CalibrationTransformatorVANE3::CalibrationTransformatorVANE3(
    const CalibrationTransformatorVANE3& other)
    : IObject(other), ICalibrationTransformator(other), ICalibrationTransformatorDecorator(other),
      ICalibrationSerializationTransformators(other), ICalibrationTransformatorVANE(other),
      Component(other), VANEFrame(other) {
    // Rebuilt only when it can be: with a polynomial, and a decoratee unless the range comes from
    // the polynomial alone.
    const auto& source = other.polynomial_;
    // Mirrors what SetVANEPolynomial uses: it reads the decoratee only when extension is off. When
    // the test fails, function_ stays null and raw to mass gives 0.
    if (source && (decoratee_ || source->GetExtendRange()))
        SetVANEPolynomial(CVUKPtr<ICalibrationPolynomialVANE>(source));
}

void CalibrationTransformatorVANE3::SetVANEPolynomial(
    CVUKPtr<ICalibrationPolynomialVANE> polynomial) {
    // Everything is built from the copy before the layer takes it: a refusal changes nothing.
    CVUKPtr<ICalibrationPolynomialVANE3> copy(polynomial.Clone());
    // Null when the clone does not offer the VANE3 interface.
    if (!copy)
        RaiseTypeCastingProblem();
    const double first = copy->GetParameter1();
    const double last = copy->GetParameter2();
    // Integer powers on [Parameter1, Parameter2].
    auto function = std::make_shared<const Function>(std::vector<double>{first, last},
                                                     copy->GetCoefficients(), 0.0, 1.0);
    // Refers to the local pointer, so it must not be called after the move at the end of this
    // method.
    const auto f = [&function](double u) { return function->Value(u); };
    // With extension on, these bounds stand and the decoratee is not used.
    double low = first;
    double high = last;
    if (!copy->GetExtendRange()) {
        // F applied to raw-side values, as stored calibrations were made with.
        const CVUKPtr<ICalibrationTransformator>& decoratee = Decoratee();
        const double offset = copy->GetOffset();
        // The bounds are widened by 1 on the raw side before F is applied: with offset 5, a raw of
        // 1000 at the first index gives F(994) and a raw of 9000 at the last gives F(8996).
        low = f(decoratee->IndexToRaw(copy->GetFirstIndex()) - offset - 1.0);
        high = f(decoratee->IndexToRaw(copy->GetLastIndex()) - offset + 1.0);
    }
    // Reached only after the decoratee calls, which may raise. The search shares the function, so
    // it has to be built before the pointer is moved into function_.
    search_ = VANERootSearch(function, low, high, kUpperLimit, kAdditiveStep);
    polynomial_ = copy;
    function_ = std::move(function);
}

// F takes the square root of the mass, so a mass of 400 gives F(20) plus the offset, and -400
// gives the same raw.
double CalibrationTransformatorVANE3::MassToRawElement(double mass) const {
    if (!polynomial_)
        return 0.0;
    return F(std::sqrt(std::fabs(mass))) + polynomial_->GetOffset();
}

// Solves F(u) = raw - offset and squares the root, so u = 20 yields 400; a failed search yields 0.
// Offset and extension flag come from the polynomial at each call, whereas F and the range date
// from the last rebuild.
double CalibrationTransformatorVANE3::RawToMassElement(double raw) const {
    if (!polynomial_ || !function_)
        return 0.0;
    bool solved = false;
    const double u = search_.Solve(raw - polynomial_->GetOffset(),
                                   static_cast<bool>(polynomial_->GetExtendRange()), solved);
    return solved ? u * u : 0.0;
}

// Functions with other powers are left to the element form.
bool CalibrationTransformatorVANE3::HasLanes() const {
    return polynomial_ && function_ && function_->HasIntegerPowers();
}

// Must stay in step with MassToRawElement, since both compute the same conversion. The offset is
// read once and applies to the whole block.
std::int64_t CalibrationTransformatorVANE3::MassToRawBlock(const double* in, double* out,
                                                           std::int64_t n,
                                                           std::int64_t* redo) const {
    if (!HasLanes())
        return VANELanes::AllRedone(n, redo);
    const Function& f = *function_;
    const double offset = polynomial_->GetOffset();
    return VANELanes::ConvertByLanes(
        in, out, n, redo, [&](auto lanes, auto x) __attribute__((always_inline)) {
            using L = decltype(lanes);
            return typename L::Result{L::Value(f, L::Sqrt(L::Abs(x))) + offset, L::None()};
        });
}

// One search replaces the element form's scalar one: lanes without a root are blended to 0, and
// those the lane search could not settle are passed on as redo marks.
std::int64_t CalibrationTransformatorVANE3::RawToMassBlock(const double* in, double* out,
                                                           std::int64_t n,
                                                           std::int64_t* redo) const {
    if (!HasLanes())
        return VANELanes::AllRedone(n, redo);
    const VANERootSearch& search = search_;
    const double offset = polynomial_->GetOffset();
    const bool extend = static_cast<bool>(polynomial_->GetExtendRange());
    return VANELanes::ConvertByLanes(
        in, out, n, redo, [&](auto lanes, auto x) __attribute__((always_inline)) {
            using L = decltype(lanes);
            const auto s = L::SolveOn(search, x - offset, extend);
            return typename L::Result{L::Blend(s.solved, s.x * s.x, L::Splat(0.0)), s.redo};
        });
}

_Bool CalibrationTransformatorVANE3::IsEqual(CVUKPtr<ICalibrationTransformator> other) {
    CVUKDynPtr<ICalibrationTransformatorVANE> vane(other);
    // The test of vane comes first, so a transformator of another kind is unequal and is not asked
    // for its decoratee.
    return _Bool(vane && Decoratee()->IsEqual(vane->GetDecoratee()));
}

// Refuses without touching the blob. It throws a standard exception while the text form raises a
// framework error, so callers handling both need to expect two types.
void CalibrationTransformatorVANE3::SerializeDataToBlob(std::vector<unsigned char>&) {
    throw std::invalid_argument(kNoStoredForm);
}

void CalibrationTransformatorVANE3::SerializeDataToString(std::string&) {
    RaiseVukError("CalibrationTransformatorVANE3Impl", 310,
                  "Veln::QEL::Transformation::CalibrationTransformatorVANE3::SerializeDataToString",
                  kNoStoredForm);
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorVANE3>();

} // namespace Veln::QEL::Transformation
