// The class factory: look-ups by GUID, alternate GUID, type name and qualified name, versions,
// registration, clones, and the factory's own record.
#include "support/ProbeComponents.h"
#include "support/VukErrorCapture.h"

#include "registry/ClassFactory.h"
#include "interfaces/QEL/ModuleEntry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace QelTest;
using Veln::VUK::CVUKDynPtr;
using Veln::VUK::GuidToText;
using Veln::VUK::IGuidToTypeMap;
using Veln::VUK::IObjectFactory;
using Veln::VUK::IType;
using Veln::VUK::ObjectVector;
using Veln::VUK::Type;
using Veln::VUK::VUK_GUID;
using Veln::VUK::Factory::ClassFactory;

// The factory takes functions that build records, not finished records. Probe has an alternate
// GUID and PlainProbe has none, so both kinds of record are covered.
const Veln::QEL::TypeRecordFunction kProbeRecords[] = {&Probe::GetStaticType,
                                                       &PlainProbe::GetStaticType};
const VUK_GUID kProbeGuid = Probe::kIdentity.classGuid;
const VUK_GUID kProbeAlternate = Probe::kIdentity.alternateGuid;
// Neither probe record carries this GUID, so it stands for a key that every look-up must miss.
const VUK_GUID kUnknown = GuidFromText("12345678-0000-4000-8000-000000000000");

// Each test gets its own factory, so records that one test registers, empties or removes cannot
// change the counts another test expects.
struct Factory : ::testing::Test {
    CVUKPtr<IObjectFactory> factory{CVUKPtr<IObject>(static_cast<IObject*>(MakeFactory()))};
    static ClassFactory* MakeFactory() {
        auto* f = new ClassFactory(kProbeRecords);
        // Auto-delete has to be on before the smart pointer takes the heap object, because the
        // last release is what frees it. The factory built as a local variable further down goes
        // without this call.
        f->EnableAutoDelete(true);
        return f;
    }
    // This is the same factory object seen through its map interface, not a copy: an entry changed
    // here changes what the factory's own look-ups and creation calls return.
    CVUKPtr<IGuidToTypeMap> Map() const { return CVUKDynPtr<IGuidToTypeMap>(factory); }
};

TEST_F(Factory, FindsRecordsByGuidAndAlternateGuid) {
    EXPECT_EQ(factory->GetType(kProbeGuid)->GetName(), "Veln.QEL.Transformation.Probe");
    EXPECT_EQ(factory->GetTypeByAlternateGuid(kProbeAlternate)->GetGuid(), kProbeGuid);
    // Class GUIDs and alternate GUIDs are looked up separately, so a valid class GUID finds
    // nothing when passed as an alternate one.
    EXPECT_FALSE(factory->GetTypeByAlternateGuid(kProbeGuid));
    EXPECT_FALSE(factory->GetType(kUnknown));
    EXPECT_FALSE(factory->GetTypeByAlternateGuid(kUnknown));
    // PlainProbe has no second GUID; the null GUID finds nothing.
    EXPECT_FALSE(factory->GetTypeByAlternateGuid(VUK_GUID{}));
    // The map counts one entry per class GUID; Probe's alternate GUID does not add a third.
    EXPECT_EQ(Map()->GetCount(), 2);
}

// GetType answers an unknown GUID with an empty pointer, while each creation form that takes a
// GUID raises an error. Callers that only want to probe for a class should therefore use GetType.
TEST_F(Factory, CreatingAnUnregisteredGuidRaisesKeyNotFound) {
    const auto byGuid = CatchVukError([&] { factory->CreateObject(kUnknown); });
    EXPECT_EQ(byGuid.identifier, "KeyNotFound");
    // The error's line number is compared as a fixed value, so it must stay 197 wherever the
    // raising code moves.
    EXPECT_EQ(byGuid.line, 197);
    EXPECT_EQ(byGuid.message, GuidToText(kUnknown));
    EXPECT_TRUE(CatchVukError([&] { factory->CreateObject(kUnknown, ObjectVector{}); }).thrown);
    // The version has to be the matching one here: with any other version the result is empty and
    // nothing is raised, as the next test shows.
    EXPECT_TRUE(CatchVukError([&] { factory->CreateObject(kUnknown, "2.1.73.0"); }).thrown);
    EXPECT_TRUE(
        CatchVukError([&] { factory->CreateObject(kUnknown, "2.1.73.0", ObjectVector{}); }).thrown);
}

