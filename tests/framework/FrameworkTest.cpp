// The framework stand-in: GUIDs, boxes, type records, exception objects, the object collection,
// the factory registry and singletons.
#include "support/VukErrorCapture.h"

#include "VelnVUK.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace Veln::VUK;

// Exercises the framework through its public calls: values are boxed, described by type records,
// offered by factories and created again by GUID and version. Text and Number supply boxed
// arguments, while small creation callbacks return known integers, so a test can tell which
// factory answered. Registrations are scoped objects and must outlive the creations that rely on
// them; leaving the scope takes the factory out again, which lets several tests share one GUID.
// Refused creations are expected to give empty pointers, while a bad collection index raises an
// error.
CVUKPtr<IObject> Text(const char* s) {
    return CVUKPtr<IObject>(String::Create(s));
}
// Kept apart from Text because the kind of a box matters: the exception class takes Number(5) as
// its line but refuses Text("5").
CVUKPtr<IObject> Number(int n) {
    return CVUKPtr<IObject>(Int32::Create(n));
}

TEST(Guid, TextRoundTripsAndOrderFollowsTheText) {
    // Upper-case input on purpose: parsing accepts it, and the text form always comes back in
    // lower case.
    const VUK_GUID g = GuidFromText("F8046E62-7EE2-47AB-A7B5-D4AF71FBEE29");
    EXPECT_EQ(GuidToText(g), "f8046e62-7ee2-47ab-a7b5-d4af71fbee29");
    EXPECT_EQ(g.Data1, 0xf8046e62u);
    // Data4 holds the last two groups of the text byte by byte, so A7B5 starts it with a7 and the
    // final 29 is its eighth byte.
    EXPECT_EQ(g.Data4[0], 0xa7);
    EXPECT_EQ(g.Data4[7], 0x29);
    // Field-wise order is the order of the registry text (a byte-wise order of the little-endian
    // layout would put the second first).
    const char* ascending[] = {
        "029e4585-f6a0-425f-8ad6-c440501ff8f8", "23ea04f5-40a2-4089-9aaa-8cba3cb85be0",
        "488e6100-3c9a-4e6a-aa8a-251510cf02f6", "488e6100-3c9a-4e6b-0000-000000000000",
        "488e6100-3c9a-4e6b-0000-000000000001"};
    // Both directions are checked for each neighbouring pair, as a comparison that always answered
    // true would pass the first check alone. The third and fourth entries differ in the third
    // group, which must outweigh the larger digits that follow it in the smaller one.
    for (int i = 0; i + 1 < 5; ++i) {
        EXPECT_TRUE(GuidFromText(ascending[i]) < GuidFromText(ascending[i + 1])) << i;
        EXPECT_FALSE(GuidFromText(ascending[i + 1]) < GuidFromText(ascending[i])) << i;
    }
    VUK_GUID parsed;
    // In turn: nothing at all, one digit short, braces around a valid text, a wrong separator, and
    // a letter that is no hex digit.
    for (const char* bad :
         {"", "f8046e62-7ee2-47ab-a7b5-d4af71fbee2", "{f8046e62-7ee2-47ab-a7b5-d4af71fbee29}",
          "f8046e62x7ee2-47ab-a7b5-d4af71fbee29", "g8046e62-7ee2-47ab-a7b5-d4af71fbee29"})
        EXPECT_FALSE(TryParseGuid(bad, parsed)) << bad;
    VUK_GUID assigned;
    assigned = g;
    EXPECT_EQ(assigned, g);
    EXPECT_TRUE(VUK_GUID{}.IsNull());
}

TEST(Bool, IsOneByteAndConverts) {
    _Bool b = true;
    const _Bool c = false;
    EXPECT_TRUE(b);
    EXPECT_FALSE(c);
    b = c;
    EXPECT_FALSE(static_cast<bool>(b));
    // The size is part of the contract: a wider type would shift the layout of any structure that
    // holds one.
    EXPECT_EQ(sizeof(_Bool), 1u);
}

