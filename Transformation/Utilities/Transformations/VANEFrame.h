// VANEFrame<Class, Polynomial>: what the three VANE layers share on top of the decorator frame.
//
// A VANE layer replaces only the relation between raw and mass; index and raw are the
// decoratee's. The layer class supplies the two element operations
//   double MassToRawElement(double mass)   and   double RawToMassElement(double raw)
// and this frame builds every conversion from them:
//  - MassToRaw / RawToMass, scalar and vector, the vector forms through the shared array loops
//    (collected path from 100 elements);
//  - the mass-index conversions composed of the two: mass -> raw (own) -> index (decoratee), and
//    index -> raw (decoratee) -> mass (own); integer indices are first rounded as
//    (double)(int)(i + 0.5), truncating toward zero, so -3 converts index -2;
//  - the index range: from 8 indices the rounded indices through the vector forms (the decoratee's
//    IndexToRaw, then the own RawToMass), with the results and errors of the shared range
//    functor's element loop (collected path from 8 indices), which converts fewer indices and
//    every range the decoratee fails on;
//  - the layer's own calibration mode (0 until set; the decoratee's is not touched);
//  - the additional parameter: the held polynomial, set through the class's SetVANEPolynomial.
// The class declares the cost of each element operation (kMassToRawNanoseconds,
// kRawToMassNanoseconds), which only sizes the loops' thread teams. A class may also offer block
// forms of the element operations, MassToRawBlock and RawToMassBlock (see HasBlock in
// ArrayLoops.h), which the vector forms then use.
// The class keeps its typed polynomial in `polynomial_` (empty when never set; a refused one
// leaves the layer as it was) and implements SetVANEPolynomial, IsEqual, its strategy and its
// text.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include "Transformation/Utilities/Transformations/ArrayLoops.h"
#include "Transformation/Utilities/Transformations/DecoratorFrame.h"
#include "Transformation/Utilities/Transformations/NearestIndex.h"
#include "Transformation/Utilities/Transformations/TransformationFunctors.h"
#include "interfaces/QEL/ICalibrationTransformatorVANE.h"
#include "registry/FrameworkErrors.h"

namespace Veln::QEL::Transformation {

template <class Class>
concept VANEMassToRawBlocks = requires(const Class& c, const double* in, double* out,
                                       std::int64_t n, std::int64_t* redo) {
    { c.MassToRawBlock(in, out, n, redo) } -> std::same_as<std::int64_t>;
};
template <class Class>
concept VANERawToMassBlocks = requires(const Class& c, const double* in, double* out,
                                       std::int64_t n, std::int64_t* redo) {
    { c.RawToMassBlock(in, out, n, redo) } -> std::same_as<std::int64_t>;
};

template <class Class, class Polynomial>
class VANEFrame : public DecoratorFrame<Class>, public virtual ICalibrationTransformatorVANE {
public:
    // ICalibrationTransformatorVANE.
    CVUKPtr<ICalibrationPolynomialVANE> GetVANEPolynomial() override {
        return CVUKPtr<ICalibrationPolynomialVANE>(polynomial_);
    }

    // Parameter and mode.
    CVUKPtr<IAdditionalParameter> GetAdditionalParameter() override {
        return CVUKPtr<IAdditionalParameter>(polynomial_);
    }
    void SetAdditionalParameter(const CVUKPtr<IAdditionalParameter>& parameter) override {
        SetVANEPolynomial(CVUKDynPtr<ICalibrationPolynomialVANE>(parameter));
    }
    int GetCalibMode() override { return calibMode_; }
    void SetCalibMode(const int& mode) override { calibMode_ = mode; }

    // Mass and raw.
    void MassToRaw(Doubles& values) override { TransformInPlace(values, MassToRawOf{&Layer()}); }
    void MassToRaw(const Doubles& masses, Doubles& raws) override {
        TransformInto(masses, raws, MassToRawOf{&Layer()});
    }
    double MassToRaw(double mass) override { return Layer().MassToRawElement(mass); }
    void RawToMass(Doubles& values) override { TransformInPlace(values, RawToMassOf{&Layer()}); }
    void RawToMass(const Doubles& raws, Doubles& masses) override {
        TransformInto(raws, masses, RawToMassOf{&Layer()});
    }
    double RawToMass(double raw) override { return Layer().RawToMassElement(raw); }

