// The VANE2 layer (see the header).
#include "Transformation/CalibrationTransformatorVANE2Impl.h"

#include "registry/RegisteredTypeRecord.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "Transformation/Utilities/Serialization/CalibrationRecordMapping.h"
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "Transformation/Utilities/Serialization/VectorText.h"
#include "Transformation/Utilities/Transformations/ThreadTeams.h"
#include "Transformation/Utilities/Transformations/VANELanes.h"
#include "interfaces/QEL/ICalibrationSerializationTransformators.h"
#include "registry/FrameworkErrors.h"
#include "registry/TypedCreationHelpers.h"

// The block forms pass vectors wider than the baseline's registers between inline functions only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace Veln::QEL::Transformation {
namespace {

constexpr const char* kSource = "CalibrationTransformatorVANE2Impl";
// Handed with kAdditiveStep to VANERootSearch as the growth settings of the search range, which is
// on the sqrt(mass) axis, not in mass or raw units.
constexpr double kUpperLimit = 1e10;
constexpr double kAdditiveStep = 10.0;
// Used twice in the width scan: as the regular spacing of the samples and as the margin past high
// squared. The margin gives even an empty range one sample: low = high = 3 scans from 9 to 19,
// which is x = 9 alone.
constexpr double kWidthStep = 10.0;

using Function = VELN::HRV::RealPowerPolynomial;

// A missing function counts as the constant 0, which is how a layer that was never rebuilt
// converts a mass to 0.
double Evaluate(const std::shared_ptr<const Function>& f, double x) {
    return f ? f->Value(x) : 0.0;
}

// Integer powers on the polynomial's range.
std::shared_ptr<const Function>
FunctionOf(const CVUKPtr<ICalibrationPolynomialSimple>& polynomial) {
    // Raised while the caller still works on local values, so a polynomial without this part is
    // refused before a member changes.
    if (!polynomial)
        RaiseVukError(kSource, 170,
                      "Veln::QEL::Transformation::CalibrationTransformatorVANE2::UpdateFunctions",
                      "VANE2 polynomial lacks a sub-polynomial");
    return std::make_shared<const Function>(
        std::vector<double>{polynomial->GetParameter1(), polynomial->GetParameter2()},
        polynomial->GetCoefficients(), 0.0, 1.0);
}

// Cost of one sample of the width scan in lanes (nanoseconds; sizes its thread team).
constexpr double kWidthSampleNanoseconds = 0.6;

// The largest |g(x) - x| (0 when there is none, NaNs ignored) over x = start + step i for
// i < count while x < end. x rises with i, so the samples are those with x < end; the largest
// deviation does not depend on the order they are taken in, so lanes and threads take them in
// any.
double LargestDeviation(const Function& g, double start, double step, double end,
                        std::int64_t count) {
    // Shared by the whole team; each thread folds its own result in once, at the end of its chunk.
    std::atomic<double> largest{0.0};
    RunOnTeam(static_cast<std::size_t>(count), kWidthSampleNanoseconds,
              [&](std::int64_t begin, std::int64_t stop) {
                  const double found =
                      VANELanes::RunLanes([&](auto lanes) __attribute__((always_inline)) {
                          using L = decltype(lanes);
                          // Lane k holds k, so adding the splatted i below gives the sample
                          // numbers i, i+1, ... of one group.
                          typename L::V offsets;
                          for (int k = 0; k < L::kLanes; ++k)
                              offsets[k] = k;
                          auto widest = L::Splat(0.0);
                          for (std::int64_t i = begin; i < stop; i += L::kLanes) {
                              const auto index = L::Splat(static_cast<double>(i)) + offsets;
                              // Computed from the sample number instead of adding up steps, so x
                              // is the same however the range is split among threads, and rounding
                              // errors do not accumulate.
                              const auto x = start + step * index;
                              const auto d = L::Abs(L::Value(g, x) - x);
                              // The last group may run past the chunk, and the index test masks
                              // those lanes: with 4 lanes and stop = 10, the group at i = 8 holds
                              // 8, 9, 10, 11 and only the first two count. A NaN deviation fails d
                              // > widest, so the lane keeps its old value.
                              widest = L::Blend((x < end) & (index < static_cast<double>(stop)) &
                                                    (d > widest),
                                                d, widest);
                          }
                          double most = 0.0;
                          // Folds the lanes into one number; starting from 0.0 matches the result
                          // for no deviation.
                          for (int k = 0; k < L::kLanes; ++k)
                              most = widest[k] > most ? widest[k] : most;
                          return most;
                      });
                  double known = largest.load(std::memory_order_relaxed);
                  // An atomic maximum: a failed exchange reloads known with the stored value, so
                  // the loop ends once this thread has stored its result or another has stored one
                  // at least as large. Relaxed order is enough because no other data is published
                  // through this number.
                  while (found > known &&
                         !largest.compare_exchange_weak(known, found, std::memory_order_relaxed)) {
                  }
              });
    return largest.load(std::memory_order_relaxed);
}

} // namespace

