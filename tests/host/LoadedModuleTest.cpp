// The module as a host sees it: loaded with dlopen, reached only through its exported entry point,
// its factory registered with the framework.
#include "support/ProbeComponents.h"
#include "support/VukErrorCapture.h"

#include "interfaces/QEL/ModuleEntry.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Veln::VUK;

struct LoadedModule : ::testing::Test {
    void* module = dlopen(QEL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    std::unique_ptr<CVUKPtr<IObject>> entry;
    CVUKPtr<IObjectFactory> factory;

    void SetUp() override {
        ASSERT_NE(module, nullptr) << dlerror();
        const auto getClassFactory =
            reinterpret_cast<GetClassFactoryFunction>(dlsym(module, "GetClassFactory"));
        ASSERT_NE(getClassFactory, nullptr);
        entry.reset(getClassFactory());
        factory = CVUKDynPtr<IObjectFactory>(*entry);
        ASSERT_TRUE(factory);
    }
    void TearDown() override {
        factory = CVUKPtr<IObjectFactory>();
        entry.reset();
        if (module)
            dlclose(module);
    }
};

// Only the entry point and the value operators are the module's own exports.
TEST_F(LoadedModule, ExportsOnlyItsEntryAndTheValueOperators) {
    for (const char* exported :
         {"GetClassFactory", "_ZN4Veln3VUK8VUK_GUIDaSERKS1_", "_ZN4Veln3VUK7VUKBoolaSERKS1_",
          "_ZN4Veln3VUK7VUKBoolcvbEv", "_ZNK4Veln3VUK7VUKBoolcvbEv"})
        EXPECT_NE(dlsym(module, exported), nullptr) << exported;
    // The class factory's operations and the error helper stay inside.
    for (const char* hidden :
         {"_ZN4Veln3VUK7Factory12ClassFactoryC1Ev", "_ZN4Veln3QEL19GetRegistrationListEv"})
        EXPECT_EQ(dlsym(module, hidden), nullptr) << hidden;
}

// dynamic_cast and catch work on objects and errors that come from inside the module.
TEST_F(LoadedModule, CastsAndErrorsCrossTheLibraryBoundary) {
    const CVUKDynPtr<IGuidToTypeMap> map(*entry);
    ASSERT_TRUE(map);
    EXPECT_EQ(CVUKPtr<IObject>(factory)->GetType()->GetName(), "Veln.VUK.Factory.ClassFactory");
    const auto e = QelTest::CatchVukError(
        [&] { factory->CreateObject(GuidFromText("12345678-0000-4000-8000-000000000000")); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.identifier, "KeyNotFound");
}

// Through the registered factory, a class is created by GUID and by qualified name, both through
// the factory and through the framework.
TEST_F(LoadedModule, CreatesRegisteredClassesByGuidAndQualifiedName) {
    const ScopedFactoryRegistration registration(factory);
    factory->RegisterType(QelTest::Probe::GetStaticType());
    const VUK_GUID probe = QelTest::Probe::kIdentity.classGuid;
    EXPECT_TRUE(CVUKDynPtr<QelTest::IProbe>(factory->CreateObject(probe)));
    EXPECT_TRUE(CVUKDynPtr<QelTest::IProbe>(factory->CreateObject(
        "Veln.QEL.Transformation.Probe, Veln.QEL.Transformation, Version=2.1.73.0")));
    EXPECT_TRUE(CVUKDynPtr<QelTest::IProbe>(CreateVUKObject(probe, "2.1.73.0")));

    // Every class the module registers itself.
    const CVUKDynPtr<IGuidToTypeMap> map(*entry);
    const CVUKPtr<IEnumerator<CVUKPtr<IType>>> records = map->GetValues()->GetEnumerator();
    while (records->MoveNext()) {
        const CVUKPtr<IType> type = records->GetCurrent();
        const CVUKPtr<IObject> byGuid = CreateVUKObject(type->GetGuid(), "2.1.73.0");
        const CVUKPtr<IObject> byName =
            factory->CreateObject(type->GetName() + ",Veln.QEL.Transformation,Version=2.1.73.0");
        ASSERT_TRUE(byGuid) << type->GetName();
        ASSERT_TRUE(byName) << type->GetName();
        EXPECT_EQ(byGuid->GetType()->GetGuid(), type->GetGuid());
    }
}

} // namespace
