// The registration list of the module: the type-record functions of its classes, in the fixed
// order in which every class factory of the module registers them (ClassRegistration.cpp).
#pragma once

#include "registry/ClassFactory.h"

#include <span>

namespace Veln::QEL {

std::span<const TypeRecordFunction> GetRegistrationList();

} // namespace Veln::QEL
