// What every record mapping uses: a cast that refuses with the record's fixed message, and a check
// that a creation helper gave an object.
#pragma once

#include <stdexcept>

#include "interfaces/QEL/FrameworkTypes.h"

namespace Veln::QEL::Transformation {

/// `source` viewed as Interface; raises std::invalid_argument(message) when it is not one.
template <class Interface, class Source>
CVUKDynPtr<Interface> Require(const Source& source, const char* message) {
    CVUKDynPtr<Interface> view(source);
    if (!view)
        throw std::invalid_argument(message);
    return view;
}

/// `object` itself; raises std::invalid_argument when a creation helper gave nothing (a class
/// that is not registered with the framework).
template <class Pointer> Pointer Created(Pointer object) {
    if (!object)
        throw std::invalid_argument("failed to create calibration object for MapKZF2QEL");
    return object;
}

} // namespace Veln::QEL::Transformation
