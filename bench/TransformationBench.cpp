// Array conversions of a TOF quadratic calibration against hand-written loops of the same law, in
// one run: IndexToMass (vector, integer list, index range) and MassToIndex (vector) for n = 10 ..
// 1e7, each beside a plain serial loop and an `omp parallel for schedule(static)` loop; scalar
// IndexToMass through the interface beside the inline formula.
//
// Compare Library/<form>/<n> with Serial/<form>/<n> (targets: within 1.25x for n <= 1e4) and with
// Parallel/<form>/<n> (within 1.25x for n >= 1e5).
#include "Transformation/Utilities/Constants/TOFUtilitiesAccess.h"
#include "Transformation/Utilities/Transformations/MassRawLaws.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationTransformator.h"
#include "platform/Components/OutsideComponents.h"
#include "registry/ClassGuids.h"
#include "interfaces/QEL/ModuleEntry.h"
#include "registry/TypedCreation.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

// A realistic TOF calibration: raw = 5000 + 0.25 i (flight-time units), law c0 = 1000, c1 = 100,
// c2 = 0.1.
constexpr double kC0 = 1000, kC1 = 100, kC2 = 0.1, kRawOffset = 5000, kRawStep = 0.25;

// Kept out of line and marked cold so that building the exception adds only a branch to
// IndexToMass and the timed loops stay small.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowComplex() {
    throw std::logic_error("complex");
}

/// The same law written out by hand, as a caller would inline it. Its coefficients are run-time
/// values (as a caller's would be), so the compiler cannot fold them into the code.
struct HandLaw {
    // FromConstants fills these by position, so their order must match its initializer list. a is
    // the square root of a2, and sign selects which root of the quadratic IndexToMass returns.
    double c0, c2, sign, a, a2, rawOffset, rawStep, indexOffset;

    static HandLaw FromConstants() {
        double values[] = {kC0, kC2, 1.0, std::sqrt(kC1), kC1, kRawOffset, kRawStep, 0.0};
        benchmark::DoNotOptimize(values);
        return {values[0], values[1], values[2], values[3],
                values[4], values[5], values[6], values[7]};
    }

    // Solves c2*y*y + a*y + c0 = r for y, the signed square root of the mass. Index 8000 gives r =
    // 7000, d = 100 + 0.4 * 6000 = 2500, q = -(50 + 10) / 2 = -30, y = -6000 / -30 = 200 and a
    // mass of 40000.
    double IndexToMass(double index) const {
        const double r = (index + indexOffset) * rawStep + rawOffset;
        // Both branches add 4 * c2 * |r - c0| to a2, which mirrors the curve for raw values below
        // c0. With these constants d is at least 100, so the throw is not reached; that matters in
        // ParallelLoop, because an exception must not leave an OpenMP region.
        const double d = c0 > r ? a2 - ((r - c0) * 4.0) * c2 : a2 - ((c0 - r) * 4.0) * c2;
        if (0 > d)
            ThrowComplex();
        // Dividing c0 - r by q, not q by c2, avoids subtracting nearly equal numbers while a and
        // sign are positive. It also holds for c2 = 0, where q = -a and y = (r - c0) / a.
        const double q = (std::sqrt(d) * sign + a) * -0.5;
        const double y = (c0 - r) / q;
        // Squaring would drop the sign of y, so raw values below c0 are given negative masses
        // explicitly.
        return 0 > y ? (-y) * y : y * y;
    }
    // Evaluates the law forwards, taking the root of -x and negating it for a negative mass. Mass
    // 40000 gives r = 4000 + 2000 + 1000 = 7000 and index 2000 / 0.25 = 8000, which undoes the
    // example at IndexToMass.
    double MassToIndex(double mass) const {
        const double x = mass * a2;
        const double r = (mass * c2 + (0 > x ? -std::sqrt(-x) : std::sqrt(x))) + c0;
        return (r - rawOffset) / rawStep - indexOffset;
    }
};

