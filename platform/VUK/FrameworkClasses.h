// Internal to the framework: the type records of the framework's own creatable classes, which the
// object creation functions find below every registered factory.
#pragma once

#include "VelnVUK.h"

namespace Veln::VUK::Internal {

CVUKPtr<IType> GetExceptionType();
CVUKPtr<IType> GetObjectCollectionType();

// Raises a framework error of the framework itself (category "VUK").
[[noreturn]] void RaiseFrameworkError(const char* source, int line, const char* function,
                                      const char* identifier);

} // namespace Veln::VUK::Internal