// The members are assigned directly and not through SetVANEPolynomial, so no function is built:
// Evaluate then returns 0 for masses and RawToMassElement stops at its null test.
CalibrationTransformatorVANE2::CalibrationTransformatorVANE2() : Component(_Bool(true)) {
    decoratee_ =
        CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorTOFLinearGuid());
    polynomial_ = CreateCalibrationPolynomialVANE2();
}

// The frame must receive the decoratee before the body runs, because UpdateFunctions asks it for
// the raws at the first and last index and does nothing without one.
CalibrationTransformatorVANE2::CalibrationTransformatorVANE2(
    CVUKPtr<ICalibrationPolynomialVANE> polynomial, CVUKPtr<ICalibrationTransformator> decoratee)
    : Component(_Bool(false)), VANEFrame(decoratee) {
    SetVANEPolynomial(polynomial);
}

// The derived values are copied and not recomputed. A layer whose decoratee was replaced after its
// last rebuild therefore yields a copy that converts exactly as it does. Sharing the functions is
// possible because they are const; the search is copied by value, so each layer has its own range.
CalibrationTransformatorVANE2::CalibrationTransformatorVANE2(
    const CalibrationTransformatorVANE2& other)
    : IObject(other), ICalibrationTransformator(other), ICalibrationTransformatorDecorator(other),
      ICalibrationSerializationTransformators(other), ICalibrationTransformatorVANE(other),
      Component(other), VANEFrame(other), massSearchWidth_(other.massSearchWidth_),
      massFunction_(other.massFunction_), rawFunction_(other.rawFunction_),
      extendRange_(other.extendRange_), rawOffset_(other.rawOffset_), search_(other.search_) {
    polynomial_ = other.polynomial_.Clone();
}

void CalibrationTransformatorVANE2::SetVANEPolynomial(
    CVUKPtr<ICalibrationPolynomialVANE> polynomial) {
    // Everything is built from the copy before the layer takes it: a refusal changes nothing.
    CVUKPtr<ICalibrationPolynomialVANE2> copy(polynomial.Clone());
    // The conversion to the VANE2 interface leaves the copy null when the polynomial is of another
    // kind.
    if (!copy)
        RaiseTypeCastingProblem();
    // Must come before the rebuild, which reads the coefficients; it works on the clone, so the
    // caller's object is not modified.
    copy->ComputePolynomialCoefficients();
    UpdateFunctions(copy);
    polynomial_ = copy;
}

