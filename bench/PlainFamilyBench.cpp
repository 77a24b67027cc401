// IndexToMass of the Linear, Tessara quadratic, TOF2 quadratic and TOF2 cubic calibrations (index
// range and vector, n = 1e3, 1e5, 1e7) against hand-written loops of the same laws, in one run.
//
// Compare Library/<law>_<form>/<n> with Serial/<law>_<form>/<n> (target: within 1.25x for n = 1e3)
// and with Parallel/<law>_<form>/<n> (within 1.25x for n >= 1e5).
#include "Transformation/Utilities/Constants/TOFUtilitiesAccess.h"
#include "interfaces/QEL/ICalibrationTransformator.h"
#include "interfaces/QEL/ModuleEntry.h"
#include "platform/Components/OutsideComponents.h"
#include "registry/TypedCreationHelpers.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

// Realistic calibrations on the raw axis raw = 5000 + 0.25 i.
constexpr double kRawOffset = 5000, kRawStep = 0.25;
// Linear: mass = 0.002 raw + 50.
constexpr double kLinearC0 = 50, kLinearC1 = 0.002;
// Tessara (offset 20000, scale 4 gives the same raw axis): mass = 1e-7 raw^2 + 0.002 raw + 50.
constexpr double kTessaraC2 = 1e-7;
// TOF2: c0 = 1000, c1 = 100, c2 = 0.1, shift 0.5, cubic term 1e-5.
constexpr double kTOFC0 = 1000, kTOFC1 = 100, kTOFC2 = 0.1, kShift = 0.5, kTOFC3 = 1e-5;

// Kept out of line and marked cold so that the throw adds only a compare and a branch to the loops
// that call Root.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowComplex() {
    throw std::logic_error("complex");
}

// Odd extension of the square root, undone by SignedSquare: -4 gives -2, and -2 gives -4 again.
double SignedSqrt(double x) {
    return 0 > x ? -std::sqrt(-x) : std::sqrt(x);
}
double SignedSquare(double y) {
    return 0 > y ? (-y) * y : y * y;
}

/// Coefficients as run-time values, as a caller's would be, so the compiler cannot fold them.
struct HandCoefficients {
    // The order must match the values array in Of, which fills this aggregate by position. sign
    // and a are derived from c1: for c1 = 100 they are 1 and 10.
    double c0, c1, c2, c3, shift, sign, a, rawOffset, rawStep, indexOffset;

    static HandCoefficients Of(double c0, double c1, double c2, double c3, double shift) {
        double values[] = {c0,         c1,       c2, c3, shift, 0 > c1 ? -1.0 : 1.0, SignedSqrt(c1),
                           kRawOffset, kRawStep, 0.0};
        // Forces the array into memory and makes the compiler assume it changed, so the values
        // read back below are unknown to it.
        benchmark::DoNotOptimize(values);
        return {values[0], values[1], values[2], values[3], values[4],
                values[5], values[6], values[7], values[8], values[9]};
    }
    double Raw(double index) const { return (index + indexOffset) * rawStep + rawOffset; }
};

struct HandLinear : HandCoefficients {
    double IndexToMass(double index) const { return Raw(index) * c1 + c0; }
};
struct HandTessara : HandCoefficients {
    double IndexToMass(double index) const {
        const double r = Raw(index);
        return ((r * r) * c2 + r * c1) + c0;
    }
};
// Solves c0 + a*y + c2*y*|y| = r for y, the signed square root of the unshifted mass, given
// positive c1 and a*a = c1. For r = 5000: d = 100 + 4 * 4000 * 0.1 = 1700, y = 8000 / (41.23 +
// 10), about 156.16, and the mass is about 24384.
struct HandTOF2Quadratic : HandCoefficients {
    double Root(double r) const {
        // Below c0 the sign of the c2 term flips, which makes the root odd around c0: r = 0 and r
        // = 2000 both give d = 500 and y of about -61.8 and 61.8.
        const double d = c0 > r ? c1 - ((r - c0) * 4.0) * c2 : c1 - ((c0 - r) * 4.0) * c2;
        if (0 > d)
            ThrowComplex();
        // sign gives the square root the sign of a, so the two add without cancellation, and the
        // quotient stays valid when c2 is 0.
        return (c0 - r) / ((std::sqrt(d) * sign + a) * -0.5);
    }
    double IndexToMass(double index) const { return SignedSquare(Root(Raw(index))) - shift; }
};
struct HandTOF2Cubic : HandTOF2Quadratic {
    double P(double mass) const {
        const double y = SignedSqrt(mass);
        return ((y * c3 + c2) * y + a) * y + c0;
    }
    // Refines the quadratic root by one scaling and two Newton steps. For raw 5000 the root 156.16
    // gives P of about 5038, scaling by 5000 / 5038 yields about 154.98, and the Newton steps
    // settle near 155.25.
    double IndexToMass(double index) const {
        const double r = Raw(index);
        double y = Root(r);
        // Without a cubic term the quadratic root is already the solution; a root at or below zero
        // also keeps the quadratic result.
        if (y > 0 && c3 != 0) {
            y = (y * r) / P(y * y);
            // The slope of P with respect to y, taken once at the scaled root and reused by both
            // steps, which saves a second evaluation.
            const double d = ((y * 3.0) * c3 + c2 * 2.0) * y + a;
            y = y - (P(SignedSquare(y)) - r) / d;
            y = y - (P(SignedSquare(y)) - r) / d;
        }
        return SignedSquare(y) - shift;
    }
};