// Slots 3, 5 and 9 compare the version exactly; a mismatch is an empty result, not an error.
TEST_F(Factory, VersionsAreComparedExactly) {
    const struct {
        const char* version;
        bool found;
    } cases[] = {{"2.1.73.0", true}, {"2.1.73.1", false}, {"2.1.73.0 ", false},
                 {"2.1.73", false},  {"", false},         {"2.1.73.00", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<bool>(factory->GetType(kProbeGuid, c.version)), c.found) << c.version;
        EXPECT_EQ(static_cast<bool>(factory->CreateObject(kProbeGuid, c.version)), c.found);
        EXPECT_EQ(static_cast<bool>(factory->CreateObject(kProbeGuid, c.version, ObjectVector{})),
                  c.found);
        // A version mismatch wins over an unknown GUID: nothing raised.
        EXPECT_EQ(CatchVukError([&] { factory->CreateObject(kUnknown, c.version); }).thrown,
                  c.found);
    }
}

TEST_F(Factory, QualifiedNames) {
    // The record's name already contains the namespace, which is why the plain class name "Probe"
    // finds nothing.
    const std::string t = "Veln.QEL.Transformation.Probe", n = "Veln.QEL.Transformation";
    // The text is split at commas. With two or more, the second part is compared with the record's
    // namespace and a later "Version=" part with its version; with fewer, only the name counts. So
    // a wrong version after one comma still finds the class, while the same version after two
    // commas does not. Culture and PublicKeyToken parts have no effect.
    const struct {
        std::string text;
        bool found;
    } cases[] = {
        {t, true},
        {t + "," + n + ",Version=2.1.73.0", true},
        {" " + t + " , " + n + " , Version = 2.1.73.0 ", true}, // every blank is removed
        {t + ",\t" + n + ",Version=2.1.73.0", false},           // tabs stay
        {"Probe", false},                                       // the whole name is compared
        {t + ",Other.Namespace,Version=2.1.73.0", false},
        {t + ",Other.Namespace", true}, // no namespace is read without a second comma
        {t + "," + n + ",Culture=neutral,Version=2.1.73.0", true},
        {t + "," + n + ",Version=2.1.73", false},
        {t + "," + n + ",Version=", true}, // an empty version is not compared
        {t + "," + n + ",Version=2.1.73.0,PublicKeyToken=null", true},
        {t + ",,Version=2.1.73.0", true}, // an empty namespace is not compared
        {t + ",Version=9.9.9.9", true},   // one comma: the rest is ignored
        {t + "," + n + ",Version=9.9.9.9", false},
        {"", false},
        {"veln.qel.transformation.probe", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<bool>(factory->GetType(c.text)), c.found) << '"' << c.text << '"';
        // A name that finds nothing gives an empty pointer here, without the KeyNotFound error
        // that an unknown GUID raises.
        EXPECT_EQ(static_cast<bool>(factory->CreateObject(c.text)), c.found) << c.text;
    }
}

TEST_F(Factory, RegisterTypeAddsOrReplacesButIgnoresTheAlternateGuid) {
    const VUK_GUID guid = GuidFromText("99999999-0000-4000-8000-000000000001");
    const VUK_GUID second = GuidFromText("99999999-0000-4000-8000-000000000002");
    factory->RegisterType(Type::Create("Extra", "Veln.QEL.Transformation", "", "2.1.73.0", guid,
                                       second, &PlainProbe::CreateDefault, nullptr));
    EXPECT_TRUE(factory->GetType(guid));
    // The name is matched exactly as registered. This record was given no namespace prefix in its
    // name, so "Extra" alone finds it.
    EXPECT_TRUE(factory->GetType("Extra"));
    EXPECT_TRUE(factory->CreateObject(guid));
    // Only records passed to the constructor become reachable by alternate GUID. A class
    // registered later is found by class GUID or name, even though its record holds a second GUID.
    EXPECT_FALSE(factory->GetTypeByAlternateGuid(second));
    // An empty record is skipped without an error, so the count stays at the two probes plus
    // "Extra", 3.
    factory->RegisterType(CVUKPtr<IType>());
    EXPECT_EQ(Map()->GetCount(), 3);
}

