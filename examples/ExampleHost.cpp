// Example host: loads the calibration module like a data system would, registers its class factory
// with the framework and lists the classes the factory holds.
//
// Usage: example_host [path to MVeln.QEL.so]
#include "VelnVUK.h"
#include "platform/Components/OutsideComponents.h"
#include "registry/ModuleEntry.h"

#include <dlfcn.h>

#include <cstdio>
#include <memory>

using namespace Veln::VUK;

int main(int argc, char** argv) {
    const char* modulePath = argc > 1 ? argv[1] : QEL_MODULE_PATH;
    void* module = dlopen(modulePath, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "cannot load %s: %s\n", modulePath, dlerror());
        return 1;
    }
    const auto getClassFactory =
        reinterpret_cast<GetClassFactoryFunction>(dlsym(module, "GetClassFactory"));
    if (!getClassFactory) {
        std::fprintf(stderr, "%s does not export GetClassFactory\n", modulePath);
        return 1;
    }
    int status = 0;
    {
        const std::unique_ptr<CVUKPtr<IObject>> entry(getClassFactory());
        const CVUKDynPtr<IObjectFactory> factory(*entry);
        const CVUKDynPtr<IGuidToTypeMap> types(*entry);
        if (!factory || !types) {
            std::fprintf(stderr, "the module's factory lacks the factory interfaces\n");
            return 1;
        }
        const ScopedFactoryRegistration registration(factory);
        const ScopedFactoryRegistration components(
            Veln::QEL::Components::CreateOutsideComponentsFactory());

        try {
            std::printf("%s holds %d classes:\n", modulePath, types->GetCount());
            const CVUKPtr<IEnumerator<CVUKPtr<IType>>> records =
                types->GetValues()->GetEnumerator();
            while (records->MoveNext()) {
                const CVUKPtr<IType> type = records->GetCurrent();
                std::printf("  %s  %s\n", GuidToText(type->GetGuid()).c_str(),
                            type->GetName().c_str());
            }
        } catch (const CVUKPtr<IException>& e) {
            std::fprintf(stderr, "framework error: %s\n", e ? e->ToString().c_str() : "(none)");
            status = 1;
        }
        FactoryRegistry::ReleaseSingletons();
    }
    dlclose(module);
    return status;
}
