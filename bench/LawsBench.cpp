// Every law's array conversions against hand-written loops of the same law, in one run, for
// n = 1e3, 1e4, 1e5, 1e6:
//   <Law>/<Form>/Library1T     the library on one thread (OpenMP's team limited to 1)
//   <Law>/<Form>/HandVector1T  the law written branch-free by hand in an AVX2 loop the compiler
//                              vectorises, failures checked after the loop
//   <Law>/<Form>/HandScalar1T  the law written by hand as a plain scalar loop
//   <Law>/<Form>/Library       the library with the default team
//   <Law>/<Form>/HandSerial    the vectorised hand loop, serially (as HandVector1T)
//   <Law>/<Form>/HandParallel  the vectorised hand loop as `omp parallel for simd` on the default
//   team
// Targets: Library1T within 1.25x of HandVector1T; for laws with a square root or a division at
// most 0.4x HandScalar1T; Library within 1.25x of the better of HandSerial and HandParallel. Use
// --benchmark_repetitions and the minimum on a shared machine.
#include "Transformation/Utilities/Constants/TOFUtilitiesAccess.h"
#include "interfaces/QEL/ICalibrationConstantsFunctional.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationConstantsPhysicalFTMS.h"
#include "interfaces/QEL/ICalibrationTransformator.h"
#include "interfaces/QEL/ModuleEntry.h"
#include "platform/Components/OutsideComponents.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreation.h"
#include "registry/TypedCreationHelpers.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

// Out of line and cold, so the throw adds no code to the loops that call the scalar laws. Those
// laws reach it on a negative discriminant, where no real root exists.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowFailed() {
    throw std::logic_error("failed");
}

// Chooses between two values already computed, without a jump, so a loop around it can be
// vectorised. Negating the condition gives a mask of all ones for true and zero for false; the
// masks keep the bits of one argument and drop the other's. A NaN or infinity in the argument not
// chosen therefore leaves no trace in the result.
inline double Pick(bool condition, double a, double b) {
    const std::uint64_t mask = -static_cast<std::uint64_t>(condition);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & mask) |
                                 (std::bit_cast<std::uint64_t>(b) & ~mask));
}

/// Hand-written laws: Scalar as a caller would write the formula, Vector branch-free (NaN where
/// Scalar throws). Coefficients are run-time values, as a caller's would be.
struct TOFQuadraticHand {
    // a2 is the library's c1 itself, a its signed square root and sign the sign of both. They are
    // worked out once in From, so the loops don't repeat that square root.
    double c0, c2, sign, a, a2, rawOffset, rawStep, indexOffset;
    static TOFQuadraticHand From(const CVUKPtr<ICalibrationTransformator>& t);
    // Solves c2 y^2 + a y + (c0 - r) = 0 for y, the signed square root of the mass. With c0 =
    // 1000, c1 = 100, c2 = 0.1 and raw = 5000 + 0.25 i, index 8000 gives r = 7000, d = 100 + 2400
    // = 2500, q = -30, y = -6000 / -30 = 200 and mass 40000.
    double IndexToMass(double index) const {
        const double r = (index + indexOffset) * rawStep + rawOffset;
        // Below c0 the mass is negative and its c2 term changes sign against y^2, so the
        // difference is taken the other way round. Both arms subtract four times a non-positive
        // difference times c2.
        const double d = c0 > r ? a2 - ((r - c0) * 4.0) * c2 : a2 - ((c0 - r) * 4.0) * c2;
        if (0 > d)
            ThrowFailed();
        // sign gives the root the same sign as a, so the sum doesn't cancel. Dividing c0 - r by q
        // also works for c2 = 0, where the usual division by 2 c2 would fail.
        const double q = (std::sqrt(d) * sign + a) * -0.5;
        const double y = (c0 - r) / q;
        // Squares y but keeps its sign, so y = -5 becomes mass -25 and masses below zero survive
        // the way there and back.
        return 0 > y ? (-y) * y : y * y;
    }
    // The same steps as IndexToMass with both arms computed and one picked. There is no test for a
    // negative d: its square root is NaN, which runs through q and y into the result, where
    // SerialVectorLoop finds it.
    double IndexToMassVector(double index) const {
        const double r = (index + indexOffset) * rawStep + rawOffset;
        const double below = r - c0, above = c0 - r;
        const double d = a2 - (Pick(c0 > r, below, above) * 4.0) * c2;
        const double q = (std::sqrt(d) * sign + a) * -0.5;
        const double y = above / q;
        return Pick(0 > y, (-y) * y, y * y);
    }
    // Evaluates the law forwards, with a times the root of the mass written as one signed root of
    // mass * c1. For the calibration traced above, mass 40000 gives 4000 + 2000 + 1000 = 7000 and
    // index (7000 - 5000) / 0.25 = 8000. The index isn't clamped, so it may be negative or
    // fractional.
    double MassToIndex(double mass) const {
        const double x = mass * a2;
        const double r = (mass * c2 + (0 > x ? -std::sqrt(-x) : std::sqrt(x))) + c0;
        return (r - rawOffset) / rawStep - indexOffset;
    }
    double MassToIndexVector(double mass) const {
        const double x = mass * a2;
        const bool negative = 0 > x;
        // The sign is removed before the root and put back after it; taking the root of a negative
        // x would give NaN for a mass that the scalar form handles.
        const double root = std::sqrt(Pick(negative, -x, x));
        const double r = (mass * c2 + Pick(negative, -root, root)) + c0;
        return (r - rawOffset) / rawStep - indexOffset;
    }
};