// Works in two stages: everything that can raise, such as a missing sub-polynomial or a decoratee
// call, fills locals, and the members are assigned at the end. Keep new steps that can fail ahead
// of those assignments, or a refused polynomial would leave functions, range and width from
// different calibrations.
void CalibrationTransformatorVANE2::UpdateFunctions(
    const CVUKPtr<ICalibrationPolynomialVANE2>& polynomial) {
    if (!polynomial || !decoratee_)
        return;
    const double offset = polynomial->GetOffset();
    const bool extend = static_cast<bool>(polynomial->GetExtendRange());
    const CVUKPtr<ICalibrationPolynomialSimple> first = polynomial->GetPolynomial1();
    auto rawFunction = FunctionOf(first);
    auto massFunction = FunctionOf(polynomial->GetPolynomial2());
    double low = 0.0;
    double high = 0.0;
    // With extension on, the range is taken as it stands from the first sub-polynomial and the
    // decoratee is not asked for raws.
    if (extend) {
        low = first->GetParameter1();
        high = first->GetParameter2();
    } else {
        // rawFunction applied to raw-side values, as stored calibrations were made with.
        low = Evaluate(rawFunction,
                       decoratee_->IndexToRaw(polynomial->GetFirstIndex()) - offset - 1.0);
        high = Evaluate(rawFunction,
                        decoratee_->IndexToRaw(polynomial->GetLastIndex()) - offset + 1.0);
    }

    // The width of the second search: the largest deviation of massFunction from the identity
    // over the squared range, sampled every 10 (evenly, at most kWidthSamples times, over a wider
    // span; nothing over a non-finite one).
    double width = 0.0;
    // The bounds are on the sqrt(mass) axis, while massFunction takes a mass, hence the squares.
    // For low = 10 and high = 30 the scan goes from 100 to 910, which makes 81 samples 10 apart.
    const double start = low * low;
    const double end = high * high + kWidthStep;
    if (std::isfinite(start) && std::isfinite(end) && start < end) {
        const double samples = (end - start) / kWidthStep;
        // A span of 5,000,000 would need 500,000 samples at the regular spacing, so the step
        // becomes 50 and the count 100,000. This bounds the cost of setting a polynomial with a
        // wide range.
        const double step = samples > kWidthSamples ? (end - start) / kWidthSamples : kWidthStep;
        // Rounded up so that a partial last step still gets its sample: a span of 25 is sampled at
        // offsets 0, 10 and 20.
        const auto count = static_cast<std::int64_t>(std::ceil((end - start) / step));
        width = LargestDeviation(*massFunction, start, step, end, count);
    }

    // Offset and flag are stored here and conversions read these members, not the polynomial, so
    // they stay consistent with the functions built alongside them.
    rawOffset_ = offset;
    extendRange_ = extend;
    // The search takes its own reference to rawFunction, so this line must precede the move below,
    // which empties the local pointer.
    search_ = VANERootSearch(rawFunction, low, high, kUpperLimit, kAdditiveStep);
    rawFunction_ = std::move(rawFunction);
    massFunction_ = std::move(massFunction);
    // A largest deviation of 0.05 gives a half-width of 0.2.
    massSearchWidth_ = 4.0 * width;
}

// Applies the two functions directly, without a search. If massFunction returns 400, rawFunction
// is evaluated at 20 and the offset added. The absolute value keeps the square root defined where
// massFunction goes below zero.
double CalibrationTransformatorVANE2::MassToRawElement(double mass) const {
    if (!polynomial_)
        return 0.0;
    return Evaluate(rawFunction_, std::sqrt(std::fabs(Evaluate(massFunction_, mass)))) + rawOffset_;
}

// Undoes MassToRawElement from the outside in: remove the offset, invert rawFunction by a root
// search, square, then invert massFunction when the mode asks for it. With s = 20 and a half-width
// of 0.2, the second search looks for massFunction(x) = 400 on 399.8 to 400.2.
double CalibrationTransformatorVANE2::RawToMassElement(double raw) const {
    if (!polynomial_ || !rawFunction_)
        return 0.0;
    bool solved = false;
    const double s = search_.Solve(raw - rawOffset_, extendRange_, solved);
    // A failed first search gives 0, and with a nonzero mode the second search still runs, around
    // 0.
    const double q = solved ? s * s : 0.0;
    // The mode is read at each conversion, so changing it takes effect without a rebuild.
    if (calibMode_ == 0)
        return q;
    const double x = VANERootSearch::SolveOn(*massFunction_, q, q - massSearchWidth_,
                                             q + massSearchWidth_, solved);
    return solved ? x : q;
}

