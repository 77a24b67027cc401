// The module's entry point GetClassFactory, for hosts that link the module or resolve the symbol.
#pragma once

#include "../VUK/IObject.h"

// A new class factory holding the module's classes; the caller owns the pointer and deletes it.
extern "C" Veln::VUK::CVUKPtr<Veln::VUK::IObject>* GetClassFactory();

// The entry point's type, for dlsym.
using GetClassFactoryFunction = Veln::VUK::CVUKPtr<Veln::VUK::IObject>* (*)();