// The law without the c2 term: raw - c0 is the signed root of mass * c1, so the inverse is a
// signed square divided by c1 and has no discriminant that could fail. With c0 = 1000, c1 = 100,
// raw 10000 gives 9000^2 / 100 = 810000.
struct TOFLinearHand {
    double c0, c1, rawOffset, rawStep, indexOffset;
    static TOFLinearHand From(const CVUKPtr<ICalibrationTransformator>& t);
    double IndexToMass(double index) const {
        const double y = ((index + indexOffset) * rawStep + rawOffset) - c0;
        return (0 > y ? (-y) * y : y * y) / c1;
    }
    double IndexToMassVector(double index) const {
        const double y = ((index + indexOffset) * rawStep + rawOffset) - c0;
        return Pick(0 > y, (-y) * y, y * y) / c1;
    }
    double MassToIndex(double mass) const {
        const double x = mass * c1;
        const double r = (0 > x ? -std::sqrt(-x) : std::sqrt(x)) + c0;
        return (r - rawOffset) / rawStep - indexOffset;
    }
    double MassToIndexVector(double mass) const {
        const double x = mass * c1;
        const bool negative = 0 > x;
        const double root = std::sqrt(Pick(negative, -x, x));
        return ((Pick(negative, -root, root) + c0) - rawOffset) / rawStep - indexOffset;
    }
};

/// The coefficients and axis of a library transformator, read through the interfaces.
struct Coefficients {
    // The defaults stand for terms a law doesn't have: c2, c3, shift and points stay 0 and
    // rootFlag stays true when the constants don't offer the matching interface.
    double c0 = 0, c1 = 0, c2 = 0, c3 = 0, shift = 0, a0 = 0, a1 = 1, points = 0;
    bool rootFlag = true;
};
// Asks the constants for one interface after the other and copies what each one offers. The linear
// functional interface and the linear axis are used without a test, so each calibration passed in
// must provide both; the quadratic, cubic, shift and FTMS ones are optional.
Coefficients CoefficientsOf(const CVUKPtr<ICalibrationTransformator>& t) {
    Coefficients c;
    const CVUKDynPtr<ICalibrationConstantsFunctionalComputationLinear> linear(
        t->GetFunctionalConstants());
    c.c0 = linear->GetCoefficient0();
    c.c1 = linear->GetCoefficient1();
    if (const CVUKDynPtr<ICalibrationConstantsFunctionalComputationQuadratic> q{
            t->GetFunctionalConstants()}) {
        c.c2 = q->GetCoefficient2();
        c.rootFlag = q->GetRootFlag();
    }
    if (const CVUKDynPtr<ICalibrationConstantsFunctionalComputationCubic> cubic{
            t->GetFunctionalConstants()})
        c.c3 = cubic->GetCoefficient3();
    if (const CVUKDynPtr<ICalibrationConstantsFunctionalComputationShift> shift{
            t->GetFunctionalConstants()})
        c.shift = shift->GetShift();
    const CVUKDynPtr<ICalibrationConstantsPhysicalLinear> axis(t->GetPhysicalConstants());
    c.a0 = axis->GetA0();
    c.a1 = axis->GetA1();
    if (const CVUKDynPtr<ICalibrationConstantsPhysicalFTMS> ftms{t->GetPhysicalConstants()})
        c.points = ftms->GetPointCount();
    double values[] = {c.c0, c.c1, c.c2, c.c3, c.shift, c.a0, c.a1, c.points};
    benchmark::DoNotOptimize(values); // run-time values, as a caller's would be
    return c;
}