// Testing rawFunction_ also covers massFunction_, because a rebuild and a copy set both together.
bool CalibrationTransformatorVANE2::HasLanes() const {
    return polynomial_ && rawFunction_ && rawFunction_->HasLanes() && massFunction_->HasLanes();
}

// The same formula as MassToRawElement, a group of elements at a time. Any change to one must be
// made to the other, or results would depend on whether an element went through the lanes.
std::int64_t CalibrationTransformatorVANE2::MassToRawBlock(const double* in, double* out,
                                                           std::int64_t n,
                                                           std::int64_t* redo) const {
    if (!HasLanes())
        return VANELanes::AllRedone(n, redo);
    const Function& raw = *rawFunction_;
    const Function& mass = *massFunction_;
    const double offset = rawOffset_;
    return VANELanes::ConvertByLanes(
        in, out, n, redo, [&](auto lanes, auto x) __attribute__((always_inline)) {
            using L = decltype(lanes);
            const auto root = L::Sqrt(L::Abs(L::Value(mass, x)));
            // Pure evaluation has no search that could need another attempt, so no lane is marked
            // for redo.
            return typename L::Result{L::Value(raw, root) + offset, L::None()};
        });
}

// The lane form of RawToMassElement, with the same fallbacks expressed as blends because the lanes
// of a group may differ in outcome. Elements the lanes leave unsettled are reported through redo.
std::int64_t CalibrationTransformatorVANE2::RawToMassBlock(const double* in, double* out,
                                                           std::int64_t n,
                                                           std::int64_t* redo) const {
    if (!HasLanes())
        return VANELanes::AllRedone(n, redo);
    const Function& mass = *massFunction_;
    const VANERootSearch& search = search_;
    const double offset = rawOffset_;
    const bool extend = extendRange_;
    const bool second = calibMode_ != 0;
    const double width = massSearchWidth_;
    // Two groups side by side: one group's Newton chain is too short to fill the core.
    constexpr std::size_t kGroups = 2;
    return VANELanes::ConvertByLaneGroups<kGroups>(
        in, out, n, redo, [&](auto lanes, const auto& x) __attribute__((always_inline)) {
            using L = decltype(lanes);
            std::array<typename L::V, kGroups> targets;
            for (std::size_t g = 0; g < kGroups; ++g)
                targets[g] = x[g] - offset;
            const auto s = L::template SolveOnGroups<kGroups>(search, targets, extend);
            std::array<typename L::V, kGroups> q;
            std::array<typename L::M, kGroups> redone;
            for (std::size_t g = 0; g < kGroups; ++g) {
                // Unsolved lanes become 0 here, as in the element form.
                q[g] = L::Blend(s[g].solved, s[g].x * s[g].x, L::Splat(0.0));
                // Kept per group, since the second search receives these marks and returns the
                // ones that count afterwards.
                redone[g] = s[g].redo;
            }
            if (second) {
                std::array<VANELanes::Brackets<typename L::V>, kGroups> around;
                for (std::size_t g = 0; g < kGroups; ++g)
                    around[g] = L::Around(mass, q[g], width);
                const auto t = L::template SolveGroups<kGroups>(mass, q, around, redone);
                for (std::size_t g = 0; g < kGroups; ++g) {
                    // Lanes without a root of massFunction keep the plain square, matching the
                    // element form's fallback to q.
                    q[g] = L::Blend(t[g].solved, t[g].x, q[g]);
                    redone[g] = t[g].redo;
                }
            }
            std::array<typename L::Result, kGroups> outcomes;
            for (std::size_t g = 0; g < kGroups; ++g)
                outcomes[g] = {q[g], redone[g]};
            return outcomes;
        });
}