// Registers the module's factory and the outside components before creating components by GUID,
// then builds the transformator from its functional and physical constants.
struct Setup {
    Setup() {
        entry.reset(GetClassFactory());
        factory = Veln::VUK::FactoryRegistry::Register(
            Veln::VUK::CVUKDynPtr<Veln::VUK::IObjectFactory>(*entry));
        components = Components::RegisterOutsideComponents();
        auto functional = CreateComponentWithArgs<ICalibrationConstantsFunctionalTOF1>(
            GetCalibrationConstantsFunctionalTOF1Guid(), kC0, ToTOF1Constant(kC1), kC2, -1);
        auto physical = CreateComponentWithArgs<ICalibrationConstantsPhysicalTOF>(
            GetCalibrationConstantsPhysicalTOFGuid(), kRawOffset, kRawStep);
        tof = CreateComponentWithArgs<ICalibrationTransformator>(
            GetCalibrationTransformatorTOFQuadraticGuid(), functional, physical);
        if (!tof)
            throw std::runtime_error("no transformator");
    }
    // Members are destroyed in reverse order, so tof lets go of its object before the module's
    // entry object is released. Keep entry first.
    std::unique_ptr<Veln::VUK::CVUKPtr<Veln::VUK::IObject>> entry;
    Veln::VUK::FactoryRegistry::Cookie factory = 0, components = 0;
    CVUKPtr<ICalibrationTransformator> tof;
};

// Built on the first call and shared by the benchmarks afterwards. Callers fetch it before their
// timing loop, so module start-up is not measured.
Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// The added 0.25 makes the indices fractional, unlike those of the integer list and range forms.
std::vector<double> Indices(std::size_t n) {
    std::vector<double> indices(n);
    for (std::size_t k = 0; k < n; ++k)
        indices[k] = static_cast<double>(k) + 0.25;
    return indices;
}
std::vector<int> WholeIndices(std::size_t n) {
    std::vector<int> indices(n);
    for (std::size_t k = 0; k < n; ++k)
        indices[k] = static_cast<int>(k);
    return indices;
}
// Masses derived from Indices(n) make MassToIndex work on values inside the calibrated range. The
// vector is passed empty and relies on IndexToMass to size it.
std::vector<double> Masses(std::size_t n) {
    std::vector<double> masses;
    TheSetup().tof->IndexToMass(Indices(n), masses);
    return masses;
}

enum Form { kVector, kIntList, kRange, kMassToIndex };