// A registered entry that holds no record creates nothing.
TEST_F(Factory, EmptyEntriesCreateNothing) {
    Map()->SetItem(kProbeGuid, CVUKPtr<IType>());
    // The GUID is still a key of the map, so this is not the KeyNotFound case: the call returns an
    // empty pointer and raises nothing.
    EXPECT_FALSE(factory->CreateObject(kProbeGuid));
    // The search by name also has to get past an entry that has no record to read a name from.
    EXPECT_FALSE(factory->CreateObject("Veln.QEL.Transformation.Probe"));
}

TEST_F(Factory, CloneHoldsCopiesAndIsIndependent) {
    const CVUKPtr<IObjectFactory> clone = factory.Clone();
    const CVUKDynPtr<IGuidToTypeMap> cloneMap(clone);
    ASSERT_TRUE(cloneMap);
    EXPECT_EQ(cloneMap->GetCount(), 2);
    // The records themselves are copied, not shared, so the two factories return different objects
    // for the same GUID.
    EXPECT_FALSE(clone->GetType(kProbeGuid).IsSameObject(factory->GetType(kProbeGuid)));
    EXPECT_EQ(clone->GetTypeByAlternateGuid(kProbeAlternate)->GetGuid(), kProbeGuid);
    cloneMap->Remove(kProbeGuid);
    EXPECT_EQ(Map()->GetCount(), 2);
}

TEST_F(Factory, OwnRecordIsNotRegistered) {
    // The call goes through IObject because GetType without arguments returns the object's own
    // record, whereas the factory interface's GetType looks up a registered class.
    const CVUKPtr<IType> own = CVUKPtr<IObject>(factory)->GetType();
    EXPECT_EQ(own->GetName(), "Veln.VUK.Factory.ClassFactory");
    // The namespace field is not derived from the name: the name begins with Veln.VUK.Factory, yet
    // the field holds the module's namespace.
    EXPECT_EQ(own->GetNamespace(), "Veln.QEL.Transformation");
    EXPECT_EQ(own->GetModule(), "");
    EXPECT_EQ(own->GetVersion(), "2.1.73.0");
    EXPECT_EQ(GuidToText(own->GetGuid()), "f5f4efc5-b1e0-4d7c-a97b-cac7c4f6d878");
    EXPECT_FALSE(factory->GetType(own->GetGuid()));
    // The factory's record supports default creation only; an argument vector with an element in
    // it gives an empty pointer.
    EXPECT_FALSE(own->CreateInstance(ObjectVector{CVUKPtr<IObject>(factory)}));
    const CVUKDynPtr<IObjectFactory> created(own->CreateInstance());
    EXPECT_TRUE(created);
}

TEST(FactoryRegistration, LaterRegistrationOfAGuidWins) {
    // The two records share both GUIDs and differ only in name, so the name shows which one was
    // kept. They are only looked up, so they need no creation callbacks.
    struct Twice {
        static CVUKPtr<IType> First() {
            return Type::Create("First", "", "", "2.1.73.0", kProbeGuid, kProbeAlternate, nullptr,
                                nullptr);
        }
        static CVUKPtr<IType> Second() {
            return Type::Create("Second", "", "", "2.1.73.0", kProbeGuid, kProbeAlternate, nullptr,
                                nullptr);
        }
    };
    const Veln::QEL::TypeRecordFunction list[] = {&Twice::First, &Twice::Second};
    ClassFactory factory(list);
    EXPECT_EQ(factory.GetCount(), 1);
    EXPECT_EQ(factory.GetType(kProbeGuid)->GetName(), "Second");
    // The later record must replace the earlier one in the alternate look-up too, or the two
    // look-ups would disagree about the class.
    EXPECT_EQ(factory.GetTypeByAlternateGuid(kProbeAlternate)->GetName(), "Second");
}

TEST(FactoryRegistration, EveryEntryPointCallMakesAnIndependentFactory) {
    // The entry point returns a heap-allocated smart pointer that the caller owns, so the
    // unique_ptr deletes the pointer object, which in turn releases its factory.
    const std::unique_ptr<CVUKPtr<IObject>> first(GetClassFactory()), second(GetClassFactory());
    const CVUKDynPtr<IObjectFactory> a(*first), b(*second);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a.IsSameObject(b));
    a->RegisterType(Probe::GetStaticType());
    EXPECT_TRUE(a->GetType(kProbeGuid));
    // Probe is not among the classes the entry point registers itself, so finding it here could
    // only mean that the two factories share a map.
    EXPECT_FALSE(b->GetType(kProbeGuid));
}

} // namespace
