// TransformatorComponent<Class, FunctionalInterface, PhysicalInterface>: the component side of a
// plain transformator (type record, creation callbacks, Clone), on top of Component<Class>.
//
// Create with arguments: no elements gives the default object; two elements must be functional
// constants offering FunctionalInterface and physical constants offering PhysicalInterface, and
// give the value constructor; anything else (another count, an element of another kind, an empty
// element) gives an empty pointer, so no transformator ever runs with empty constants.
#pragma once

#include <utility>
#include <vector>

#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

template <class Class, class FunctionalInterface, class PhysicalInterface>
class TransformatorComponent : public Component<Class> {
public:
    using CreationForms =
        ConstructorForms<ConstructorForm<CVUKPtr<FunctionalInterface>, CVUKPtr<PhysicalInterface>>>;

    static CVUKPtr<IObject> CreateWithArguments(const std::vector<CVUKPtr<IObject>>& args) {
        if (args.size() != 2)
            return Component<Class>::CreateWithArguments(args);
        // Each element is cast once, and the value constructor gets the casts as they are.
        CVUKDynPtr<FunctionalInterface> functional(args[0]);
        CVUKDynPtr<PhysicalInterface> physical(args[1]);
        if (!functional || !physical)
            return CVUKPtr<IObject>();
        return VUK::AdoptNewObject(new Class(std::move(functional), std::move(physical)));
    }

protected:
    explicit TransformatorComponent(_Bool flag) : Component<Class>(flag) {}
    TransformatorComponent(const TransformatorComponent& other) : Component<Class>(other) {}
};

} // namespace Veln::QEL::Transformation