// Prepares the inputs of every form, whichever is measured, because the work before the state loop
// is not timed. The switch costs one branch per pass, not per element, and Hand pays the same.
void Library(benchmark::State& state, Form form) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    ICalibrationTransformator& tof = *TheSetup().tof;
    const std::vector<double> indices = Indices(n);
    const std::vector<int> whole = WholeIndices(n);
    const std::vector<double> masses = Masses(n);
    std::vector<double> out(n);
    for (auto _ : state) {
        switch (form) {
        case kVector:
            tof.IndexToMass(indices, out);
            break;
        case kIntList:
            tof.IndexToMass(whole, out);
            break;
        case kRange:
            // The last index is inclusive: n = 10 converts 0 to 9, the same ten values as the
            // hand-written range loop.
            tof.IndexToMass(0, static_cast<int>(n) - 1, out);
            break;
        case kMassToIndex:
            tof.MassToIndex(masses, out);
            break;
        }
        // Exposing the output pointer and then clobbering memory forces the compiler to perform
        // the stores on each pass.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

/// The hand-written loops: `element(k)` writes out[k]; serially or as `omp parallel for
/// schedule(static)` over the default team.
template <class Element> void SerialLoop(std::int64_t count, const Element& element) {
    for (std::int64_t k = 0; k < count; ++k)
        element(k);
}
// The threads share element, so it may write only its own out[k]; the lambdas in Hand do that and
// otherwise only read.
template <class Element> void ParallelLoop(std::int64_t count, const Element& element) {
#pragma omp parallel for schedule(static)
    for (std::int64_t k = 0; k < count; ++k)
        element(k);
}

template <bool kParallel> void Hand(benchmark::State& state, Form form) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const HandLaw law = HandLaw::FromConstants();
    const std::vector<double> indices = Indices(n);
    const std::vector<int> whole = WholeIndices(n);
    const std::vector<double> masses = Masses(n);
    std::vector<double> out(n);
    const double* in = indices.data();
    const int* ints = whole.data();
    const double* m = masses.data();
    double* o = out.data();
    const std::int64_t count = static_cast<std::int64_t>(n);
    // The loop kind is chosen at compile time, and the generic parameter keeps each lambda's own
    // type, so its body can be inlined into the loop.
    const auto run = [count](const auto& element) {
        if constexpr (kParallel)
            ParallelLoop(count, element);
        else
            SerialLoop(count, element);
    };
    for (auto _ : state) {
        switch (form) {
        case kVector:
            run([&](std::int64_t k) { o[k] = law.IndexToMass(in[k]); });
            break;
        case kIntList:
            run([&](std::int64_t k) { o[k] = law.IndexToMass(static_cast<double>(ints[k])); });
            break;
        case kRange:
            run([&](std::int64_t k) { o[k] = law.IndexToMass(static_cast<double>(k)); });
            break;
        case kMassToIndex:
            run([&](std::int64_t k) { o[k] = law.MassToIndex(m[k]); });
            break;
        }
        benchmark::DoNotOptimize(o);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

void Serial(benchmark::State& state, Form form) {
    Hand<false>(state, form);
}
void Parallel(benchmark::State& state, Form form) {
    Hand<true>(state, form);
}

// Runs seven sizes, 10 to 10000000. Wall-clock time is used because the main thread's CPU time
// would leave out the work of the other OpenMP threads.
void Sizes(benchmark::internal::Benchmark* b) {
    for (std::int64_t n = 10; n <= 10000000; n *= 10)
        b->Arg(n);
    b->UseRealTime();
}

// Registers the three variants under one form name and the same sizes, so that their rows can be
// compared directly.
#define QEL_FORM_BENCHMARKS(FORM, NAME)                                                            \
    BENCHMARK_CAPTURE(Library, NAME, FORM)->Apply(Sizes);                                          \
    BENCHMARK_CAPTURE(Serial, NAME, FORM)->Apply(Sizes);                                           \
    BENCHMARK_CAPTURE(Parallel, NAME, FORM)->Apply(Sizes);

QEL_FORM_BENCHMARKS(kVector, IndexToMassVector)
QEL_FORM_BENCHMARKS(kIntList, IndexToMassIntList)
QEL_FORM_BENCHMARKS(kRange, IndexToMassRange)
QEL_FORM_BENCHMARKS(kMassToIndex, MassToIndexVector)

// Scalar conversions: 1000 calls of the virtual IndexToMass against the inline formula.
void ScalarLibrary(benchmark::State& state) {
    // Fetching the reference once keeps the check for the static's initialization out of the timed
    // calls.
    ICalibrationTransformator& tof = *TheSetup().tof;
    const std::vector<double> indices = Indices(1000);
    for (auto _ : state)
        for (double index : indices)
            benchmark::DoNotOptimize(tof.IndexToMass(index));
    state.SetItemsProcessed(state.iterations() * 1000);
}
// Uses the same 1000 indices and the same per-value DoNotOptimize as ScalarLibrary, so the
// difference between them is the cost of the call and the library's own work.
void ScalarInline(benchmark::State& state) {
    const HandLaw law = HandLaw::FromConstants();
    const std::vector<double> indices = Indices(1000);
    for (auto _ : state)
        for (double index : indices)
            benchmark::DoNotOptimize(law.IndexToMass(index));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ScalarLibrary);
BENCHMARK(ScalarInline);

} // namespace

BENCHMARK_MAIN();