// c1 = -4 gives sign -1 and a = -2, while a2 stays -4. sign and a must agree, as the sum in q
// relies on it. The index offset is 0 because these calibrations are compared on plain indices.
TOFQuadraticHand TOFQuadraticHand::From(const CVUKPtr<ICalibrationTransformator>& t) {
    const Coefficients k = CoefficientsOf(t);
    return {k.c0,
            k.c2,
            0 > k.c1 ? -1.0 : 1.0,
            0 > k.c1 ? -std::sqrt(-k.c1) : std::sqrt(k.c1),
            k.c1,
            k.a0,
            k.a1,
            0.0};
}
TOFLinearHand TOFLinearHand::From(const CVUKPtr<ICalibrationTransformator>& t) {
    const Coefficients k = CoefficientsOf(t);
    return {k.c0, k.c1, k.a0, k.a1, 0.0};
}

// Signed root: 9 gives 3 and -9 gives -3.
inline double SignedSqrtHand(double x) {
    return 0 > x ? -std::sqrt(-x) : std::sqrt(x);
}
// Gives the same values as SignedSqrtHand without a jump, for use inside the vector loops.
inline double SignedSqrtVector(double x) {
    const bool negative = 0 > x;
    const double root = std::sqrt(Pick(negative, -x, x));
    return Pick(negative, -root, root);
}

/// TOF2 cubic: raw = P(m + shift), P(m) = ((y c3 + c2) y + a) y + c0 with y = ssqrt(m); the
/// inverse from the quadratic root with a rescale and two Newton steps for positive roots.
struct TOF2CubicHand {
    // Unlike the TOF structs above, this one keeps the whole Coefficients and adds only the two
    // values derived from c1.
    Coefficients k;
    double a, sign;
    static TOF2CubicHand From(const CVUKPtr<ICalibrationTransformator>& t) {
        return TOF2CubicHand(CoefficientsOf(t));
    }
    explicit TOF2CubicHand(const Coefficients& c)
        : k(c), a(SignedSqrtHand(c.c1)), sign(0 > c.c1 ? -1.0 : 1.0) {}
    // Horner form of raw = c0 + a y + c2 y^2 + c3 y^3. With c0 = 1000, a = 10, c2 = 0.1, c3 =
    // 1e-5, mass 10000 has y = 100 and gives 1000 + 1000 + 1000 + 10 = 3010. The shift is left to
    // the callers.
    double P(double mass) const {
        const double y = SignedSqrtHand(mass);
        return ((y * k.c3 + k.c2) * y + a) * y + k.c0;
    }
    double PVector(double mass) const {
        const double y = SignedSqrtVector(mass);
        return ((y * k.c3 + k.c2) * y + a) * y + k.c0;
    }
    // Starts from the root of the law without its c3 term, then corrects it towards the cubic. The
    // raw value 3010 from the example at P gives a first y of about 100.333, which the rescale
    // brings to about 99.997 and the Newton steps to 100.
    double IndexToMass(double index) const {
        const double r = index * k.a1 + k.a0;
        const double d =
            k.c0 > r ? k.c1 - ((r - k.c0) * 4.0) * k.c2 : k.c1 - ((k.c0 - r) * 4.0) * k.c2;
        if (0 > d)
            ThrowFailed();
        double y = (k.c0 - r) / ((std::sqrt(d) * sign + a) * -0.5);
        // With c3 = 0 the quadratic root is already the answer, and roots that aren't positive are
        // left as they are. A NaN can't arrive here, since a negative d has thrown before.
        if (y > 0 && k.c3 != 0) {
            // Scales y by the wanted raw value over the raw value the cubic gives at y, a cheap
            // step that brings y close enough for two Newton steps.
            y = (y * r) / P(y * y);
            // The slope dP/dy is taken once, at the rescaled y, and used for both steps. The
            // vector form does the same; computing it anew in one of them would make the two forms
            // differ.
            const double derivative = ((y * 3.0) * k.c3 + k.c2 * 2.0) * y + a;
            y = y - (P(0 > y ? (-y) * y : y * y) - r) / derivative;
            y = y - (P(0 > y ? (-y) * y : y * y) - r) / derivative;
        }
        // P works on mass + shift, so the shift comes off last.
        return (0 > y ? (-y) * y : y * y) - k.shift;
    }
    // Computes the rescale and both Newton steps for each element, needed or not, and picks at the
    // end. What the unneeded steps produce, even a NaN, is dropped by the pick.
    double IndexToMassVector(double index) const {
        const double r = index * k.a1 + k.a0;
        const double below = r - k.c0, above = k.c0 - r;
        const double d = k.c1 - (Pick(k.c0 > r, below, above) * 4.0) * k.c2;
        const double y = above / ((std::sqrt(d) * sign + a) * -0.5);
        const double scaled = (y * r) / PVector(y * y);
        const double derivative = ((scaled * 3.0) * k.c3 + k.c2 * 2.0) * scaled + a;
        const double once =
            scaled -
            (PVector(Pick(0 > scaled, (-scaled) * scaled, scaled * scaled)) - r) / derivative;
        const double twice =
            once - (PVector(Pick(0 > once, (-once) * once, once * once)) - r) / derivative;
        // A NaN y from a negative discriminant fails y > 0, so y itself is picked and the NaN
        // still reaches the finite check.
        const double root = Pick(y > 0 && k.c3 != 0, twice, y);
        return Pick(0 > root, (-root) * root, root * root) - k.shift;
    }
    // Adds the shift that IndexToMass takes off, evaluates the cubic and undoes the axis; no root
    // search is needed in this direction.
    double MassToIndex(double mass) const { return (P(mass + k.shift) - k.a0) / k.a1; }
    double MassToIndexVector(double mass) const { return (PVector(mass + k.shift) - k.a0) / k.a1; }
};

