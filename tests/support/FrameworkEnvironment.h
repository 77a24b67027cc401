// The framework set-up every test binary runs with, as a host would do it: one class factory of the
// module (statically linked here) and the outside components' factory, both registered with the
// framework's factory registry for the whole run. Tests that need a factory of their own create
// one with GetClassFactory or construct Veln::VUK::Factory::ClassFactory directly.
#pragma once

#include "VelnVUK.h"

namespace QelTest {

// The class factory registered for the run.
Veln::VUK::CVUKPtr<Veln::VUK::IObjectFactory> RegisteredClassFactory();

// Takes the outside components' factory out of the registry and puts it back (a host that
// registers them late).
void UnregisterOutsideComponents();
void RegisterOutsideComponentsAgain();

} // namespace QelTest
