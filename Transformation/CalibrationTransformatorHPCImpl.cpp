// The HPC layer (see the header).
#include "Transformation/CalibrationTransformatorHPCImpl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include <omp.h>

#include "Transformation/Utilities/Serialization/CalibrationRecordMapping.h"
#include "Transformation/Utilities/Serialization/CalibrationUtilitiesAccess.h"
#include "Transformation/Utilities/Serialization/SerializationErrors.h"
#include "Transformation/Utilities/Transformations/ArrayLoops.h"
#include "registry/ClassGuids.h"
#include "registry/FrameworkErrors.h"
#include "registry/TypedCreation.h"

namespace Veln::QEL::Transformation {
namespace {

constexpr const char* kNotInvertibleMessage =
    "hpc polynomial could not be inverted in a unique way";

// The correction loops attempt every element from one element on (a failed element makes the call
// raise the generic transformation error after the loop); whether threads are started is the
// shared loop's choice by work size.
constexpr std::size_t kCorrectionThreshold = 1;

// The element functors of the correction loops, with what one element costs in their SIMD blocks
// (one core, AVX2), which sizes the loops' teams: the correction is a few multiply-adds inside its
// range (an exponential outside, rarely); an inversion is two corrections where the first guess
// holds, else a root search of some Newton steps, so its cost is the correction's own.
struct ApplyElement {
    const HPCCorrection* correction;
    static constexpr double kNanosecondsPerElement = 1.5;
    double operator()(double mass) const { return correction->Apply(mass); }
    template <class Input>
    [[gnu::always_inline]] void LaneBlock(const Input in, double* out, std::int64_t count) const {
        correction->ApplyBlock(in, out, count);
    }
};

struct InvertElement {
    const HPCCorrection* correction;
    double searchWidth;
    double Nanoseconds() const { return correction->InverseNanoseconds(); }
    double operator()(double value) const {
        const double mass = correction->Invert(value, searchWidth);
        if (std::isnan(mass))
            throw std::logic_error(kNotInvertibleMessage);
        return mass;
    }
    template <class Input>
    [[gnu::always_inline]] void LaneBlock(const Input in, double* out, std::int64_t count) const {
        correction->InvertBlock(in, out, count, searchWidth);
    }
};

/// H with the use flag off or no correction.
struct Unchanged {
    static constexpr double kNanosecondsPerElement = 0.5;
    double operator()(double value) const { return value; }
    [[gnu::always_inline]] double Lane(double value) const { return value; }
};

template <class Element> void CorrectEach(std::vector<double>& values, const Element& element) {
    TransformInPlace(values, element, kCorrectionThreshold);
}

template <class Element>
void CorrectInto(const std::vector<double>& in, std::vector<double>& out, const Element& element) {
    if (&in != &out && omp_in_parallel()) {
        // Inside a parallel region: in order, the failing element's own error passes and the
        // output holds the elements converted before it.
        out.clear();
        out.reserve(in.size());
        for (double value : in)
            out.push_back(element(value));
        return;
    }
    TransformInto(in, out, element, kCorrectionThreshold);
}

[[noreturn]] void RaiseMissingPolynomial() {
    RaiseVukError("CalibrationTransformatorHPCImpl", 140,
                  "Veln::QEL::Transformation::CalibrationTransformatorHPC::SetHPCPolynomial",
                  "HPC polynomial missing");
}

CVUKPtr<ICalibrationTransformator> NewDefaultDecoratee() {
    return CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorLinearGuid());
}

} // namespace

CalibrationTransformatorHPC::CalibrationTransformatorHPC()
    : Component(_Bool(true)),
      polynomial_(CreateComponent<ICalibrationPolynomialHPC>(GetCalibrationPolynomialHPCGuid())) {
    decoratee_ = NewDefaultDecoratee();
}

CalibrationTransformatorHPC::CalibrationTransformatorHPC(
    CVUKPtr<ICalibrationPolynomialHPC> polynomial)
    : Component(_Bool(true)), use_(true) {
    decoratee_ = NewDefaultDecoratee();
    SetHPCPolynomial(polynomial);
}

CalibrationTransformatorHPC::CalibrationTransformatorHPC(
    CVUKPtr<ICalibrationTransformator> decoratee, CVUKPtr<ICalibrationPolynomialHPC> polynomial)
    : Component(_Bool(false)), MassMappingFrame(decoratee), use_(true) {
    SetHPCPolynomial(polynomial);
}

