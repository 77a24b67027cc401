// Registers the module's class factory and the outside components with the framework before the
// first test and removes them after the last.
#include "support/FrameworkEnvironment.h"

#include "interfaces/QEL/ModuleEntry.h"
#include "platform/Components/OutsideComponents.h"

#include <gtest/gtest.h>

#include <memory>

namespace QelTest {
namespace {

using Veln::VUK::CVUKDynPtr;
using Veln::VUK::CVUKPtr;
using Veln::VUK::FactoryRegistry;
using Veln::VUK::IObject;
using Veln::VUK::IObjectFactory;

// The static is built on the first call, so the pointer is empty until SetUp fills it and again
// after TearDown; RegisteredClassFactory returns that empty pointer outside the run.
CVUKPtr<IObjectFactory>& TheFactory() {
    static CVUKPtr<IObjectFactory> factory;
    return factory;
}

// Zero stands for "not registered": UnregisterOutsideComponents resets it, and
// RegisterOutsideComponentsAgain registers only when it finds it.
FactoryRegistry::Cookie& ComponentsCookie() {
    static FactoryRegistry::Cookie cookie = 0;
    return cookie;
}

class FrameworkEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        const std::unique_ptr<CVUKPtr<IObject>> entry(GetClassFactory());
        TheFactory() = CVUKDynPtr<IObjectFactory>(*entry);
        m_factoryCookie = FactoryRegistry::Register(TheFactory());
        ComponentsCookie() = Veln::QEL::Components::RegisterOutsideComponents();
    }
    void TearDown() override {
        // Takes registrations out in the reverse order of SetUp, and drops the held factory only
        // after the registry has let go of it.
        UnregisterOutsideComponents();
        FactoryRegistry::Unregister(m_factoryCookie);
        FactoryRegistry::ReleaseSingletons();
        TheFactory() = CVUKPtr<IObjectFactory>();
    }

private:
    FactoryRegistry::Cookie m_factoryCookie = 0;
};

// Runs during static initialisation, before RUN_ALL_TESTS; GoogleTest owns and deletes the
// environment.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new FrameworkEnvironment);

} // namespace

CVUKPtr<IObjectFactory> RegisteredClassFactory() {
    return TheFactory();
}

void UnregisterOutsideComponents() {
    FactoryRegistry::Unregister(ComponentsCookie());
    ComponentsCookie() = 0;
}

void RegisterOutsideComponentsAgain() {
    // Without this check a second registration would overwrite the first cookie, and the first
    // could no longer be removed.
    if (ComponentsCookie() == 0)
        ComponentsCookie() = Veln::QEL::Components::RegisterOutsideComponents();
}

} // namespace QelTest
