// DecoratorFrame<Class>: what every decorator shares. A decorator wraps one transformator, its
// decoratee, and offers the whole ICalibrationTransformator contract itself: this frame passes
// every operation to the decoratee unchanged, and a decorator class overrides the few it changes (a
// mass correction before or after the decoratee, a clamp of results).
//
// Besides the pass-through the frame holds the decoratee and implements
//  - ICalibrationTransformatorDecorator: the decoratee shared in and out, the innermost mode;
//  - the two width operations, run on the decorator itself so that they use its own conversions;
//  - ICalibrationSerializationTransformators: the blob payload, type code, prefix and type part are
//    the decoratee's; the whole text is the shared template applied to the decorator itself;
//  - ownership: a constructor given a decoratee and the copy constructor store a deep copy (so a
//    cloned stack shares no transformator with its source); SetDecoratee / GetDecoratee share.
// An operation that needs the decoratee raises a framework error when the decorator holds none.
//
// A decorator class derives from Component<Class>, DecoratorFrame<Class> and its own interface, and
// implements IsEqual.
#pragma once

#include <string>
#include <vector>

#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "Transformation/Utilities/Transformations/TransformatorWidths.h"
#include "interfaces/QEL/ICalibrationPolynomial.h"
#include "interfaces/QEL/ICalibrationSerializationTransformators.h"
#include "interfaces/QEL/ICalibrationTransformatorDecorator.h"
#include "registry/FrameworkErrors.h"