// The copy shares the source's correction (with its range): it was built from the polynomial the
// copy holds, so rebuilding it would only repeat the work.
CalibrationTransformatorHPC::CalibrationTransformatorHPC(const CalibrationTransformatorHPC& other)
    : IObject(other), ICalibrationTransformator(other), ICalibrationTransformatorDecorator(other),
      ICalibrationSerializationTransformators(other), ICalibrationTransformatorHPC(other),
      Component(other), MassMappingFrame(other), polynomial_(other.polynomial_.Clone()),
      use_(other.use_), searchWidth_(other.searchWidth_), correction_(other.correction_) {}

CVUKPtr<ICalibrationPolynomialHPC> CalibrationTransformatorHPC::GetHPCPolynomial() {
    return polynomial_.Clone();
}

void CalibrationTransformatorHPC::SetHPCPolynomial(CVUKPtr<ICalibrationPolynomialHPC> polynomial) {
    if (!polynomial)
        RaiseMissingPolynomial();
    CVUKPtr<ICalibrationPolynomialHPC> copy = polynomial.Clone();
    if (!copy)
        RaiseMissingPolynomial();
    std::vector<double> coefficients = copy->GetCoefficients();
    if (coefficients.empty()) {
        // A polynomial without coefficients builds no correction. A layer that corrects keeps its
        // correction and the polynomial it was built from, so that what it writes describes what
        // it converts; a layer without correction takes the new polynomial (it converts as its
        // decoratee with either).
        if (!correction_)
            polynomial_ = copy;
        return;
    }
    // The damping is derived from the correction's own end values, whatever the use flag says now:
    // the stored forms keep only the polynomial and the flag, and every restore derives the damping
    // of a layer that corrects, so a layer switched on later must convert as they do.
    auto correction = std::make_shared<const HPCCorrection>(std::move(coefficients),
                                                            copy->GetMinMass(), copy->GetMaxMass());
    polynomial_ = copy;
    correction_ = std::move(correction);
}

double CalibrationTransformatorHPC::ApplyHPC(double mass) {
    const HPCCorrection* correction = Applied();
    return correction ? ApplyElement{correction}(mass) : mass;
}

double CalibrationTransformatorHPC::InvertHPC(double value) {
    const HPCCorrection* correction = Applied();
    return correction ? InvertElement{correction, searchWidth_}(value) : value;
}

void CalibrationTransformatorHPC::ApplyHPC(const Doubles& masses, Doubles& corrected) {
    if (const HPCCorrection* correction = Applied())
        CorrectInto(masses, corrected, ApplyElement{correction});
    else
        CorrectInto(masses, corrected, Unchanged{});
}

void CalibrationTransformatorHPC::InvertHPC(const Doubles& corrected, Doubles& masses) {
    if (const HPCCorrection* correction = Applied())
        CorrectInto(corrected, masses, InvertElement{correction, searchWidth_});
    else
        CorrectInto(corrected, masses, Unchanged{});
}

void CalibrationTransformatorHPC::ToInnerMassesInPlace(Doubles& values) {
    if (const HPCCorrection* correction = Applied())
        CorrectEach(values, ApplyElement{correction});
    else
        CorrectEach(values, Unchanged{});
}

void CalibrationTransformatorHPC::FromInnerMassesInPlace(Doubles& values) {
    if (const HPCCorrection* correction = Applied())
        CorrectEach(values, InvertElement{correction, searchWidth_});
    else
        CorrectEach(values, Unchanged{});
}

_Bool CalibrationTransformatorHPC::IsEqual(CVUKPtr<ICalibrationTransformator> other) {
    if (!DecorateeEquals(other))
        return _Bool(false);
    CVUKDynPtr<ICalibrationTransformatorHPC> hpc(other);
    if (!hpc)
        return _Bool(false);
    return HeldPolynomialsEqual(polynomial_, hpc->GetHPCPolynomial());
}

void CalibrationTransformatorHPC::SerializeDataToBlob(std::vector<unsigned char>& blob) {
    // The record is filled and measured first, so that a refused layer appends nothing.
    HpcBlobRecord record;
    MapQEL2KZF(record, CVUKPtr<ICalibrationTransformatorHPC>(this));
    EncodedRecordSize(record);
    // One HPC record follows the payload; a second layer's record would stand where the reader
    // expects the extension.
    if (GetCalibrationUtilities()->IsHPCDecorated(Decoratee()))
        RaiseSerializationError(SerializationErrors::kNestedHPCLayerBlob);
    DecoratorFrame::SerializeDataToBlob(blob); // the decoratee's payload
    AppendRecord(record, blob);
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorHPC>();

} // namespace Veln::QEL::Transformation
