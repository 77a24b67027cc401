// The value operators of VUK_GUID and _Bool that the module exports beside its entry point.
//
// The module is built with hidden visibility. The value operators are inline in the framework's
// headers; taking their addresses here makes the module carry and export its own copies.
#include "VelnVUK.h"

namespace {

using Veln::VUK::VUK_GUID;
using Veln::VUK::VUKBool;

[[gnu::used]] VUK_GUID& (VUK_GUID::*const kGuidAssignment)(const VUK_GUID&) = &VUK_GUID::operator=;
[[gnu::used]] VUKBool& (VUKBool::*const kBoolAssignment)(const VUKBool&) = &VUKBool::operator=;
[[gnu::used]] bool (VUKBool::*const kBoolConversion)() = &VUKBool::operator bool;
[[gnu::used]] bool (VUKBool::*const kConstBoolConversion)() const = &VUKBool::operator bool;

} // namespace