namespace Veln::QEL::Transformation {

using VUK::CVUKDynPtr;

/// Equality of the polynomials two layers hold: both hold none, or `own` accepts `theirs`.
template <class Own, class Theirs>
_Bool HeldPolynomialsEqual(const CVUKPtr<Own>& own, const CVUKPtr<Theirs>& theirs) {
    if (!own || !theirs)
        return _Bool(!own && !theirs);
    return own->IsEqual(CVUKPtr<ICalibrationPolynomial>(theirs));
}

template <class Class>
class DecoratorFrame : public virtual ICalibrationTransformator,
                       public virtual ICalibrationTransformatorDecorator,
                       public virtual ICalibrationSerializationTransformators {
public:
    // ICalibrationTransformatorDecorator.
    CVUKPtr<ICalibrationTransformator> GetDecoratee() override { return decoratee_; }
    void SetDecoratee(CVUKPtr<ICalibrationTransformator> decoratee) override {
        decoratee_ = decoratee;
    }
    int GetInnermostCalibMode() override {
        if (CVUKDynPtr<ICalibrationTransformatorDecorator> inner{Decoratee()})
            return inner->GetInnermostCalibMode();
        return Decoratee()->GetCalibMode();
    }
    void SetInnermostCalibMode(int mode) override {
        if (CVUKDynPtr<ICalibrationTransformatorDecorator> inner{Decoratee()})
            inner->SetInnermostCalibMode(mode);
        else
            Decoratee()->SetCalibMode(mode);
    }

    // Constants management, passed through.
    double GetIndexOffset() override { return Decoratee()->GetIndexOffset(); }
    CVUKPtr<ICalibrationConstantsFunctional> GetFunctionalConstants() override {
        return Decoratee()->GetFunctionalConstants();
    }
    void SetFunctionalConstants(const CVUKPtr<ICalibrationConstantsFunctional>& c) override {
        Decoratee()->SetFunctionalConstants(c);
    }
    CVUKPtr<ICalibrationConstantsPhysical> GetPhysicalConstants() override {
        return Decoratee()->GetPhysicalConstants();
    }
    void SetPhysicalConstants(const CVUKPtr<ICalibrationConstantsPhysical>& c) override {
        Decoratee()->SetPhysicalConstants(c);
    }
    CVUKPtr<IAdditionalParameter> GetAdditionalParameter() override {
        return Decoratee()->GetAdditionalParameter();
    }
    void SetAdditionalParameter(const CVUKPtr<IAdditionalParameter>& p) override {
        Decoratee()->SetAdditionalParameter(p);
    }
    int GetCalibMode() override { return Decoratee()->GetCalibMode(); }
    void SetCalibMode(const int& mode) override { Decoratee()->SetCalibMode(mode); }
    int GetCalibrationStrategy() override { return Decoratee()->GetCalibrationStrategy(); }
    void SetIndexOffset(double indexOffset) override { Decoratee()->SetIndexOffset(indexOffset); }
    void AssimilateIndexOffset() override { Decoratee()->AssimilateIndexOffset(); }
    void SetRawRange(double first, double second) override {
        Decoratee()->SetRawRange(first, second);
    }

    // Conversions, passed through.
    void MassToRaw(Doubles& values) override { Decoratee()->MassToRaw(values); }
    void MassToRaw(const Doubles& masses, Doubles& raws) override {
        Decoratee()->MassToRaw(masses, raws);
    }
    double MassToRaw(double mass) override { return Decoratee()->MassToRaw(mass); }
    void RawToMass(Doubles& values) override { Decoratee()->RawToMass(values); }
    void RawToMass(const Doubles& raws, Doubles& masses) override {
        Decoratee()->RawToMass(raws, masses);
    }
    double RawToMass(double raw) override { return Decoratee()->RawToMass(raw); }
    void MassToNearestIndex(const Doubles& masses, Ints& indices) override {
        Decoratee()->MassToNearestIndex(masses, indices);
    }
    int MassToNearestIndex(double mass) override { return Decoratee()->MassToNearestIndex(mass); }
    void MassToIndex(Doubles& values) override { Decoratee()->MassToIndex(values); }
    void MassToIndex(const Doubles& masses, Doubles& indices) override {
        Decoratee()->MassToIndex(masses, indices);
    }
    double MassToIndex(double mass) override { return Decoratee()->MassToIndex(mass); }
    void IndexToMass(Doubles& values) override { Decoratee()->IndexToMass(values); }
    void IndexToMass(const Doubles& indices, Doubles& masses) override {
        Decoratee()->IndexToMass(indices, masses);
    }
    double IndexToMass(double index) override { return Decoratee()->IndexToMass(index); }
    void IndexToMass(int first, int last, Doubles& masses) override {
        Decoratee()->IndexToMass(first, last, masses);
    }
    void IndexToMass(const Ints& indices, Doubles& masses) override {
        Decoratee()->IndexToMass(indices, masses);
    }
    double IndexToMass(int index) override { return Decoratee()->IndexToMass(index); }
    void IndexToRaw(const Ints& indices, Doubles& raws) override {
        Decoratee()->IndexToRaw(indices, raws);
    }
    double IndexToRaw(int index) override { return Decoratee()->IndexToRaw(index); }
    void IndexToRaw(Doubles& values) override { Decoratee()->IndexToRaw(values); }
    void IndexToRaw(const Doubles& indices, Doubles& raws) override {
        Decoratee()->IndexToRaw(indices, raws);
    }
    double IndexToRaw(double index) override { return Decoratee()->IndexToRaw(index); }
    void RawToNearestIndex(const Doubles& raws, Ints& indices) override {
        Decoratee()->RawToNearestIndex(raws, indices);
    }
    int RawToNearestIndex(double raw) override { return Decoratee()->RawToNearestIndex(raw); }
    void RawToIndex(Doubles& values) override { Decoratee()->RawToIndex(values); }
    void RawToIndex(const Doubles& raws, Doubles& indices) override {
        Decoratee()->RawToIndex(raws, indices);
    }
    double RawToIndex(double raw) override { return Decoratee()->RawToIndex(raw); }

    // Widths: on the decorator itself, never passed through.
    double GetMassWidth(double mass, double indexWidth) override {
        return MassWidthOf(*this, mass, indexWidth);
    }
    double GetIndexWidth(double mass, double massWidth) override {
        return IndexWidthOf(*this, mass, massWidth);
    }

    // Serialization.
    void SerializeDataToBlob(std::vector<unsigned char>& blob) override {
        DecorateeSerialization()->SerializeDataToBlob(blob);
    }
    int GetSerializationType() override { return DecorateeSerialization()->GetSerializationType(); }
    void SerializeToString(std::string& text) override {
        SerializeTransformatorTemplate(Self(), text);
    }
    std::string GetPrefix() override { return DecorateeSerialization()->GetPrefix(); }
    void SerializeDataToString(std::string& text) override {
        DecorateeSerialization()->SerializeDataToString(text);
    }

protected:
    DecoratorFrame() = default;
    explicit DecoratorFrame(const CVUKPtr<ICalibrationTransformator>& decoratee)
        : decoratee_(decoratee.Clone()) {}
    DecoratorFrame(const DecoratorFrame& other)
        : IObject(other), ICalibrationTransformator(other),
          ICalibrationTransformatorDecorator(other), ICalibrationSerializationTransformators(other),
          decoratee_(other.decoratee_.Clone()) {}
    DecoratorFrame& operator=(const DecoratorFrame&) = delete;
    ~DecoratorFrame() override = default;

    /// The decoratee; raises a framework error when none is held.
    const CVUKPtr<ICalibrationTransformator>& Decoratee() const {
        if (!decoratee_)
            RaiseFrameError("decorator holds no decoratee");
        return decoratee_;
    }

    /// Whether `other` is a decorator over a decoratee equal to this one's.
    bool DecorateeEquals(const CVUKPtr<ICalibrationTransformator>& other) const {
        CVUKDynPtr<ICalibrationTransformatorDecorator> decorator(other);
        return decorator && static_cast<bool>(Decoratee()->IsEqual(decorator->GetDecoratee()));
    }

    /// This decorator as a transformator pointer (one more reference while it lives).
    CVUKPtr<ICalibrationTransformator> Self() {
        return CVUKPtr<ICalibrationTransformator>(static_cast<ICalibrationTransformator*>(this));
    }

    CVUKPtr<ICalibrationTransformator> decoratee_;

private:
    CVUKPtr<ICalibrationSerializationTransformators> DecorateeSerialization() const {
        CVUKDynPtr<ICalibrationSerializationTransformators> serialization(Decoratee());
        if (!serialization)
            RaiseFrameError("decoratee doesn't offer serialization interface");
        return serialization;
    }

    [[noreturn]] static void RaiseFrameError(const char* message) {
        const std::string name = Class::kIdentity.className;
        RaiseVukError(name + "Impl", kFrameErrorLine,
                      "Veln::QEL::Transformation::" + name + "::GetDecoratee", message);
    }

    static constexpr int kFrameErrorLine = 60;
};

} // namespace Veln::QEL::Transformation