    // Mass and index, composed.
    void MassToNearestIndex(const Doubles& masses, Ints& indices) override {
        Doubles raws;
        MassToRaw(masses, raws);
        this->Decoratee()->RawToNearestIndex(raws, indices);
    }
    int MassToNearestIndex(double mass) override { return NearestIndex(MassToIndex(mass)); }
    void MassToIndex(Doubles& values) override {
        MassToRaw(values);
        this->Decoratee()->RawToIndex(values);
    }
    void MassToIndex(const Doubles& masses, Doubles& indices) override {
        Doubles raws;
        MassToRaw(masses, raws);
        this->Decoratee()->RawToIndex(raws, indices);
    }
    double MassToIndex(double mass) override {
        return this->Decoratee()->RawToIndex(MassToRaw(mass));
    }
    void IndexToMass(Doubles& values) override {
        this->Decoratee()->IndexToRaw(values);
        RawToMass(values);
    }
    void IndexToMass(const Doubles& indices, Doubles& masses) override {
        Doubles raws;
        this->Decoratee()->IndexToRaw(indices, raws);
        RawToMass(raws, masses);
    }
    double IndexToMass(double index) override {
        return RawToMass(this->Decoratee()->IndexToRaw(index));
    }
    /// From the range threshold on, the rounded indices are converted in place by the vector
    /// forms, which give the element loop's results; should the decoratee fail on any index, the
    /// element loop converts the range instead, so that what the call raises and leaves in
    /// `masses` is always the element loop's (the layer's own conversion raises nothing and changes
    /// no state, so nothing of the first attempt remains).
    void IndexToMass(int first, int last, Doubles& masses) override {
        const std::size_t count = Functors::CheckedRangeCount(first, last, masses);
        if (count >= kRangeParallelThreshold) {
            try {
                masses.resize(count);
                for (std::size_t k = 0; k < count; ++k)
                    masses[k] = RoundedWholeIndex(first + static_cast<std::int64_t>(k));
                this->Decoratee()->IndexToRaw(masses);
                RawToMass(masses);
                return;
            } catch (...) {
            }
        }
        Functors::RangeTransformation(first, last, masses, [this](std::int64_t i) {
            return IndexToMass(RoundedIndex(static_cast<double>(i)));
        });
    }
    void IndexToMass(const Ints& indices, Doubles& masses) override {
        Doubles raws;
        this->Decoratee()->IndexToRaw(indices, raws);
        RawToMass(raws, masses);
    }
    double IndexToMass(int index) override {
        return IndexToMass(RoundedIndex(static_cast<double>(index)));
    }

protected:
    VANEFrame() = default;
    explicit VANEFrame(const CVUKPtr<ICalibrationTransformator>& decoratee)
        : DecoratorFrame<Class>(decoratee) {}
    VANEFrame(const VANEFrame& other)
        : IObject(other), ICalibrationTransformator(other),
          ICalibrationTransformatorDecorator(other), ICalibrationSerializationTransformators(other),
          ICalibrationTransformatorVANE(other), DecoratorFrame<Class>(other),
          calibMode_(other.calibMode_) {}
    ~VANEFrame() override = default;

    /// Equality of VANE layers that compare polynomials: `other` is a VANE layer over an equal
    /// decoratee whose polynomial this one's IsEqual accepts (or both hold none).
    _Bool DecorateeAndPolynomialEqual(const CVUKPtr<ICalibrationTransformator>& other) {
        CVUKDynPtr<ICalibrationTransformatorVANE> vane(other);
        if (!vane || !this->Decoratee()->IsEqual(vane->GetDecoratee()))
            return _Bool(false);
        return HeldPolynomialsEqual(polynomial_, vane->GetVANEPolynomial());
    }

    /// (double)(int)(index + 0.5), truncating toward zero.
    static double RoundedIndex(double index) { return static_cast<double>(NearestIndex(index)); }
    /// RoundedIndex of a whole number of the int range without its checks, so that a loop of it
    /// vectorises: i + 0.5 truncated toward zero is i from 0 on and i + 1 below.
    static double RoundedWholeIndex(std::int64_t i) {
        return static_cast<double>(i < 0 ? i + 1 : i);
    }

    /// The framework error for a polynomial of another kind (or none), at SetVANEPolynomial.
    [[noreturn]] static void RaiseTypeCastingProblem() {
        const std::string name = Class::kIdentity.className;
        RaiseVukError(name + "Impl", kTypeCastingLine,
                      "Veln::QEL::Transformation::" + name + "::SetVANEPolynomial",
                      "type casting problem");
    }
    static constexpr int kTypeCastingLine = 143;

    CVUKPtr<Polynomial> polynomial_; ///< the layer's own copy; empty when none is held
    int calibMode_ = 0;              ///< the layer's own calibration mode

private:
    // The element operations as loop functors, with the cost per element the class declares, so
    // that the loops size their thread teams.
    // The element operations raise nothing.
    struct MassToRawOf {
        const Class* layer;
        double operator()(double mass) const noexcept { return layer->MassToRawElement(mass); }
        std::int64_t Block(const double* in, double* out, std::int64_t n,
                           std::int64_t* redo) const requires VANEMassToRawBlocks<Class> {
            return layer->MassToRawBlock(in, out, n, redo);
        }
        static constexpr double kNanosecondsPerElement = Class::kMassToRawNanoseconds;
    };
    struct RawToMassOf {
        const Class* layer;
        double operator()(double raw) const noexcept { return layer->RawToMassElement(raw); }
        std::int64_t Block(const double* in, double* out, std::int64_t n,
                           std::int64_t* redo) const requires VANERawToMassBlocks<Class> {
            return layer->RawToMassBlock(in, out, n, redo);
        }
        static constexpr double kNanosecondsPerElement = Class::kRawToMassNanoseconds;
    };

    Class& Layer() { return static_cast<Class&>(*this); }
};

} // namespace Veln::QEL::Transformation