TEST(Boxes, HoldTheirValues) {
    EXPECT_EQ(String::Create("")->GetValue(), "");
    EXPECT_EQ(Int32::Create(-3)->GetValue(), -3);
    // Exact comparison is right here, since the box stores the double and does no arithmetic on
    // it.
    EXPECT_EQ(Real64::Create(0.1)->GetValue(), 0.1);
    EXPECT_EQ(UInt8::Create(255)->GetValue(), 255);
    EXPECT_EQ(Real64Array::Create({})->GetValue(), std::vector<double>());
    // Descending values show that the array keeps the given order.
    EXPECT_EQ(Real64Array::Create({3.0, 1.0})->GetValue(), (std::vector<double>{3.0, 1.0}));
    const VUK_GUID g = GuidFromText("835056c9-3ea3-4763-8667-e63888c2d498");
    EXPECT_EQ(Guid::Create(g)->GetValue(), g);
    EXPECT_EQ(Guid::Create(g)->ToString(), "835056c9-3ea3-4763-8667-e63888c2d498");
    EXPECT_EQ(Int32::Create(7)->ToString(), "7");
    const CVUKPtr<IReal64Array> clone = Real64Array::Create({2.0}).Clone();
    EXPECT_EQ(clone->GetValue(), std::vector<double>{2.0});
}

CVUKPtr<IObject> CreateBox() {
    return CVUKPtr<IObject>(Int32::Create(5));
}

TEST(TypeRecords, CallbacksAndTheirAbsence) {
    const VUK_GUID g = GuidFromText("00000000-0000-4000-8000-0000000000c1");
    // This form of Create takes no version, so the record reports an empty one; the longer form
    // below puts the version before the GUID.
    const CVUKPtr<IType> withDefault = Type::Create("N", "S", "M", g, &CreateBox, nullptr);
    EXPECT_EQ(withDefault->GetVersion(), "");
    EXPECT_FALSE(withDefault->HasAlternateGuid());
    EXPECT_TRUE(withDefault->GetAlternateGuid().IsNull());
    EXPECT_TRUE(withDefault->CreateInstance());
    // Without a create-with-arguments callback only the empty vector creates (the default object).
    EXPECT_TRUE(withDefault->CreateInstance(ObjectVector{}));
    // Arguments that no callback can take are refused with an empty pointer; they are not dropped
    // in favour of the default object.
    EXPECT_FALSE(withDefault->CreateInstance(ObjectVector{Number(1)}));
    // With neither callback the record only describes a class, and even plain creation gives an
    // empty pointer.
    const CVUKPtr<IType> none = Type::Create("N", "S", "M", "1", g, nullptr, nullptr);
    EXPECT_FALSE(none->CreateInstance());
    const CVUKPtr<IType> clone = withDefault.Clone();
    EXPECT_EQ(clone->GetName(), "N");
    EXPECT_EQ(clone->GetGuid(), g);
    // The clone must carry the creation callback too, not just the descriptive fields.
    EXPECT_TRUE(clone->CreateInstance());
}

// The exception class takes 5, 6 or 7 arguments of the right kinds, nothing else.
TEST(ExceptionClass, AcceptsFiveSixOrSevenFacts) {
    const VUK_GUID guid = Exception::GetClassGuid();
    EXPECT_EQ(GuidToText(guid), "f8046e62-7ee2-47ab-a7b5-d4af71fbee29");
    // The number of arguments decides how the texts are read. With five, the last serves as both
    // identifier and message; with six, the last two are identifier and message; with seven, the
    // fifth is the identifier and the last the message, so "b" appears in neither.
    const struct {
        ObjectVector args;
        bool created;
        const char* identifier;
        const char* message;
    } cases[] = {
        {{Text("VUK"), Text("src"), Number(5), Text("fn"), Text("only")}, true, "only", "only"},
        {{Text("VUK"), Text("src"), Number(5), Text("fn"), Text("id"), Text("msg")},
         true,
         "id",
         "msg"},
        {{Text("VUK"), Text("src"), Number(5), Text("fn"), Text("a"), Text("b"), Text("msg")},
         true,
         "a",
         "msg"},
        {{Text("VUK"), Text("src"), Number(5), Text("fn")}, false, "", ""},
        {{Text("VUK"), Text("src"), Text("5"), Text("fn"), Text("id"), Text("msg")}, false, "", ""},
        {{Text("VUK"), Text("src"), Number(5), Text("fn"), Text("id"), CVUKPtr<IObject>()},
         false,
         "",
         ""},
    };
    for (const auto& c : cases) {
        // The valid cases succeed although "any" is no real version, unlike the object collection,
        // which is refused under a version that is not its own.
        const CVUKDynPtr<IException> e(CreateVUKObjectWithArgs(guid, "any", c.args));
        // The argument count labels a failure, as the cases have no names.
        ASSERT_EQ(static_cast<bool>(e), c.created) << c.args.size();
        // A refused case has no object to inspect; its empty texts in the table are never
        // compared.
        if (!e)
            continue;
        EXPECT_EQ(e->GetCategory(), "VUK");
        EXPECT_EQ(e->GetSource(), "src");
        EXPECT_EQ(e->GetLine(), 5);
        EXPECT_EQ(e->GetFunction(), "fn");
        EXPECT_EQ(e->GetIdentifier(), c.identifier);
        EXPECT_EQ(e->GetMessage(), c.message);
        // The original arguments stay available in full, including one like "b" that no other
        // getter returns.
        EXPECT_EQ(e->GetArguments().size(), c.args.size());
    }
    // The counted form passes only `count` values.
    const CVUKDynPtr<IException> counted(CreateVUKObjectWithArgs(
        guid, 5, Text("VUK"), Text("s"), Number(1), Text("f"), Text("t"), Text("ignored")));
    ASSERT_TRUE(counted);
    // Five of the six values arrive, so "ignored" is left out and the exception is read in its
    // five-argument form.
    EXPECT_EQ(counted->GetArguments().size(), 5u);
    // A count larger than the number of values supplied gives an empty pointer.
    EXPECT_FALSE(CreateVUKObjectWithArgs(guid, 7, Text("VUK")));
}