/// Linear: mass = raw c1 + c0, so raw = (mass - c0) / c1.
struct LinearHand {
    Coefficients k;
    static LinearHand From(const CVUKPtr<ICalibrationTransformator>& t) {
        return LinearHand(CoefficientsOf(t));
    }
    explicit LinearHand(const Coefficients& c) : k(c) {}
    double IndexToMass(double index) const { return (index * k.a1 + k.a0) * k.c1 + k.c0; }
    // The formula has no branch and no failing case to remove, so the vector form can share it.
    double IndexToMassVector(double index) const { return IndexToMass(index); }
    // Undoes the law first and the axis second, the reverse of IndexToMass. With c0 = -5, c1 =
    // 0.01 and raw = 5000 + 0.25 i, index 4000 is raw 6000 and mass 55; back again, 60 / 0.01 =
    // 6000 and 1000 / 0.25 = 4000.
    double MassToIndex(double mass) const { return ((mass - k.c0) / k.c1 - k.a0) / k.a1; }
    double MassToIndexVector(double mass) const { return MassToIndex(mass); }
};

/// Tessara quadratic: mass = ((raw raw) c2 + raw c1) + c0, inverted through the near root.
struct TessaraQuadraticHand {
    Coefficients k;
    double sign;
    static TessaraQuadraticHand From(const CVUKPtr<ICalibrationTransformator>& t) {
        return TessaraQuadraticHand(CoefficientsOf(t));
    }
    explicit TessaraQuadraticHand(const Coefficients& c) : k(c), sign(0 > c.c1 ? -1.0 : 1.0) {}
    double IndexToMass(double index) const {
        const double x = index * k.a1 + k.a0;
        return ((x * x) * k.c2 + x * k.c1) + k.c0;
    }
    double IndexToMassVector(double index) const { return IndexToMass(index); }
    // Here the mass is the polynomial, so this direction needs the root. With c0 = 1, c1 = 0.05,
    // c2 = 1e-6, mass 52 gives d = -51, D = 0.002704, t = -0.051 and raw 1000. For c2 = 0 the same
    // lines reduce to (mass - c0) / c1.
    double MassToIndex(double mass) const {
        const double d = k.c0 - mass;
        const double D = k.c1 * k.c1 - (d * 4.0) * k.c2;
        if (0 > D)
            ThrowFailed();
        const double t = (std::sqrt(D) * sign + k.c1) * -0.5;
        return (d / t - k.a0) / k.a1;
    }
    // Leaves out the test of D; a negative one turns into NaN through the square root.
    double MassToIndexVector(double mass) const {
        const double d = k.c0 - mass;
        const double D = k.c1 * k.c1 - (d * 4.0) * k.c2;
        const double t = (std::sqrt(D) * sign + k.c1) * -0.5;
        return (d / t - k.a0) / k.a1;
    }
};

