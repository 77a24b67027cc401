// Array conversions of the FTMS15 (quadratic law in 1 / mass) and FTMS2 (linear law, raw = index)
// calibrations against hand-written loops of the same laws with the same index clamp, in one run:
// IndexToMass and MassToIndex on vectors of n = 10 .. 1e6 elements, each beside a plain serial
// loop and an `omp parallel for schedule(static)` loop.
//
// Compare Library/<law><form>/<n> with Serial/... (targets: within 1.25x for n <= 1e4) and with
// Parallel/... (within 1.25x for n >= 1e5).
#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationTransformatorFTMS.h"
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

// An ICR axis of 2^20 points from 1.05e6 down to 5e4 (mode 5: the raw offset one step past the
// last point), and an FTMS15 law f = 10 + 1e8 / m - 1e9 / m^2 (near root).
constexpr int kPoints = 1 << 20;
constexpr double kRawOffset = 5e4, kRawSpan = 1e6;
constexpr double kQ0 = 10, kQ1 = 1e8, kQ2 = -1e9;
// FTMS2: A = -100, B = 2e5, N = kPoints: c0 = 1e2 * kPoints, c1 = kPoints / 2e5; raw = index.
constexpr double kA2 = -100, kB2 = 2e5;

enum Law { kFTMS15, kFTMS2 };
enum Form { kIndexToMass, kMassToIndex };

[[noreturn, gnu::cold, gnu::noinline]] void ThrowComplex() {
    throw std::logic_error("complex");
}

/// Both laws written out by hand with run-time coefficients, as a caller would inline them.
struct HandLaws {
    double c0, c1, c2, sign, n, a, b, indexOffset; // FTMS15 with the mode-5 axis
    double l0, l1, a2, b2; // FTMS2: raw = m * l1 + l0 on the axis raw = index * b2 + a2

    static HandLaws Make() {
        const double n = kPoints;
        double v[] = {
            kQ0,     kQ1, kQ2, 1.0, n, kRawSpan + kRawOffset, -kRawSpan / n, 0.0, n * (kA2 * -1.0),
            n / kB2, 0.0, 1.0};
        benchmark::DoNotOptimize(v);
        return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]};
    }
    double Clamp(double x) const {
        if (x >= n)
            x = n - 1.0;
        if (x < 0.0)
            x = 0.0;
        return x;
    }
    double IndexToMass15(double index) const {
        const double raw = (Clamp(index) + indexOffset) * b + a;
        const double d = c0 - raw;
        const double discriminant = c1 * c1 - (d * 4.0) * c2;
        if (0 > discriminant)
            ThrowComplex();
        const double t = (std::sqrt(discriminant) * sign + c1) * -0.5;
        return 1.0 / (d / t);
    }
    double MassToIndex15(double mass) const {
        const double u = 1.0 / mass;
        const double raw = (u * c1 + c0) + (u * u) * c2;
        return Clamp((raw - a) / b - indexOffset);
    }
    // FTMS2 on the mode-2 axis: raw offset a2 = 0 and raw step b2 = 1 (still run-time values).
    double IndexToMass2(double index) const {
        return (((Clamp(index) + indexOffset) * b2 + a2) - l0) / l1;
    }
    double MassToIndex2(double mass) const {
        return Clamp(((mass * l1 + l0) - a2) / b2 - indexOffset);
    }
};

