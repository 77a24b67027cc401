// Runs every code block of docs/guide.md in order against the loaded module (the blocks are
// generated into GuideBlocks.cpp at configure time); exit status 0 when all ran without an error.
#include "GuideHarness.h"

#include <VelnQEL/OutsideComponents.h>
#include <VelnQEL/interfaces/QEL/ModuleEntry.h>

#include <dlfcn.h>

#include <cstdio>
#include <exception>
#include <memory>

namespace Guide {
// A const object at namespace scope has internal linkage unless declared extern, so extern is what
// lets this name refer to the table defined in GuideBlocks.cpp.
extern const std::vector<BlockRecord> kBlocks;
}

int main() {
    void* library = dlopen(QEL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    const auto getClassFactory =
        library ? reinterpret_cast<GetClassFactoryFunction>(dlsym(library, "GetClassFactory"))
                : nullptr;
    // Covers both failures: after a failed dlopen no dlsym call is made, so dlerror still
    // describes the load; otherwise it describes the missing symbol.
    if (!getClassFactory) {
        std::fprintf(stderr, "cannot load the module: %s\n", dlerror());
        return 1;
    }
    int failed = 0;
    {
        // Declared first in this scope, so it is destroyed last, after the registrations and the
        // context's pointers. The library is not closed, so the module's code stays mapped while
        // they are released.
        const std::unique_ptr<CVUKPtr<IObject>> entry(getClassFactory());
        Guide::Context context;
        context.module = CVUKDynPtr<IObjectFactory>(*entry);
        const ScopedFactoryRegistration registration(context.module);
        const ScopedFactoryRegistration components(Components::CreateOutsideComponentsFactory());
        context.factory = CVUKDynPtr<ICalibrationTransformatorFactory>(context.module->CreateObject(
            ClassIdentities::kCalibrationTransformatorFactory.classGuid));
        context.serializer =
            CVUKDynPtr<ICalibrationTransformatorFactorySerialization>(context.module->CreateObject(
                ClassIdentities::kCalibrationTransformatorFactorySerialization.classGuid));
        // Errors are caught per block, so a failing block is counted and the following ones still
        // run.
        for (const Guide::BlockRecord& block : Guide::kBlocks) {
            try {
                block.run(context);
                std::printf("docs/guide.md:%d: ok\n", block.line);
            } catch (const CVUKPtr<IException>& error) {
                // The thrown framework pointer may be null, hence the test before each use.
                std::fprintf(stderr, "docs/guide.md:%d: %s (in %s)\n", block.line,
                             error ? error->GetMessage().c_str() : "framework error",
                             error ? error->GetFunction().c_str() : "");
                ++failed;
            } catch (const std::exception& error) {
                // A failed Expect arrives here, since it throws std::runtime_error.
                std::fprintf(stderr, "docs/guide.md:%d: %s\n", block.line, error.what());
                ++failed;
            }
        }
        // Runs while both registrations and the context's pointers are still alive; the end of the
        // scope releases those afterwards.
        FactoryRegistry::ReleaseSingletons();
    }
    std::printf("%zu blocks, %d failed\n", Guide::kBlocks.size(), failed);
    // An empty block table counts as a failure, so a guide from which no blocks were generated
    // cannot pass.
    return failed == 0 && !Guide::kBlocks.empty() ? 0 : 1;
}