/// FTMS15: raw = P(1 / m), P(u) = (u c1 + c0) + (u u) c2, mass = 1 / (near root of P(u) = raw);
/// indices clamped to the N points.
struct FTMS15Hand {
    Coefficients k;
    double sign;
    static FTMS15Hand From(const CVUKPtr<ICalibrationTransformator>& t) {
        return FTMS15Hand(CoefficientsOf(t));
    }
    explicit FTMS15Hand(const Coefficients& c) : k(c), sign(0 > c.c1 ? -1.0 : 1.0) {}
    // Caps before flooring. With 10 points, 10 becomes 9, -3 becomes 0 and 9.5 stays 9.5, as only
    // values from the point count upwards are capped. A NaN fails both comparisons and passes
    // through.
    double Clamp(double index) const {
        if (index >= k.points)
            index = k.points - 1.0;
        if (index < 0.0)
            index = 0.0;
        return index;
    }
    // The second pick tests the capped value, not the index, to keep the order of Clamp: with 0
    // points the cap gives -1 and the floor then gives 0.
    double ClampVector(double index) const {
        const double capped = Pick(index >= k.points, k.points - 1.0, index);
        return Pick(capped < 0.0, 0.0, capped);
    }
    // Solves c2 u^2 + c1 u + (c0 - y) = 0 for u = 1 / mass. y = c0 makes d and the near root zero,
    // and the mass then comes out infinite.
    double IndexToMass(double index) const {
        const double y = Clamp(index) * k.a1 + k.a0;
        const double d = k.c0 - y;
        const double D = k.c1 * k.c1 - (d * 4.0) * k.c2;
        if (0 > D)
            ThrowFailed();
        const double t = (std::sqrt(D) * sign + k.c1) * -0.5;
        // d / t and t / c2 are the two roots of the same quadratic; the flag takes the one of
        // smaller size, d / t. The other needs a c2 that isn't zero.
        return 1.0 / (k.rootFlag ? d / t : t / k.c2);
    }
    double IndexToMassVector(double index) const {
        const double y = ClampVector(index) * k.a1 + k.a0;
        const double d = k.c0 - y;
        const double D = k.c1 * k.c1 - (d * 4.0) * k.c2;
        const double t = (std::sqrt(D) * sign + k.c1) * -0.5;
        // Both quotients are computed here, so c2 = 0 makes t / c2 non-finite; with the root flag
        // set it is dropped.
        return 1.0 / Pick(k.rootFlag, d / t, t / k.c2);
    }
    double MassToIndex(double mass) const {
        const double u = 1.0 / mass;
        return Clamp((((u * k.c1 + k.c0) + (u * u) * k.c2) - k.a0) / k.a1);
    }
    // Clamping comes last, so an infinite position ends on the first or last point and doesn't
    // count as a failure in the finite check.
    double MassToIndexVector(double mass) const {
        const double u = 1.0 / mass;
        return ClampVector((((u * k.c1 + k.c0) + (u * u) * k.c2) - k.a0) / k.a1);
    }
};

// Registers the module's class factory and the outside components, which the Make functions need
// before they can create objects. The entry object is held as a member, so it lives as long as the
// Framework.
struct Framework {
    Framework() {
        entry.reset(GetClassFactory());
        factory = Veln::VUK::FactoryRegistry::Register(
            Veln::VUK::CVUKDynPtr<Veln::VUK::IObjectFactory>(*entry));
        components = Components::RegisterOutsideComponents();
    }
    std::unique_ptr<Veln::VUK::CVUKPtr<Veln::VUK::IObject>> entry;
    Veln::VUK::FactoryRegistry::Cookie factory = 0, components = 0;
};

// A realistic TOF calibration: raw = 5000 + 0.25 i, law c0 = 1000, c1 = 100 (c2 = 0.1).
constexpr double kC0 = 1000, kC1 = 100, kC2 = 0.1, kRawOffset = 5000, kRawStep = 0.25;

