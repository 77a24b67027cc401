// CMapTemplate: change hooks, errors with their texts and lines, value tests, copies.
#include "MapTestSupport.h"

#include "support/VukErrorCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace MapTest;
using QelTest::CatchVukError;
using Lines = Collections::MapErrorLines;

// Runs the map through its public methods and compares the contents, the hook log and the fields
// of caught errors with fixed expectations. HookMap supplies the log, which tests clear after
// their setup so that just the operation under test is left in it. Errors name the internal
// member, such as _GetItem, and not the public method that was called, so the tests append that
// name to the prefix below. SimpleMap covers values that are compared by Compare or by plain
// equality.
const std::string kFunctionPrefix = "Veln::VUK::Collections::CMapTemplate<class Veln::VUK_GUID,"
                                    "class Veln::VUK::CVUKPtr<class Veln::VUK::IType> >::";

TEST(MapTemplate, SetItemInsertsOrReplacesWithItsHooks) {
    HookMap map;
    const CVUKPtr<IType> a = Record("a", Key(1)), b = Record("b", Key(1));
    // Key 1 is still free, so this call takes the insert hooks. The second call finds the key and
    // takes the set hooks, which get the old and the new value, hence "a->b".
    map.SetItem(Key(1), a);
    EXPECT_EQ(map.GetCount(), 1);
    map.SetItem(Key(1), b);
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_TRUE(map.GetItem(Key(1)).IsSameObject(b));
    EXPECT_EQ(map.log, (std::vector<std::string>{"OnInsert 1", "OnInsertComplete 1", "OnSet 1 a->b",
                                                 "OnSetComplete 1"}));
}

TEST(MapTemplate, RemoveByKeyAndByPair) {
    HookMap map;
    const CVUKPtr<IType> a = Record("a", Key(1));
    map.Add(Key(1), a);
    map.log.clear();
    // A missing key gives false without any hook, whereas GetItem raises for it.
    EXPECT_FALSE(map.Remove(Key(9)));
    EXPECT_TRUE(map.log.empty());
    // The pair test of Remove is by identity: an equal-looking record is another object.
    EXPECT_FALSE(map.Remove(std::make_pair(Key(1), Record("a", Key(1)))));
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_TRUE(map.Remove(std::make_pair(Key(1), a)));
    EXPECT_EQ(map.GetCount(), 0);
    // The record was made with the GUID of key 1 but is stored under key 2. The log shows 2, so
    // the hooks get the map's key and not the GUID of the value.
    map.Add(Key(2), a);
    map.log.clear();
    EXPECT_TRUE(map.Remove(Key(2)));
    EXPECT_EQ(map.log, (std::vector<std::string>{"OnRemove 2 a", "OnRemoveComplete 2"}));
}

TEST(MapTemplate, ClearCallsItsHooksOnce) {
    HookMap map;
    map.Add(Key(1), Record("a", Key(1)));
    map.Add(Key(2), Record("b", Key(2)));
    map.log.clear();
    map.Clear();
    EXPECT_EQ(map.GetCount(), 0);
    // Two entries go, yet no OnRemove appears: clearing does not report single entries.
    EXPECT_EQ(map.log, (std::vector<std::string>{"OnClear", "OnClearComplete"}));
}

