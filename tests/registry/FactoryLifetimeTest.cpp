// Every way a class factory comes into being (entry point, its own record, Clone) hands it out with
// automatic deletion on: releasing the last reference frees the factory and the records it holds.
#include "support/ProbeComponents.h"

#include "registry/ClassFactory.h"
#include "interfaces/QEL/ModuleEntry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Veln::VUK;

// The count of a record that the test holds once and the factory once more while it lives.
int CountOf(const CVUKPtr<IType>& record) {
    return dynamic_cast<CVUK*>(record.Get())->GetReferenceCount();
}

CVUKPtr<IObjectFactory> HoldingRecord(CVUKPtr<IObject> factoryObject,
                                      const CVUKPtr<IType>& record) {
    const CVUKDynPtr<IObjectFactory> factory(factoryObject);
    factory->RegisterType(record);
    return factory;
}

TEST(FactoryLifetime, EveryCreationPathFreesTheFactoryAtItsLastRelease) {
    const CVUKPtr<IType> record = QelTest::Probe::GetStaticType();
    ASSERT_EQ(CountOf(record), 1);
    {
        std::unique_ptr<CVUKPtr<IObject>> entry(GetClassFactory());
        const CVUKPtr<IObjectFactory> factory = HoldingRecord(*entry, record);
        EXPECT_EQ(CountOf(record), 2);
        entry.reset();
    }
    EXPECT_EQ(CountOf(record), 1);
    {
        const CVUKPtr<IObjectFactory> factory =
            HoldingRecord(Factory::ClassFactory::GetStaticType()->CreateInstance(), record);
        EXPECT_EQ(CountOf(record), 2);
    }
    EXPECT_EQ(CountOf(record), 1);
    {
        const CVUKPtr<IObjectFactory> source =
            HoldingRecord(Factory::ClassFactory::CreateDefault(), record);
        // A clone holds a clone of the record, not the record.
        const CVUKPtr<IObjectFactory> clone = source.Clone();
        EXPECT_EQ(CountOf(record), 2);
        clone->RegisterType(record);
        EXPECT_EQ(CountOf(record), 3);
    }
    EXPECT_EQ(CountOf(record), 1);
}

} // namespace