// Both TOF laws share c0, c1 and the axis; the linear one gets c2 = 0. The hand laws don't use
// these constants directly but read the coefficients back from the finished object.
CVUKPtr<ICalibrationTransformator> MakeTOF(bool quadratic) {
    auto functional = CreateComponentWithArgs<ICalibrationConstantsFunctionalTOF1>(
        GetCalibrationConstantsFunctionalTOF1Guid(), kC0, ToTOF1Constant(kC1),
        quadratic ? kC2 : 0.0, -1);
    auto physical = CreateComponentWithArgs<ICalibrationConstantsPhysicalTOF>(
        GetCalibrationConstantsPhysicalTOFGuid(), kRawOffset, kRawStep);
    auto tof = CreateComponentWithArgs<ICalibrationTransformator>(
        quadratic ? GetCalibrationTransformatorTOFQuadraticGuid()
                  : GetCalibrationTransformatorTOFLinearGuid(),
        functional, physical);
    if (!tof)
        throw std::runtime_error("no transformator");
    return tof;
}

// RegisterLaw casts its loop counters to these two enums and uses the same counters as indices
// into kForms and kVariants, so the order here and there must match.
enum Form { kIndexToMass, kIndexToMassRange, kMassToIndex };
enum Variant { kLibrary1T, kHandVector1T, kHandScalar1T, kLibrary, kHandSerial, kHandParallel };

/// Limits OpenMP's default team to one thread while it lives.
class OneThread {
public:
    // The old limit is saved before the new one is set, because initialisers run before the body.
    // With active false the team is left alone, which lets Run declare one object for all
    // variants.
    explicit OneThread(bool active) : saved_(omp_get_max_threads()), active_(active) {
        if (active_)
            omp_set_num_threads(1);
    }
    // Puts the team size back, as the limit would otherwise carry over to the benchmarks that run
    // later in the same process.
    ~OneThread() {
        if (active_)
            omp_set_num_threads(saved_);
    }

private:
    int saved_;
    bool active_;
};

// The hand loops. The vector loops are compiled for AVX2 (without FMA) like the library's.
// One loop computing, one finding non-finite results (0 unless there is one: all exponent bits
// set).
template <class Value>
[[gnu::always_inline]] inline double SerialVectorLoop(const Value& value, double* out,
                                                      std::int64_t begin, std::int64_t end) {
#pragma omp simd
    // The results are computed first and checked in a second loop, which keeps the check out of
    // the arithmetic.
    for (std::int64_t k = begin; k < end; ++k)
        out[k] = value(k);
    std::uint64_t nonFinite = 0;
    // Shifts out the 11 exponent bits. For NaN and infinity they are 0x7ff, and adding 1 gives
    // 0x800, which shifts down to 1; any smaller exponent ends as 0. Integer operations keep the
    // loop free of branches.
    for (std::int64_t k = begin; k < end; ++k)
        nonFinite |= (((std::bit_cast<std::uint64_t>(out[k]) >> 52) & 0x7ff) + 1) >> 11;
    return static_cast<double>(nonFinite);
}

// Runs the loop in one piece or splits it into chunks over the team. Returns zero exactly when all
// results are finite: each chunk adds 0 or 1, so the sum is the number of chunks with a failure.
template <class Value>
[[gnu::always_inline]] inline double VectorLoop(const Value& value, double* out, std::int64_t n,
                                                bool parallel) {
    if (!parallel)
        return SerialVectorLoop(value, out, 0, n);
    constexpr std::int64_t kChunk = 1024;
    // Rounds up so that the rest gets a chunk of its own: 10000 elements make 10 chunks, the last
    // one from 9216 to 10000. 1000 elements fit in a single chunk, so there only one thread has
    // work.
    const std::int64_t chunks = (n + kChunk - 1) / kChunk;
    double poison = 0.0;
#pragma omp parallel for schedule(static) reduction(+ : poison)
    for (std::int64_t c = 0; c < chunks; ++c)
        poison += SerialVectorLoop(value, out, c * kChunk, std::min(n, (c + 1) * kChunk));
    return poison;
}

