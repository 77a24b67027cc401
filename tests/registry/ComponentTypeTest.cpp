// Type records and creation callbacks of component classes, through a class factory holding test
// records.
#include "support/ProbeComponents.h"
#include "support/VukErrorCapture.h"

#include "Native/Include/Templates/MapTemplate.h"
#include "registry/Boxing.h"
#include "registry/ClassFactory.h"
#include "registry/TypedCreation.h"

#include <gtest/gtest.h>

namespace {

using namespace QelTest;
using Veln::QEL::MakeInt32;
using Veln::QEL::MakeReal64;
using Veln::QEL::MakeReal64Array;
using Veln::QEL::MakeString;
using Veln::VUK::CVUKDynPtr;
using Veln::VUK::IType;
using Veln::VUK::ObjectVector;
using Veln::VUK::Factory::ClassFactory;

// Probe has several creation forms and PlainProbe only the default one, so the tests below can
// compare the two.
const Veln::QEL::TypeRecordFunction kProbeRecords[] = {&Probe::GetStaticType,
                                                       &PlainProbe::GetStaticType};

TEST(ComponentType, RecordNamesTheClassInTheModulesNamespace) {
    const CVUKPtr<IType> type = Probe::GetStaticType();
    EXPECT_EQ(type->GetName(), "Veln.QEL.Transformation.Probe");
    EXPECT_EQ(type->GetNamespace(), "Veln.QEL.Transformation");
    EXPECT_EQ(type->GetModule(), "MVeln.QEL");
    EXPECT_EQ(type->GetVersion(), "2.1.73.0");
    EXPECT_EQ(type->GetGuid(), Probe::kIdentity.classGuid);
    EXPECT_TRUE(type->HasAlternateGuid());
    EXPECT_EQ(type->GetAlternateGuid(), Probe::kIdentity.alternateGuid);
    EXPECT_FALSE(PlainProbe::GetStaticType()->HasAlternateGuid());
}

// Every call builds a new record with the same contents.
TEST(ComponentType, EachGetTypeIsANewEqualRecord) {
    const CVUKPtr<IObject> object = Probe::CreateDefault();
    const CVUKPtr<IType> first = object->GetType(), second = object->GetType();
    // Pointer identity says nothing about whether two records describe the same class; compare
    // their GUIDs instead.
    EXPECT_FALSE(first.IsSameObject(second));
    EXPECT_EQ(first->GetName(), second->GetName());
    EXPECT_EQ(first->GetGuid(), second->GetGuid());
    EXPECT_EQ(first->GetAlternateGuid(), second->GetAlternateGuid());
    EXPECT_EQ(first->GetVersion(), second->GetVersion());
}

TEST(ComponentType, CreationPicksTheFormByCountAndKind) {
    ClassFactory factory(kProbeRecords);
    const auto guid = Probe::kIdentity.classGuid;

    // Two arguments select the form that takes a double and a 32-bit integer, in that order. The
    // values travel as boxed objects and are unboxed on creation.
    CVUKDynPtr<IProbe> byNumbers(factory.CreateObject(
        guid, ObjectVector{CVUKPtr<IObject>(MakeReal64(2.5)), CVUKPtr<IObject>(MakeInt32(7))}));
    ASSERT_TRUE(byNumbers);
    EXPECT_EQ(byNumbers->GetA(), 2.5);
    EXPECT_EQ(byNumbers->GetN(), 7);
    // The flag tells the forms apart: it is false after creation from two numbers and true after
    // default creation at the end of this test.
    EXPECT_FALSE(byNumbers->GetConstructionFlagSeen());

    // With one argument the count is not enough, so its kind decides: a boxed array of doubles
    // fills the values, and another object becomes the inner one.
    CVUKDynPtr<IProbe> byVector(
        factory.CreateObject(guid, ObjectVector{CVUKPtr<IObject>(MakeReal64Array({1.0, 2.0}))}));
    ASSERT_TRUE(byVector);
    EXPECT_EQ(byVector->GetValues(), (std::vector<double>{1.0, 2.0}));

    CVUKDynPtr<IProbe> byObject(
        factory.CreateObject(guid, ObjectVector{CVUKPtr<IObject>(byNumbers)}));
    ASSERT_TRUE(byObject);
    // The new probe refers to the very object that was passed in, not to a clone of it.
    EXPECT_TRUE(byObject->GetInner().IsSameObject(byNumbers));

    // An empty argument vector is not an error; it selects default creation.
    CVUKDynPtr<IProbe> byDefault(factory.CreateObject(guid, ObjectVector{}));
    ASSERT_TRUE(byDefault);
    EXPECT_TRUE(byDefault->GetConstructionFlagSeen());
}

// Wrong kinds, empty elements and unsupported counts give an empty pointer and build nothing.
TEST(ComponentType, UnfitArgumentsGiveAnEmptyPointer) {
    ClassFactory factory(kProbeRecords);
    const auto guid = Probe::kIdentity.classGuid;
    // The live count is compared with its value at the start, not with zero, so the check does not
    // depend on probes that exist outside this test.
    const int liveBefore = gLiveProbes;
    // Kinds must match exactly, with no numeric conversion: in the first row the integer 1 is
    // refused as the double, although the second argument fits.
    const std::vector<ObjectVector> unfit = {
        {CVUKPtr<IObject>(MakeInt32(1)), CVUKPtr<IObject>(MakeInt32(7))},    // int for double
        {CVUKPtr<IObject>(MakeReal64(1)), CVUKPtr<IObject>()},               // empty element
        {CVUKPtr<IObject>(MakeString("x")), CVUKPtr<IObject>(MakeInt32(1))}, // text for double
        {CVUKPtr<IObject>(MakeReal64(1)), CVUKPtr<IObject>(MakeInt32(1)),
         CVUKPtr<IObject>(MakeInt32(1))}, // no 3-form
    };
    for (const ObjectVector& args : unfit)
        EXPECT_FALSE(factory.CreateObject(guid, args)) << args.size();
    // An empty result alone would not reveal a probe that was built and then leaked; an unchanged
    // count does.
    EXPECT_EQ(gLiveProbes, liveBefore);
    // A class with default creation only refuses every non-empty vector.
    EXPECT_FALSE(factory.CreateObject(PlainProbe::kIdentity.classGuid,
                                      ObjectVector{CVUKPtr<IObject>(MakeReal64(1))}));
    EXPECT_TRUE(factory.CreateObject(PlainProbe::kIdentity.classGuid, ObjectVector{}));
}

TEST(ComponentType, CloneIsAnotherObjectDeletedAtItsLastRelease) {
    const int liveBefore = gLiveProbes;
    {
        // The probe is made by calling the class's creation callback directly, so no factory takes
        // part in this test.
        CVUKDynPtr<IProbe> original(Probe::CreateWithArguments(
            {CVUKPtr<IObject>(MakeReal64(3.0)), CVUKPtr<IObject>(MakeInt32(4))}));
        const CVUKPtr<IProbe> copy = original.Clone();
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy.IsSameObject(original));
        EXPECT_EQ(copy->GetA(), 3.0);
        // The clone reports the flag as true although an object made from two numbers reports
        // false, so the flag is not copied along with the value 3.0.
        EXPECT_TRUE(copy->GetConstructionFlagSeen());
        // Without auto-delete the clone would outlive its last pointer, and the final count would
        // stay one too high.
        EXPECT_TRUE(dynamic_cast<Veln::VUK::CVUK*>(copy.Get())->IsAutoDeleteEnabled());
        // Original and clone are both alive here. The inner scope ends right after this, releasing
        // both pointers, so the count must then be back at its starting value.
        EXPECT_EQ(gLiveProbes, liveBefore + 2);
    }
    EXPECT_EQ(gLiveProbes, liveBefore);
}

} // namespace
