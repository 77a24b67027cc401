// The module's entry point GetClassFactory: it hands the registration list to the generic class
// factory and returns a new factory holding the module's classes.
#include "interfaces/QEL/ModuleEntry.h"

#include "ClassRegistration.h"
#include "registry/ClassFactory.h"

#include <memory>

// A new class factory with the module's classes, in a pointer the caller owns and deletes.
extern "C" __attribute__((visibility("default"))) Veln::VUK::CVUKPtr<Veln::VUK::IObject>*
GetClassFactory() {
    using namespace Veln::VUK;
    Factory::ClassFactory::SetModuleRegistrationList(Veln::QEL::GetRegistrationList());
    auto holder = std::make_unique<CVUKPtr<IObject>>();
    *holder = Factory::ClassFactory::CreateDefault();
    return holder.release();
}