// The values index Setup::laws, so a new law needs a larger array there as well as a case in Hand.
enum Law { kLinear, kTessara, kTOF2Quadratic, kTOF2Cubic };
enum Form { kRange, kVector };

struct Setup {
    Setup() {
        entry.reset(GetClassFactory());
        factory = Veln::VUK::FactoryRegistry::Register(
            Veln::VUK::CVUKDynPtr<Veln::VUK::IObjectFactory>(*entry));
        components = Components::RegisterOutsideComponents();
        auto linearPhysical = CreateComponentWithArgs<ICalibrationConstantsPhysicalLinear>(
            GetCalibrationConstantsPhysicalLinearGuid(), kRawOffset, kRawStep);
        laws[kLinear] = CreateCalibrationTransformatorLinear(
            CreateCalibrationConstantsFunctionalLinear(kLinearC0, kLinearC1), linearPhysical);
        auto tessara = CreateCalibrationConstantsFunctionalTessara(kLinearC0, kLinearC1);
        tessara->SetQ2(kTessaraC2);
        // The raw axis here is (i + 20000) / 4, so index 0 gives 5000 and index 4 gives 5001, as
        // on the other laws' axis.
        laws[kTessara] = CreateCalibrationTransformatorTessaraQuadratic(
            tessara,
            CreateCalibrationConstantsPhysicalTessara(kRawOffset / kRawStep, 1 / kRawStep));
        auto tofPhysical = CreateCalibrationConstantsPhysicalTOF(kRawOffset, kRawStep);
        laws[kTOF2Quadratic] = CreateCalibrationTransformatorTOF2Quadratic(
            CreateCalibrationConstantsFunctionalTOF2(kTOFC0, ToTOF1Constant(kTOFC1), kTOFC2, 0.0,
                                                     kShift),
            tofPhysical);
        laws[kTOF2Cubic] = CreateCalibrationTransformatorTOF2Cubic(
            CreateCalibrationConstantsFunctionalTOF2(kTOFC0, ToTOF1Constant(kTOFC1), kTOFC2, kTOFC3,
                                                     kShift),
            tofPhysical);
        // Throwing from the constructor leaves the static in TheSetup uninitialised, so the next
        // call tries the construction again.
        for (const auto& law : laws)
            if (!law)
                throw std::runtime_error("no transformator");
    }
    // Members are destroyed in reverse order, so the transformators are released before the entry
    // whose factory was registered.
    std::unique_ptr<Veln::VUK::CVUKPtr<Veln::VUK::IObject>> entry;
    Veln::VUK::FactoryRegistry::Cookie factory = 0, components = 0;
    CVUKPtr<ICalibrationTransformator> laws[4];
};

// Built on the first call, which Library makes ahead of its timed loop; the hand-written runs do
// not need it.
Setup& TheSetup() {
    static Setup setup;
    return setup;
}

std::vector<double> Indices(std::size_t n) {
    std::vector<double> indices(n);
    for (std::size_t k = 0; k < n; ++k)
        indices[k] = static_cast<double>(k) + 0.25;
    return indices;
}

