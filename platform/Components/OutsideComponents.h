// Public header of the outside calibration components (a library of their own): the TOF utilities
// and, later, the calibration utilities singleton. Hosts register the components' factory with the
// framework once; the calibration module then reaches them by class GUID or singleton name.
#pragma once

#include "VelnVUK.h"

namespace Veln::QEL::Components {

// A factory holding the type records of every outside component.
VUK_VISIBLE Veln::VUK::CVUKPtr<Veln::VUK::IObjectFactory> CreateOutsideComponentsFactory();

// Registers that factory with the framework; keep the cookie to unregister it.
VUK_VISIBLE Veln::VUK::FactoryRegistry::Cookie RegisterOutsideComponents();

} // namespace Veln::QEL::Components
