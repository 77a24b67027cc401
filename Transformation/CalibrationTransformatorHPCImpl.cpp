// The HPC layer (see the header).
#include "Transformation/CalibrationTransformatorHPCImpl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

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

constexpr std::uint32_t kHPCFunctionType = 9;
// Inversion: accept the first-order guess when H(guess) is this close to the value (m/z).
constexpr double kGuessTolerance = 1e-5;
constexpr const char* kNotInvertibleMessage =
    "hpc polynomial could not be inverted in a unique way";

// The correction loops attempt every element from one element on (a failed element makes the call
// raise the generic transformation error after the loop); whether threads are started is the
// shared loop's choice by work size.
constexpr std::size_t kCorrectionThreshold = 1;
// What one element costs, which sizes the loops' teams: the correction is a few multiply-adds
// inside its range and an exponential outside; an inversion is two corrections where the first
// guess holds, else a search of some fifty nanoseconds.
constexpr unsigned kApplyNanoseconds = 8;
constexpr unsigned kInvertNanoseconds = 40;

template <unsigned kNanoseconds, class Element>
void CorrectEach(std::vector<double>& values, Element element) {
    TransformInPlace(values, WithCost<kNanoseconds>(element), kCorrectionThreshold);
}

template <unsigned kNanoseconds, class Element>
void CorrectInto(const std::vector<double>& in, std::vector<double>& out, Element element) {
    if (&in != &out && omp_in_parallel()) {
        // Inside a parallel region: in order, the failing element's own error passes and the
        // output holds the elements converted before it.
        out.clear();
        out.reserve(in.size());
        for (double value : in)
            out.push_back(element(value));
        return;
    }
    TransformInto(in, out, WithCost<kNanoseconds>(element), kCorrectionThreshold);
}

[[noreturn]] void RaiseMissingPolynomial() {
    RaiseVukError("CalibrationTransformatorHPCImpl", 140,
                  "Veln::QEL::Transformation::CalibrationTransformatorHPC::SetHPCPolynomial",
                  "HPC polynomial missing");
}

// The toolbox function of the correction; its constructor either builds it or throws, so the status
// it reports is not looked at.
VELN::HRV::CFunction CorrectionFunction(const std::vector<double>& x,
                                        const std::vector<double>& y) {
    std::uint32_t status = 0;
    return VELN::HRV::CFunction(kHPCFunctionType, x, y, status);
}

CVUKPtr<ICalibrationTransformator> NewDefaultDecoratee() {
    return CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorLinearGuid());
}

} // namespace

CalibrationTransformatorHPC::Correction::Correction(const std::vector<double>& x,
                                                    const std::vector<double>& y)
    : function(CorrectionFunction(x, y)), value(x, y) {}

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

// The copy shares the source's correction function and takes its range with it: the function was
// built from the polynomial the copy holds, so rebuilding it would only repeat the work.
CalibrationTransformatorHPC::CalibrationTransformatorHPC(const CalibrationTransformatorHPC& other)
    : IObject(other), ICalibrationTransformator(other), ICalibrationTransformatorDecorator(other),
      ICalibrationSerializationTransformators(other), ICalibrationTransformatorHPC(other),
      Component(other), MassMappingFrame(other), polynomial_(other.polynomial_.Clone()),
      use_(other.use_), searchWidth_(other.searchWidth_), minMass_(other.minMass_),
      maxMass_(other.maxMass_), correction_(other.correction_) {}

CVUKPtr<ICalibrationPolynomialHPC> CalibrationTransformatorHPC::GetHPCPolynomial() {
    return polynomial_.Clone();
}