void Library(benchmark::State& state, Law law, Form form) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    ICalibrationTransformator& t = *TheSetup().laws[law];
    const std::vector<double> indices = Indices(n);
    std::vector<double> out(n);
    for (auto _ : state) {
        // The last index is inclusive: n = 1000 asks for 0 to 999, exactly filling out.
        if (form == kRange)
            t.IndexToMass(0, static_cast<int>(n) - 1, out);
        else
            t.IndexToMass(indices, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

/// The hand-written loops: `element(k)` writes out[k]; a plain serial loop or
/// `omp parallel for schedule(static)` over the default team.
template <class Element> void SerialLoop(std::int64_t count, const Element& element) {
    for (std::int64_t k = 0; k < count; ++k)
        element(k);
}
// Iterations may run in any order, so element(k) must write only its own slot. An exception must
// not leave the parallel region; with the constants used here d in Root stays above c1, so
// ThrowComplex is not reached.
template <class Element> void ParallelLoop(std::int64_t count, const Element& element) {
#pragma omp parallel for schedule(static)
    for (std::int64_t k = 0; k < count; ++k)
        element(k);
}

template <class Hand, bool kParallel>
void RunHand(benchmark::State& state, const Hand& hand, Form form) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> indices = Indices(n);
    std::vector<double> out(n);
    const double* in = indices.data();
    double* o = out.data();
    const std::int64_t count = static_cast<std::int64_t>(n);
    const auto run = [count](const auto& element) {
        if constexpr (kParallel)
            ParallelLoop(count, element);
        else
            SerialLoop(count, element);
    };
    // The form is tested once per pass, outside the element loop, so it adds no cost per element.
    for (auto _ : state) {
        if (form == kRange)
            run([&](std::int64_t k) { o[k] = hand.IndexToMass(static_cast<double>(k)); });
        else
            run([&](std::int64_t k) { o[k] = hand.IndexToMass(in[k]); });
        benchmark::DoNotOptimize(o);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

template <bool kParallel> void Hand(benchmark::State& state, Law law, Form form) {
    switch (law) {
    case kLinear:
        RunHand<HandLinear, kParallel>(state, {HandCoefficients::Of(kLinearC0, kLinearC1, 0, 0, 0)},
                                       form);
        break;
    case kTessara:
        RunHand<HandTessara, kParallel>(
            state, {HandCoefficients::Of(kLinearC0, kLinearC1, kTessaraC2, 0, 0)}, form);
        break;
    case kTOF2Quadratic:
        RunHand<HandTOF2Quadratic, kParallel>(
            state, {HandCoefficients::Of(kTOFC0, kTOFC1, kTOFC2, 0, kShift)}, form);
        break;
    // Two brace levels, because the coefficients are the base of HandTOF2Quadratic, which is
    // itself the base of HandTOF2Cubic.
    case kTOF2Cubic:
        RunHand<HandTOF2Cubic, kParallel>(
            state, {{HandCoefficients::Of(kTOFC0, kTOFC1, kTOFC2, kTOFC3, kShift)}}, form);
        break;
    }
}

void Serial(benchmark::State& state, Law law, Form form) {
    Hand<false>(state, law, form);
}
void Parallel(benchmark::State& state, Law law, Form form) {
    Hand<true>(state, law, form);
}

// Wall time is needed for a fair comparison: the default CPU time covers the main thread and would
// miss work done by the rest of the OpenMP team.
void Sizes(benchmark::internal::Benchmark* b) {
    for (std::int64_t n : {1000, 100000, 10000000})
        b->Arg(n);
    b->UseRealTime();
}

// Registers the three variants under one NAME, so their results differ only in the leading
// function name and can be matched by size.
#define QEL_LAW_BENCHMARKS(LAW, FORM, NAME)                                                        \
    BENCHMARK_CAPTURE(Library, NAME, LAW, FORM)->Apply(Sizes);                                     \
    BENCHMARK_CAPTURE(Serial, NAME, LAW, FORM)->Apply(Sizes);                                      \
    BENCHMARK_CAPTURE(Parallel, NAME, LAW, FORM)->Apply(Sizes);

// Eight law and form pairs, three variants and three sizes make 72 runs.
QEL_LAW_BENCHMARKS(kLinear, kRange, Linear_Range)
QEL_LAW_BENCHMARKS(kLinear, kVector, Linear_Vector)
QEL_LAW_BENCHMARKS(kTessara, kRange, TessaraQuadratic_Range)
QEL_LAW_BENCHMARKS(kTessara, kVector, TessaraQuadratic_Vector)
QEL_LAW_BENCHMARKS(kTOF2Quadratic, kRange, TOF2Quadratic_Range)
QEL_LAW_BENCHMARKS(kTOF2Quadratic, kVector, TOF2Quadratic_Vector)
QEL_LAW_BENCHMARKS(kTOF2Cubic, kRange, TOF2Cubic_Range)
QEL_LAW_BENCHMARKS(kTOF2Cubic, kVector, TOF2Cubic_Vector)

} // namespace

BENCHMARK_MAIN();
