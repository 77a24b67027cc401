// The registration list: the type-record functions of the module's classes, in the fixed order
// in which every new class factory registers them.
#pragma once

#include "VelnVUK.h"

#include <span>

namespace Veln::QEL {

using TypeRecordFunction = VUK::CVUKPtr<VUK::IType> (*)();

std::span<const TypeRecordFunction> GetRegistrationList();

} // namespace Veln::QEL