// The AVX2 target applies to this function, and the always_inline loops take it over by being
// inlined here. Returns false if a result isn't finite; out has been filled completely by then.
template <class Hand>
[[gnu::target("avx2"), gnu::noinline]] bool HandVectorLoop(const Hand& hand, Form form,
                                                           const double* in, double* out,
                                                           std::int64_t n, bool parallel) {
    double poison = 0.0;
    if (form == kMassToIndex)
        poison = VectorLoop([&](std::int64_t k) { return hand.MassToIndexVector(in[k]); }, out, n,
                            parallel);
    else if (form == kIndexToMass)
        poison = VectorLoop([&](std::int64_t k) { return hand.IndexToMassVector(in[k]); }, out, n,
                            parallel);
    else
        poison = VectorLoop(
            [&](std::int64_t k) {
                // The detour through int helps vectorising, since AVX2 converts 32-bit integers to
                // double but has no such instruction for 64-bit ones. It requires n to fit an int;
                // the largest size here is 1000000.
                return hand.IndexToMassVector(static_cast<double>(static_cast<int>(k)));
            },
            out, n, parallel);
    return poison == 0.0;
}

// Serves as a variant of its own and as the second pass after HandVectorLoop returns false. In
// that pass a negative discriminant throws, while a result that is merely infinite is written
// again. The form is tested outside the loops, so each loop holds only the law.
template <class Hand>
[[gnu::noinline]] void HandScalarLoop(const Hand& hand, Form form, const double* in, double* out,
                                      std::int64_t n) {
    if (form == kMassToIndex) {
        for (std::int64_t k = 0; k < n; ++k)
            out[k] = hand.MassToIndex(in[k]);
    } else if (form == kIndexToMassRange) {
        for (std::int64_t k = 0; k < n; ++k)
            out[k] = hand.IndexToMass(static_cast<double>(k));
    } else {
        for (std::int64_t k = 0; k < n; ++k)
            out[k] = hand.IndexToMass(in[k]);
    }
}

using Make = CVUKPtr<ICalibrationTransformator> (*)();