struct Setup {
    Setup() {
        entry.reset(GetClassFactory());
        factory = Veln::VUK::FactoryRegistry::Register(
            Veln::VUK::CVUKDynPtr<Veln::VUK::IObjectFactory>(*entry));
        components = Components::RegisterOutsideComponents();
        auto quadratic = CreateCalibrationConstantsFunctionalFTMS1356(kQ2, kQ0, kQ1, 5);
        quadratic->SetRootFlag(true);
        auto axis = CreateComponentWithArgs<ICalibrationConstantsPhysicalFTMS>(
            GetCalibrationConstantsPhysicalFTMSGuid(), kRawOffset, kRawSpan, kPoints);
        laws[kFTMS15] = CVUKPtr<ICalibrationTransformator>(
            CreateCalibrationTransformatorFTMS15(quadratic, axis));
        laws[kFTMS2] = CVUKPtr<ICalibrationTransformator>(CreateCalibrationTransformatorFTMS2(
            CreateCalibrationConstantsFunctionalFTMS2(kA2, kB2, kPoints), axis));
        if (!laws[kFTMS15] || !laws[kFTMS2])
            throw std::runtime_error("no transformator");
    }
    std::unique_ptr<Veln::VUK::CVUKPtr<Veln::VUK::IObject>> entry;
    Veln::VUK::FactoryRegistry::Cookie factory = 0, components = 0;
    CVUKPtr<ICalibrationTransformator> laws[2];
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

/// Indices spread over the whole axis, and their masses.
struct Inputs {
    std::vector<double> indices, masses;
    Inputs(Law law, std::size_t n) : indices(n) {
        for (std::size_t k = 0; k < n; ++k)
            indices[k] = static_cast<double>(k * (kPoints / n)) + 0.25;
        TheSetup().laws[law]->IndexToMass(indices, masses);
    }
};

void Library(benchmark::State& state, Law law, Form form) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    ICalibrationTransformator& t = *TheSetup().laws[law];
    const Inputs inputs(law, n);
    std::vector<double> out(n);
    for (auto _ : state) {
        if (form == kIndexToMass)
            t.IndexToMass(inputs.indices, out);
        else
            t.MassToIndex(inputs.masses, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

template <bool kParallel> void Hand(benchmark::State& state, Law law, Form form) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const HandLaws hand = HandLaws::Make();
    const Inputs inputs(law, n);
    std::vector<double> out(n);
    const double* in = form == kIndexToMass ? inputs.indices.data() : inputs.masses.data();
    double* o = out.data();
    const std::int64_t count = static_cast<std::int64_t>(n);
    const auto run = [&](auto element) {
        if constexpr (kParallel) {
#pragma omp parallel for schedule(static)
            for (std::int64_t k = 0; k < count; ++k)
                o[k] = element(in[k]);
        } else {
            for (std::int64_t k = 0; k < count; ++k)
                o[k] = element(in[k]);
        }
    };
    for (auto _ : state) {
        if (law == kFTMS15 && form == kIndexToMass)
            run([&hand](double x) { return hand.IndexToMass15(x); });
        else if (law == kFTMS15)
            run([&hand](double x) { return hand.MassToIndex15(x); });
        else if (form == kIndexToMass)
            run([&hand](double x) { return hand.IndexToMass2(x); });
        else
            run([&hand](double x) { return hand.MassToIndex2(x); });
        benchmark::DoNotOptimize(o);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

void Serial(benchmark::State& state, Law law, Form form) {
    Hand<false>(state, law, form);
}
void Parallel(benchmark::State& state, Law law, Form form) {
    Hand<true>(state, law, form);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (std::int64_t n = 10; n <= 1000000; n *= 10)
        b->Arg(n);
    b->UseRealTime();
}

#define QEL_FTMS_BENCHMARKS(LAW, FORM, NAME)                                                       \
    BENCHMARK_CAPTURE(Library, NAME, LAW, FORM)->Apply(Sizes);                                     \
    BENCHMARK_CAPTURE(Serial, NAME, LAW, FORM)->Apply(Sizes);                                      \
    BENCHMARK_CAPTURE(Parallel, NAME, LAW, FORM)->Apply(Sizes);

QEL_FTMS_BENCHMARKS(kFTMS15, kIndexToMass, FTMS15IndexToMass)
QEL_FTMS_BENCHMARKS(kFTMS15, kMassToIndex, FTMS15MassToIndex)
QEL_FTMS_BENCHMARKS(kFTMS2, kIndexToMass, FTMS2IndexToMass)
QEL_FTMS_BENCHMARKS(kFTMS2, kMassToIndex, FTMS2MassToIndex)

} // namespace

BENCHMARK_MAIN();