_Bool CalibrationTransformatorVANE2::IsEqual(CVUKPtr<ICalibrationTransformator> other) {
    return DecorateeAndPolynomialEqual(other);
}

void CalibrationTransformatorVANE2::SerializeDataToBlob(std::vector<unsigned char>& blob) {
    SerializeRecordToBlob<VANE2BlobRecord>(CVUKPtr<ICalibrationTransformatorVANE>(this), blob);
}

void CalibrationTransformatorVANE2::SerializeDataToString(std::string& text) {
    // Built apart and appended whole, so that a failure leaves `text` as it was.
    std::string part = NewTextPart();
    DumpData(part);
    text += part;
}

// The text is completed before the stream is touched, so a raised error writes nothing to it.
void CalibrationTransformatorVANE2::DumpData(std::ostream& out) {
    std::string part = NewTextPart();
    DumpData(part);
    out << part;
}

// All checks of the decoratee, the polynomial and its parts come before the first append. The
// fields carry no names, so their order and number are the format: moving or adding one shifts
// everything a reader takes after it.
void CalibrationTransformatorVANE2::DumpData(std::string& text) {
    constexpr const char* kDump =
        "Veln::QEL::Transformation::CalibrationTransformatorVANE2::DumpData";
    if (!CVUKDynPtr<ICalibrationSerializationTransformators>(Decoratee()))
        RaiseVukError(kSource, 219, kDump, "not a serializable transformator");
    RequirePlainTOF(Decoratee());
    if (!polynomial_)
        RaiseVukError(kSource, 225, kDump, "VANE layer holds no polynomial");
    const CVUKPtr<ICalibrationPolynomialVANE2>& p = polynomial_;
    // A polynomial without a collection yields an empty list, which is written as a count of 0 and
    // no items.
    const auto items = [&p] {
        std::vector<CVUKPtr<IObject>> objects;
        if (CVUKPtr<VUK::IObjectCollection> collection = p->GetPolynomialCollection())
            collection->CopyTo(objects);
        return objects;
    }();
    std::vector<CVUKPtr<ICalibrationPolynomialSimple>> simple;
    for (const CVUKPtr<IObject>& item : items) {
        CVUKDynPtr<ICalibrationPolynomialSimple> polynomial(item);
        if (!polynomial)
            RaiseVukError(kSource, 230, kDump, "polynomial collection holds a foreign item");
        simple.push_back(polynomial);
    }
    const CVUKPtr<ICalibrationPolynomialSimple> subs[3] = {p->GetPolynomial0(), p->GetPolynomial1(),
                                                           p->GetPolynomial2()};
    for (const auto& sub : subs)
        if (!sub)
            RaiseVukError(kSource, 235, kDump, "VANE2 polynomial lacks a sub-polynomial");

    text += GetPrefix();
    text += ' ';
    SerializePraefixAndConstants(Decoratee(), text);
    // Each number is followed by a blank, the last one included, so the next field can be appended
    // without a separator of its own.
    const auto integer = [&text](long long value) {
        AppendTextInt(text, value);
        text += ' ';
    };
    const auto real = [&text](double value) {
        AppendTextReal(text, value);
        text += ' ';
    };
    // The count goes ahead of the items because their number varies.
    integer(static_cast<long long>(simple.size()));
    for (const auto& polynomial : simple)
        SerializePolynomialSimple(polynomial, text);
    SerializePolynomialSimple(subs[0], text);
    AppendVectorText(text, p->GetPolynomialCoefficients(), kCalibrationTextPrecision);
    integer(p->GetIntValue0());
    integer(calibMode_);
    real(p->GetValue());
    real(p->GetOffset());
    real(p->GetValue0());
    SerializePolynomialSimple(subs[1], text);
    SerializePolynomialSimple(subs[2], text);
    integer(p->GetFirstIndex());
    integer(p->GetLastIndex());
    integer(p->GetExtendRange() ? 1 : 0);
    integer(1);
    integer(1);
    integer(calibMode_);
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorVANE2>();

} // namespace Veln::QEL::Transformation
