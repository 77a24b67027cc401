// OutsideComponent<Class>: the IObject part and the type record of an outside component, written
// once for every component of this library. A class names itself with kTypeName and kClassGuid; its
// record has namespace "Veln.QEL.Utilities", module "Veln.QEL.Components", version "2.1.73.0" and
// only a default-creation callback.
#pragma once

#include "VelnVUK.h"

namespace Veln::QEL::Components {

template <class Class> class OutsideComponent : public VUK::CVUK {
public:
    static VUK::CVUKPtr<VUK::IObject> CreateDefault() { return VUK::AdoptNewObject(new Class()); }
    static VUK::CVUKPtr<VUK::IType> GetStaticType() {
        return VUK::Type::Create(Class::kTypeName, "Veln.QEL.Utilities", "Veln.QEL.Components",
                                 "2.1.73.0", Class::kClassGuid, &CreateDefault, nullptr);
    }

    VUK::CVUKPtr<VUK::IObject> Clone() const override {
        return VUK::AdoptNewObject(new Class(static_cast<const Class&>(*this)));
    }
    VUK::CVUKPtr<VUK::IType> GetType() const override { return GetStaticType(); }

protected:
    OutsideComponent() : CVUK(VUK::_Bool(true)) {}
    OutsideComponent(const OutsideComponent& other) : IObject(other), CVUK(VUK::_Bool(true)) {}
};

} // namespace Veln::QEL::Components