void CalibrationTransformatorHPC::SetHPCPolynomial(CVUKPtr<ICalibrationPolynomialHPC> polynomial) {
    if (!polynomial)
        RaiseMissingPolynomial();
    CVUKPtr<ICalibrationPolynomialHPC> copy = polynomial.Clone();
    if (!copy)
        RaiseMissingPolynomial();
    std::vector<double> y = copy->GetCoefficients();
    if (y.empty()) {
        // A polynomial without coefficients builds no correction. A layer that corrects keeps its
        // correction and the polynomial it was built from, so that what it writes describes what
        // it converts; a layer without correction takes the new polynomial (it converts as its
        // decoratee with either).
        if (!correction_)
            polynomial_ = copy;
        return;
    }
    const double minMass = copy->GetMinMass();
    const double maxMass = copy->GetMaxMass();
    // H(m) = m + p(m): the identity's 1 joins the linear coefficient.
    if (y.size() < 2)
        y.push_back(1.0);
    else
        y[1] += 1.0;
    std::vector<double> x{minMass, maxMass, 1.0};
    // Damping from the end corrections of the undamped function, whatever the use flag says now:
    // the stored forms keep only the polynomial and the flag, and every restore derives the damping
    // of a layer that corrects, so a layer switched on later must convert as they do. Its value
    // alone is built: the whole function twice would cost the layer's creation a second set of
    // element tables.
    const VELN::HRV::HPCExtendedPolynomial undamped(x, y);
    const auto endCorrection = [&](double m) { return undamped(m) - m; };
    const double dMin = endCorrection(minMass);
    const double dMax = endCorrection(maxMass);
    const double d = dMax > dMin ? dMax : dMin;
    const double c = std::exp(1.0) * 0.25 / (d * d);
    x[2] = c < 1.0 ? c : 1.0;
    auto correction = std::make_shared<const Correction>(x, y);

    polynomial_ = copy;
    minMass_ = minMass;
    maxMass_ = maxMass;
    correction_ = std::move(correction);
}

double CalibrationTransformatorHPC::ApplyHPC(double mass) {
    if (!use_ || !correction_)
        return mass;
    return correction_->value(mass);
}

double CalibrationTransformatorHPC::InvertHPC(double value) {
    if (!use_ || !correction_)
        return value;
    const double guess = (value - ApplyHPC(value)) + value;
    if (std::fabs(value - ApplyHPC(guess)) < kGuessTolerance)
        return guess;

    // Half-width of the search: the configured width, widened by twice the end corrections
    // (signed: a correction below zero never widens it).
    const double a = 2.0 * (ApplyHPC(maxMass_) - maxMass_);
    const double b = 2.0 * (ApplyHPC(minMass_) - minMass_);
    double width = searchWidth_ > a ? searchWidth_ : a;
    width = width > b ? width : b;
    std::uint32_t status = 0;
    double residual = 0.0;
    double solution =
        correction_->function.Inverse(value, value - width, value + width, status, residual);
    if (status != VELN::HRV::kFunctionStatusOk) {
        // Negative end corrections beyond the configured width move the root outside the first
        // interval: try once more with their magnitudes before giving up.
        const double wider = std::fmax(searchWidth_, std::fmax(std::fabs(a), std::fabs(b)));
        if (wider > width)
            solution = correction_->function.Inverse(value, value - wider, value + wider, status,
                                                     residual);
    }
    if (status != VELN::HRV::kFunctionStatusOk)
        throw std::logic_error(kNotInvertibleMessage);
    return solution;
}

void CalibrationTransformatorHPC::ApplyHPC(const Doubles& masses, Doubles& corrected) {
    CorrectInto<kApplyNanoseconds>(masses, corrected, [this](double m) { return ApplyHPC(m); });
}

void CalibrationTransformatorHPC::InvertHPC(const Doubles& corrected, Doubles& masses) {
    CorrectInto<kInvertNanoseconds>(corrected, masses, [this](double v) { return InvertHPC(v); });
}

void CalibrationTransformatorHPC::ToInnerMassesInPlace(Doubles& values) {
    CorrectEach<kApplyNanoseconds>(values, [this](double m) { return ApplyHPC(m); });
}

void CalibrationTransformatorHPC::FromInnerMassesInPlace(Doubles& values) {
    CorrectEach<kInvertNanoseconds>(values, [this](double v) { return InvertHPC(v); });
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
