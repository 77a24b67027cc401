// The definition of RegisteredTypeRecord<Class> (declared in ComponentType.h), for the one source
// of each registered class, which instantiates it:
//
//   template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorTOFLinear>();
//
// The registration list sees only the declaration, so the type records, creation callbacks and
// virtual tables of the 44 classes are compiled each in its class's source, not all in one.
#pragma once

#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

template <class Class> CVUKPtr<IType> RegisteredTypeRecord() {
    return Class::GetStaticType();
}

} // namespace Veln::QEL::Transformation
