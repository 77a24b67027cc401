// MassMappingFrame<Class>: the decorator frame of a layer that maps masses between its own scale
// and its decoratee's (the HPC correction, the PSD mass map). Raw and index are the decoratee's;
// every conversion from mass maps the masses to the decoratee's scale first, every conversion to
// mass maps the decoratee's masses back after it:
//   mass -> raw | index | nearest index:  decoratee(ToInner(mass))
//   raw | index -> mass:                  FromInner(decoratee(...))
// The class supplies the two maps in three forms each (a scalar, into another vector, in place):
//   double ToInnerMass(double mass);      void ToInnerMasses(const Doubles&, Doubles&);
//   void ToInnerMassesInPlace(Doubles&);  and the same three for FromInner.
// They may be private: the class befriends the frame. A vector form decides itself how it runs
// (parallel, serial, how it reports a failure); the frame only composes.
#pragma once

#include "Transformation/Utilities/Transformations/DecoratorFrame.h"

namespace Veln::QEL::Transformation {

template <class Class> class MassMappingFrame : public DecoratorFrame<Class> {
public:
    using Doubles = ICalibrationTransformator::Doubles;
    using Ints = ICalibrationTransformator::Ints;

    void MassToRaw(Doubles& values) override {
        Layer().ToInnerMassesInPlace(values);
        this->Decoratee()->MassToRaw(values);
    }
    void MassToRaw(const Doubles& masses, Doubles& raws) override {
        Doubles inner;
        Layer().ToInnerMasses(masses, inner);
        this->Decoratee()->MassToRaw(inner, raws);
    }
    double MassToRaw(double mass) override {
        return this->Decoratee()->MassToRaw(Layer().ToInnerMass(mass));
    }

    void RawToMass(Doubles& values) override {
        this->Decoratee()->RawToMass(values);
        Layer().FromInnerMassesInPlace(values);
    }
    void RawToMass(const Doubles& raws, Doubles& masses) override {
        Doubles inner;
        this->Decoratee()->RawToMass(raws, inner);
        Layer().FromInnerMasses(inner, masses);
    }
    double RawToMass(double raw) override {
        return Layer().FromInnerMass(this->Decoratee()->RawToMass(raw));
    }

    void MassToNearestIndex(const Doubles& masses, Ints& indices) override {
        Doubles inner;
        Layer().ToInnerMasses(masses, inner);
        this->Decoratee()->MassToNearestIndex(inner, indices);
    }
    int MassToNearestIndex(double mass) override {
        return this->Decoratee()->MassToNearestIndex(Layer().ToInnerMass(mass));
    }

    void MassToIndex(Doubles& values) override {
        Layer().ToInnerMassesInPlace(values);
        this->Decoratee()->MassToIndex(values);
    }
    void MassToIndex(const Doubles& masses, Doubles& indices) override {
        Doubles inner;
        Layer().ToInnerMasses(masses, inner);
        this->Decoratee()->MassToIndex(inner, indices);
    }
    double MassToIndex(double mass) override {
        return this->Decoratee()->MassToIndex(Layer().ToInnerMass(mass));
    }

    void IndexToMass(Doubles& values) override {
        this->Decoratee()->IndexToMass(values);
        Layer().FromInnerMassesInPlace(values);
    }
    void IndexToMass(const Doubles& indices, Doubles& masses) override {
        Doubles inner;
        this->Decoratee()->IndexToMass(indices, inner);
        Layer().FromInnerMasses(inner, masses);
    }
    double IndexToMass(double index) override {
        return Layer().FromInnerMass(this->Decoratee()->IndexToMass(index));
    }
    void IndexToMass(int first, int last, Doubles& masses) override {
        Doubles inner;
        this->Decoratee()->IndexToMass(first, last, inner);
        Layer().FromInnerMasses(inner, masses);
    }
    void IndexToMass(const Ints& indices, Doubles& masses) override {
        Doubles inner;
        this->Decoratee()->IndexToMass(indices, inner);
        Layer().FromInnerMasses(inner, masses);
    }
    double IndexToMass(int index) override {
        return Layer().FromInnerMass(this->Decoratee()->IndexToMass(index));
    }

protected:
    MassMappingFrame() = default;
    /// Holds a deep copy of `decoratee`.
    explicit MassMappingFrame(const CVUKPtr<ICalibrationTransformator>& decoratee)
        : DecoratorFrame<Class>(decoratee) {}
    MassMappingFrame(const MassMappingFrame&) = default;
    MassMappingFrame& operator=(const MassMappingFrame&) = delete;
    ~MassMappingFrame() override = default;

private:
    Class& Layer() { return static_cast<Class&>(*this); }
};

} // namespace Veln::QEL::Transformation
