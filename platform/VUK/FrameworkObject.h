// Internal to the framework: the common IObject part of the framework's own classes (type records,
// boxed values, exceptions, the object collection, the type-list factory).
//
// Each class names its record once (kTypeName, ClassGuid()); Clone copies the object; objects are
// created with automatic deletion on.
#pragma once

#include "VelnVUK.h"

#include <utility>

namespace Veln::VUK::Internal {

template <class Derived> class FrameworkObject : public CVUK {
public:
    FrameworkObject() : CVUK(_Bool(true)) {}
    FrameworkObject(const FrameworkObject&) : CVUK(_Bool(true)) {}

    // A new heap object with automatic deletion, held by a smart pointer of the wanted interface.
    template <class Interface, class... Args> static CVUKPtr<Interface> Make(Args&&... args) {
        return CVUKPtr<Interface>(AdoptNewObject(new Derived(std::forward<Args>(args)...)));
    }

    CVUKPtr<IObject> Clone() const override {
        return AdoptNewObject(new Derived(static_cast<const Derived&>(*this)));
    }

    CVUKPtr<IType> GetType() const override {
        return Type::Create(Derived::kTypeName, "Veln.VUK", "Veln.VUK", Derived::ClassGuid(),
                            nullptr, nullptr);
    }
};

} // namespace Veln::VUK::Internal
