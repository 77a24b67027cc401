// The module's exported symbols: the entry point GetClassFactory and the value operators of
// VUK_GUID and _Bool.
//
// The module is built with hidden visibility; these are its only own exports. The value operators
// are inline in the framework's headers; taking their addresses here makes the module carry and
// export its own copies.
#include "interfaces/QEL/ModuleEntry.h"
#include "registry/ClassFactory.h"

#include <memory>

namespace {

using Veln::VUK::VUK_GUID;
using Veln::VUK::VUKBool;

[[gnu::used]] VUK_GUID& (VUK_GUID::*const kGuidAssignment)(const VUK_GUID&) = &VUK_GUID::operator=;
[[gnu::used]] VUKBool& (VUKBool::*const kBoolAssignment)(const VUKBool&) = &VUKBool::operator=;
[[gnu::used]] bool (VUKBool::*const kBoolConversion)() = &VUKBool::operator bool;
[[gnu::used]] bool (VUKBool::*const kConstBoolConversion)() const = &VUKBool::operator bool;

} // namespace

// A new class factory with the module's classes, in a pointer the caller owns and deletes.
extern "C" __attribute__((visibility("default"))) Veln::VUK::CVUKPtr<Veln::VUK::IObject>*
GetClassFactory() {
    using namespace Veln::VUK;
    auto holder = std::make_unique<CVUKPtr<IObject>>();
    *holder = Factory::ClassFactory::CreateDefault();
    return holder.release();
}