TEST(ExceptionClass, CreateWithAndWithoutDetails) {
    const CVUKPtr<IException> plain = Exception::Create("VUK", "h", 3, "f", "KeyNotFound");
    EXPECT_EQ(plain->GetIdentifier(), "KeyNotFound");
    // Without details the exception has the five-argument form, whose last text is also its
    // message.
    EXPECT_EQ(plain->GetArguments().size(), 5u);
    const CVUKPtr<IException> detailed = Exception::Create("VUK", "h", 3, "f", "KeyNotFound", "k");
    EXPECT_EQ(detailed->GetIdentifier(), "KeyNotFound");
    EXPECT_EQ(detailed->GetMessage(), "k");
    // The text form runs category, source with the line in brackets, function, identifier,
    // message.
    EXPECT_EQ(detailed->ToString(), "VUK: h(3): f: KeyNotFound: k");
}

TEST(ObjectCollection, KeepsOrderAndClonesDeeply) {
    // The GUID is right but the version isn't, so nothing is created.
    const CVUKDynPtr<IObjectCollection> none(
        CreateVUKObject(ObjectCollection::GetClassGuid(), "2.1.73.0"));
    EXPECT_FALSE(none);
    EXPECT_STREQ(ObjectCollection::GetVersion(), "1.0.61.0");
    const CVUKDynPtr<IObjectCollection> items(
        CreateVUKObject(ObjectCollection::GetClassGuid(), "1.0.61.0"));
    ASSERT_TRUE(items);
    EXPECT_EQ(items->GetCount(), 0);
    const CVUKPtr<IObject> first = Number(1);
    items->SetItems({first, Number(2)});
    items->Add(Number(3));
    EXPECT_EQ(items->GetCount(), 3);
    // The collection holds the very object it was given and not a copy; only cloning the
    // collection copies its items.
    EXPECT_TRUE(items->GetItem(0).IsSameObject(first));
    // Starts with one unrelated item to show that CopyTo replaces the content of the target: the
    // size becomes 3, not 4.
    ObjectVector out{Number(9)};
    items->CopyTo(out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(CVUKDynPtr<IInt32>(out[2])->GetValue(), 3);
    // With three items the last valid index is 2, so 3 is the first one past the end.
    const auto outside = QelTest::CatchVukError([&] { items->GetItem(3); });
    EXPECT_EQ(outside.identifier, "ArgumentOutOfRange");
    EXPECT_TRUE(QelTest::CatchVukError([&] { items->GetItem(-1); }).thrown);
    const CVUKPtr<IObjectCollection> clone = CVUKPtr<IObjectCollection>(items).Clone();
    EXPECT_EQ(clone->GetCount(), 3);
    // The clone's items are new objects with equal values, so changing one collection's items
    // can't reach the other's.
    EXPECT_FALSE(clone->GetItem(0).IsSameObject(first));
    EXPECT_EQ(CVUKDynPtr<IInt32>(clone->GetItem(0))->GetValue(), 1);
}

// A factory that knows one record under one GUID, in one version.
CVUKPtr<IObjectFactory> FactoryOf(const VUK_GUID& guid, const char* version,
                                  DefaultCreationCallback create) {
    // The null callback means that objects of this factory can't be created with arguments.
    return CreateTypeListFactory({Type::Create("T", "S", "M", version, guid, create, nullptr)});
}

// Shared by several tests, which works because each registers its factory for its own scope only.
const VUK_GUID kTestGuid = GuidFromText("00000000-0000-4000-8000-0000000000d1");
CVUKPtr<IObject> CreateInt1() {
    return CVUKPtr<IObject>(Int32::Create(1));
}
CVUKPtr<IObject> CreateInt2() {
    return CVUKPtr<IObject>(Int32::Create(2));
}

// Returns 0 when nothing was created, so the callbacks used with it must box values other than 0.
int CreatedValue(const char* version) {
    const CVUKDynPtr<IInt32> v(CreateVUKObject(kTestGuid, version));
    return v ? v->GetValue() : 0;
}

TEST(Registry, NewestFactoryWinsAndUnregisteringRestores) {
    // Confirms that no earlier registration is left under this GUID, or the later checks would
    // prove nothing.
    EXPECT_EQ(CreatedValue("1"), 0);
    const ScopedFactoryRegistration older(FactoryOf(kTestGuid, "1", &CreateInt1));
    EXPECT_EQ(CreatedValue("1"), 1);
    EXPECT_EQ(CreatedValue("2"), 0); // versions are honoured
    {
        // The inner block bounds the lifetime of this registration; at its end the older factory
        // must answer again.
        const ScopedFactoryRegistration newer(FactoryOf(kTestGuid, "1", &CreateInt2));
        EXPECT_EQ(CreatedValue("1"), 2);
    }
    EXPECT_EQ(CreatedValue("1"), 1);
    // An empty factory is not registered, and the id 0 reports that.
    EXPECT_EQ(FactoryRegistry::Register(CVUKPtr<IObjectFactory>()), 0u);
    // Taking out an id that was never handed out is reported by false and raises no error.
    EXPECT_FALSE(FactoryRegistry::Unregister(987654321));
}

// A constructor that creates another object through the framework: no lock is held meanwhile.
const VUK_GUID kOuterGuid = GuidFromText("00000000-0000-4000-8000-0000000000d2");
CVUKPtr<IObject> CreateOuter() {
    return CreateVUKObject(kTestGuid, "1");
}

TEST(Registry, CreationMayCreateFurtherObjects) {
    const ScopedFactoryRegistration inner(FactoryOf(kTestGuid, "1", &CreateInt1));
    const ScopedFactoryRegistration outer(FactoryOf(kOuterGuid, "1", &CreateOuter));
    // The request passes from the outer factory to CreateOuter, which calls the framework again
    // and ends in CreateInt1, hence the value 1. A plain lock held during the first creation would
    // block the second on the same thread.
    const CVUKDynPtr<IInt32> v(CreateVUKObject(kOuterGuid, "1"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetValue(), 1);
}

// Atomic because the callback may run on several threads of the singleton test.
std::atomic<int> gSingletonsBuilt{0};
CVUKPtr<IObject> CreateCountedSingleton() {
    ++gSingletonsBuilt;
    return CVUKPtr<IObject>(Int32::Create(gSingletonsBuilt));
}

TEST(Singletons, OneObjectPerNameEvenUnderRace) {
    // Declared before the threads so that the factory stays registered until they have been
    // joined.
    const ScopedFactoryRegistration f(FactoryOf(kTestGuid, "1", &CreateCountedSingleton));
    // Looking up a name does not create its singleton.
    EXPECT_FALSE(GetVUKSingleton("Test.Singleton"));
    // No factory is registered for kOuterGuid here, since its registration ended with the test
    // that made it.
    EXPECT_FALSE(CreateVUKSingleton("Test.Unknown", kOuterGuid));
    // Sized in advance so that each thread writes its own slot; growing the vector while they run
    // would move the slots under them.
    std::vector<CVUKPtr<IObject>> seen(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back(
            [&seen, i] { seen[i] = CreateVUKSingleton("Test.Singleton", kTestGuid); });
    // Joining comes before the results are read. It is also required because destroying a thread
    // that is still joinable terminates the program.
    for (std::thread& t : threads)
        t.join();
    for (const CVUKPtr<IObject>& s : seen)
        EXPECT_TRUE(s.IsSameObject(seen[0]));
    EXPECT_TRUE(GetVUKSingleton("Test.Singleton").IsSameObject(seen[0]));
    // Singletons outlive the scope that created them, so they are released explicitly; afterwards
    // the name is unknown again.
    FactoryRegistry::ReleaseSingletons();
    EXPECT_FALSE(GetVUKSingleton("Test.Singleton"));
}

TEST(Constants, ObjectInvalidIdentifier) {
    // The constant's name and its value differ: the name ends in 1, the identifier doesn't.
    EXPECT_EQ(GetVUKConstant("Veln.VUK.Exception.ObjectInvalid1"), "ObjectInvalid");
    // An unknown name gives an empty text and no error, so a misspelt key shows only in the
    // result.
    EXPECT_EQ(GetVUKConstant("no such constant"), "");
}

} // namespace