// Sets up one case outside the timed loop: framework, library object, hand law with the same
// coefficients, then inputs. As this is a template, the static Framework exists once for each Hand
// type and is built when that law first runs.
template <class Hand> void Run(benchmark::State& state, Make make, Form form, Variant variant) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    static Framework framework; // before the first object is made
    const auto tof = make();
    if (!tof)
        throw std::runtime_error("no transformator");
    const Hand hand = Hand::From(tof);
    std::vector<double> in(n), out(n);
    for (std::size_t k = 0; k < n; ++k)
        in[k] = static_cast<double>(k) + 0.25;
    // Replaces the indices by their masses, in place, so MassToIndex gets values that lie on the
    // calibration's axis.
    if (form == kMassToIndex)
        tof->IndexToMass(in, in);
    // Declared after the inputs are made and before the timed loop, so the limit holds for the
    // measurement and ends with the function.
    const OneThread limit(variant == kLibrary1T || variant == kHandVector1T ||
                          variant == kHandScalar1T);
    const std::int64_t count = static_cast<std::int64_t>(n);
    for (auto _ : state) {
        switch (variant) {
        case kLibrary1T:
        case kLibrary:
            // Library1T and Library make the same calls and differ only in the team size. The
            // range form takes its last index inclusively, so n - 1 yields the n elements of the
            // hand loops.
            if (form == kMassToIndex)
                tof->MassToIndex(in, out);
            else if (form == kIndexToMass)
                tof->IndexToMass(in, out);
            else
                tof->IndexToMass(0, static_cast<int>(n) - 1, out);
            break;
        // Both labels run the same serial loop. A redo by the scalar law falls inside the timing,
        // as it would cost a caller the same.
        case kHandVector1T:
        case kHandSerial:
            // Where a result is not finite, the caller redoes the loop with the scalar law.
            if (!HandVectorLoop(hand, form, in.data(), out.data(), count, false))
                HandScalarLoop(hand, form, in.data(), out.data(), count);
            break;
        case kHandParallel:
            if (!HandVectorLoop(hand, form, in.data(), out.data(), count, true))
                HandScalarLoop(hand, form, in.data(), out.data(), count);
            break;
        case kHandScalar1T:
            HandScalarLoop(hand, form, in.data(), out.data(), count);
            break;
        }
        // Makes the compiler treat the results as read, so it can't drop the loops that write
        // them.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Indexed by Form and Variant; the texts become part of the benchmark names and so of what a
// filter matches.
const char* const kForms[] = {"IndexToMass", "IndexToMassRange", "MassToIndex"};
const char* const kVariants[] = {"Library1T", "HandVector1T", "HandScalar1T",
                                 "Library",   "HandSerial",   "HandParallel"};

// Registers 3 forms by 6 variants at 4 sizes, 72 rows per law. Real time is used because the work
// of the other threads would be missing from the main thread's CPU time.
template <class Hand> void RegisterLaw(const char* law, Make make) {
    for (int form = 0; form < 3; ++form)
        for (int variant = 0; variant < 6; ++variant) {
            const std::string name =
                std::string(law) + "/" + kForms[form] + "/" + kVariants[variant];
            // The lambda runs long after this function has returned, so it captures make, form and
            // variant by value.
            benchmark::RegisterBenchmark(name.c_str(),
                                         [=](benchmark::State& state) {
                                             Run<Hand>(state, make, static_cast<Form>(form),
                                                       static_cast<Variant>(variant));
                                         })
                ->Arg(1000)
                ->Arg(10000)
                ->Arg(100000)
                ->Arg(1000000)
                ->UseRealTime();
        }
}

// The other families' calibrations, realistic where the law allows: TOF2 cubic on the TOF axis
// above; Linear mass = 0.01 raw - 5; Tessara quadratic on raw = (100 + i) / 10; FTMS15 with
// P(u) = (2e5 u + 10.5) + 0.5 u^2 on the axis (0, 1e6) over 1e6 points.
CVUKPtr<ICalibrationTransformator> MakeTOF2Cubic() {
    return CreateCalibrationTransformatorTOF2Cubic(
        CreateCalibrationConstantsFunctionalTOF2(kC0, ToTOF1Constant(kC1), kC2, 1e-5, 0.5),
        CreateCalibrationConstantsPhysicalTOF(kRawOffset, kRawStep));
}
CVUKPtr<ICalibrationTransformator> MakeLinear() {
    return CreateCalibrationTransformatorLinear(
        CreateCalibrationConstantsFunctionalLinear(-5, 0.01),
        CreateComponentWithArgs<ICalibrationConstantsPhysicalLinear>(
            GetCalibrationConstantsPhysicalLinearGuid(), kRawOffset, kRawStep));
}
// Index 9900 is raw (100 + 9900) / 10 = 1000, and its mass is 1 + 50 + 1 = 52.
CVUKPtr<ICalibrationTransformator> MakeTessaraQuadratic() {
    auto functional = CreateCalibrationConstantsFunctionalTessara();
    functional->SetQ0(1);
    functional->SetQ1(0.05);
    functional->SetQ2(1e-6);
    return CreateCalibrationTransformatorTessaraQuadratic(
        functional, CreateCalibrationConstantsPhysicalTessara(100, 10));
}
CVUKPtr<ICalibrationTransformator> MakeFTMS15() {
    // c0 = 10.5: no raw value of the axis (whole numbers) makes 1 / u infinite.
    auto functional = CreateCalibrationConstantsFunctionalFTMS1356(0.5, 10.5, 2e5, 5);
    // Selects the near root d / t; CoefficientsOf reads the flag back for the hand law.
    functional->SetRootFlag(true);
    return CVUKPtr<ICalibrationTransformator>(CreateCalibrationTransformatorFTMS15(
        functional, CreateComponentWithArgs<ICalibrationConstantsPhysicalFTMS>(
                        GetCalibrationConstantsPhysicalFTMSGuid(), 0.0, 1e6, 1000000)));
}
// Make is a plain function pointer without parameters, so the choice in MakeTOF is fixed by two
// small functions.
CVUKPtr<ICalibrationTransformator> MakeTOFLinear() {
    return MakeTOF(false);
}
CVUKPtr<ICalibrationTransformator> MakeTOFQuadratic() {
    return MakeTOF(true);
}

} // namespace

// The laws must be registered before RunSpecifiedBenchmarks, which picks from what is registered.
// No library object is made here; each one is made in Run, so a law that the filter leaves out
// creates nothing.
int main(int argc, char** argv) {
    RegisterLaw<TOFLinearHand>("TOFLinear", MakeTOFLinear);
    RegisterLaw<TOFQuadraticHand>("TOFQuadratic", MakeTOFQuadratic);
    RegisterLaw<TOF2CubicHand>("TOF2Cubic", MakeTOF2Cubic);
    RegisterLaw<LinearHand>("Linear", MakeLinear);
    RegisterLaw<TessaraQuadraticHand>("TessaraQuadratic", MakeTessaraQuadratic);
    RegisterLaw<FTMS15Hand>("FTMS15", MakeFTMS15);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