TEST(MapTemplate, MissingAndDuplicateKeysRaiseWithTheKeyText) {
    HookMap map;
    const CVUKPtr<IType> a = Record("a", Key(1));
    map.Add(Key(1), a);
    // Key sets Data1 alone, so the number 1 shows up as the first eight hex digits and the other
    // groups stay zero.
    const std::string keyText = "00000001-0000-0000-0000-000000000000";

    const auto missing = CatchVukError([&] { map.GetItem(Key(2)); });
    EXPECT_EQ(missing.identifier, "KeyNotFound");
    EXPECT_EQ(missing.line, Lines::kGetItem);
    // The number is checked besides the constant, so a changed constant cannot move the reported
    // line unnoticed.
    EXPECT_EQ(missing.line, 197);
    EXPECT_EQ(missing.function, kFunctionPrefix + "_GetItem");
    EXPECT_EQ(missing.source, "Native/Include/Templates/MapTemplate");
    EXPECT_EQ(missing.category, "VUK");
    EXPECT_EQ(missing.message, "00000002-0000-0000-0000-000000000000");

    // The variable starts with a record in it, so that a failed lookup which cleared or replaced
    // it would show.
    CVUKPtr<IType> untouched = a;
    EXPECT_FALSE(map.TryGetValue(Key(2), untouched));
    EXPECT_TRUE(untouched.IsSameObject(a));

    // IMap::Add and ICollection::Add report the same member, _Add, at line 232.
    const auto duplicates = {
        CatchVukError([&] { map.Add(Key(1), Record("b", Key(1))); }),
        CatchVukError([&] { map.Add(std::make_pair(Key(1), Record("b", Key(1)))); }),
    };
    for (const auto& e : duplicates) {
        EXPECT_EQ(e.identifier, "ItemWithSameKeyAlreadyAdded");
        EXPECT_EQ(e.line, 232);
        EXPECT_EQ(e.function, kFunctionPrefix + "_Add");
        EXPECT_EQ(e.message, keyText);
    }
    // The refused additions must leave the first record in place, not replace it as SetItem would.
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_TRUE(map.GetItem(Key(1)).IsSameObject(a));
}

// Every changing operation of a read-only map raises at its own line and changes nothing.
TEST(MapTemplate, ReadOnlyMapRefusesEveryChange) {
    HookMap source;
    const CVUKPtr<IType> a = Record("a", Key(1));
    source.Add(Key(1), a);
    // The flag is set after filling, because Add would raise on a read-only map.
    source.SetReadOnly(true);
    HookMap map(source); // the copy constructor passes the flag on
    ASSERT_TRUE(map.IsReadOnly());
    // The copy holds clones, so the pair for the removal case needs the object stored in this map.
    // With the source's record the pair would not match even in a writable map.
    const CVUKPtr<IType> stored = map.GetItem(Key(1));

    struct Case {
        const char* member;
        int line;
        std::function<void()> change;
    };
    // On a writable map each of these calls would go through: key 5 is free, key 1 exists, and the
    // pair holds the stored object. The error can therefore come from the read-only flag alone.
    const Case cases[] = {
        {"_AddPair", 106, [&] { map.Add(std::make_pair(Key(5), a)); }},
        {"_Clear", 114, [&] { map.Clear(); }},
        {"_RemovePair", 170, [&] { map.Remove(std::make_pair(Key(1), stored)); }},
        {"_SetItem", 205, [&] { map.SetItem(Key(1), a); }},
        {"_Add", 225, [&] { map.Add(Key(5), a); }},
        {"_Remove", 274, [&] { map.Remove(Key(1)); }},
    };
    for (const Case& c : cases) {
        const auto e = CatchVukError(c.change);
        EXPECT_TRUE(e.thrown) << c.member;
        EXPECT_EQ(e.identifier, "MutatingReadOnlyCollection") << c.member;
        EXPECT_EQ(e.line, c.line) << c.member;
        EXPECT_EQ(e.function, kFunctionPrefix + c.member);
    }
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_TRUE(map.ContainsKey(Key(1)));
    // The copy began with an empty log, so an entry here would mean that a hook ran before the
    // refusal.
    EXPECT_TRUE(map.log.empty());
}

TEST(MapTemplate, CopyHoldsClonesAndIsIndependent) {
    HookMap source;
    const CVUKPtr<IType> a = Record("a", Key(1));
    source.Add(Key(1), a);
    source.Add(Key(2), Record("b", Key(2)));
    HookMap copy(source);
    ASSERT_EQ(copy.GetCount(), 2);
    // The copy has its own object under the key, with the same name. Code that compares values by
    // identity must not mix records of the two maps.
    EXPECT_FALSE(copy.GetItem(Key(1)).IsSameObject(a));
    EXPECT_EQ(copy.GetItem(Key(1))->GetName(), "a");
    EXPECT_FALSE(copy.IsReadOnly());
    copy.Remove(Key(1));
    EXPECT_EQ(source.GetCount(), 2);
}

TEST(MapTemplate, CopyToFillsInKeyOrderWithClones) {
    HookMap map;
    const CVUKPtr<IType> three = Record("three", Key(3));
    map.Add(Key(3), three);
    map.Add(Key(1), Record("one", Key(1)));
    // Three slots for two entries from index 1 on: slot 0 must stay empty, and slots 1 and 2 are
    // filled.
    std::vector<std::pair<VUK_GUID, CVUKPtr<IType>>> out(3);
    map.CopyTo(out, 1);
    EXPECT_FALSE(out[0].second);
    // Key 3 was added first, but key 1 comes out first: the order is that of the keys, not of
    // insertion.
    EXPECT_EQ(out[1].first, Key(1));
    EXPECT_EQ(out[2].first, Key(3));
    EXPECT_EQ(out[2].second->GetName(), "three");
    EXPECT_FALSE(out[2].second.IsSameObject(three));
}

// A destination that cannot take count elements from index on: an error, nothing written.
TEST(MapTemplate, CopyToOutsideTheDestinationRaisesAndWritesNothing) {
    HookMap map;
    map.Add(Key(1), Record("one", Key(1)));
    map.Add(Key(2), Record("two", Key(2)));
    // The map has two entries, so size 3 with index 2 leaves one slot and is refused. The last
    // case uses the largest int, where adding the count to the index in int arithmetic would
    // overflow.
    const struct {
        std::size_t size;
        int index;
    } cases[] = {{1, 0}, {2, 1}, {2, -1}, {0, 0}, {3, 2}, {2, 2147483647}};
    for (const auto& c : cases) {
        std::vector<std::pair<VUK_GUID, CVUKPtr<IType>>> out(c.size);
        const auto e = CatchVukError([&] { map.CopyTo(out, c.index); });
        EXPECT_EQ(e.identifier, "ArgumentOutOfRange") << c.size << " " << c.index;
        EXPECT_EQ(e.line, Lines::kCopyTo);
        EXPECT_EQ(e.function, kFunctionPrefix + "CopyTo");
        // Even a destination with room for one of the two entries gets none, so the range is
        // checked before the first write.
        for (const auto& element : out)
            EXPECT_FALSE(element.second);
    }
}

// Both value tests count Compare == 0 as equal; without IComparable they test identity.
TEST(MapTemplate, ValueTestsUseCompareZeroOrIdentity) {
    SimpleMap<CVUKPtr<IObject>> map;
    EXPECT_FALSE(map.ValuesArePlain());
    const CVUKPtr<IObject> seven = Tagged::Make(7);
    map.Add(1, seven);
    // This is a new object with the same tag: Compare gives 7 - 7 = 0, which counts as equal. Tag
    // 8 gives a nonzero result.
    EXPECT_TRUE(map.ContainsValue(Tagged::Make(7)));
    EXPECT_FALSE(map.ContainsValue(Tagged::Make(8)));
    EXPECT_TRUE(map.Contains(std::make_pair(1, Tagged::Make(7))));
    EXPECT_FALSE(map.Contains(std::make_pair(1, Tagged::Make(8))));
    // The value alone would match, but a pair also needs its key in the map.
    EXPECT_FALSE(map.Contains(std::make_pair(2, Tagged::Make(7))));

    HookMap records;
    const CVUKPtr<IType> a = Record("a", Key(1));
    records.Add(Key(1), a);
    EXPECT_TRUE(records.Contains(std::make_pair(Key(1), a)));
    EXPECT_FALSE(records.Contains(std::make_pair(Key(1), Record("a", Key(1)))));
    EXPECT_TRUE(records.ContainsValue(a));
    // A clone carries the same data but is another object, so the identity test rejects it.
    EXPECT_FALSE(records.ContainsValue(a.Clone()));
}

TEST(MapTemplate, PlainValuesCompareWithEquality) {
    SimpleMap<int> map;
    EXPECT_TRUE(map.ValuesArePlain());
    map.Add(1, 10);
    EXPECT_TRUE(map.ContainsValue(10));
    EXPECT_TRUE(map.Contains(std::make_pair(1, 10)));
    // The key exists but 11 is not 10, so the entry must stay for the next line to remove.
    EXPECT_FALSE(map.Remove(std::make_pair(1, 11)));
    EXPECT_TRUE(map.Remove(std::make_pair(1, 10)));
}

} // namespace
