// The map's enumerators and its key and value collections.
#include "MapTestSupport.h"

#include "support/VukErrorCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace MapTest;
using QelTest::CatchVukError;

// Steps an enumerator and writes "H" / "h" for HasNext true / false and "M" / "m" for MoveNext.
template <class T> std::string Walk(IEnumerator<T>& e, const std::string& steps) {
    // The result has one letter for each step, in order, so one string comparison checks the whole
    // walk. Any step other than 'H' calls MoveNext.
    std::string out;
    for (const char step : steps)
        out += step == 'H' ? (e.HasNext() ? 'H' : 'h') : (e.MoveNext() ? 'M' : 'm');
    return out;
}

// Each test gets a new, empty map. The record for key 1 is kept in a member so that tests can
// check for this very object and not just for its name.
struct Views : ::testing::Test {
    HookMap map;
    CVUKPtr<IType> one = Record("one", Key(1));
    // Adds keys 1 to n; n = 3 gives the names "one", "r2" and "r3". Call it once per test, since
    // adding key 1 again would raise.
    void Fill(int n) {
        for (int i = 1; i <= n; ++i)
            map.Add(Key(i),
                    i == 1 ? one : Record(std::string("r").append(std::to_string(i)), Key(i)));
    }
};

// The same sequence of HasNext and MoveNext for all three enumerators, over 0, 1 and 2 entries.
TEST_F(Views, EnumeratorsWalkTheEntriesInKeyOrder) {
    const struct {
        int entries;
        const char* expected;
    } cases[] = {{0, "hmhm"}, {1, "HMhmm"}, {2, "HMHMhm"}};
    // With one entry the steps HMHMM give HMhmm: HasNext sees the entry, MoveNext reaches it, then
    // nothing is left, and a repeated MoveNext at the end still returns false.
    for (const auto& c : cases) {
        HookMap fresh;
        for (int i = 1; i <= c.entries; ++i)
            fresh.Add(Key(i), Record("r", Key(i)));
        const std::string steps = c.entries == 1 ? "HMHMM" : (c.entries == 0 ? "HMHM" : "HMHMHM");
        auto pairs = fresh.GetEnumerator();
        // The key view is a temporary that is released at the end of this statement, so the
        // enumerator has to work without the caller holding the view.
        auto keys = fresh.GetKeys()->GetEnumerator();
        auto values = fresh.GetValues()->GetEnumerator();
        EXPECT_EQ(Walk(*pairs, steps), c.expected) << c.entries;
        EXPECT_EQ(Walk(*keys, steps), c.expected) << c.entries;
        EXPECT_EQ(Walk(*values, steps), c.expected) << c.entries;
        // The walk above ran past the end; Reset must bring back the position before the first
        // entry.
        pairs->Reset();
        EXPECT_EQ(Walk(*pairs, steps), c.expected) << "after Reset, " << c.entries;
    }
}

TEST_F(Views, GetCurrentGivesTheEntryAndRaisesAtTheEnd) {
    Fill(2);
    auto pairs = map.GetEnumerator();
    EXPECT_EQ(pairs->GetCurrent().first, Key(1)); // before the first MoveNext: the first entry
    ASSERT_TRUE(pairs->MoveNext());
    EXPECT_TRUE(pairs->GetCurrent().second.IsSameObject(one));
    auto values = map.GetValues()->GetEnumerator();
    ASSERT_TRUE(values->MoveNext());
    EXPECT_TRUE(values->GetCurrent().IsSameObject(one));
    // Runs until MoveNext fails. Only then is there no current entry; after the last successful
    // step GetCurrent would still return one.
    while (pairs->MoveNext()) {
    }
    const auto e = CatchVukError([&] { pairs->GetCurrent(); });
    EXPECT_EQ(e.identifier, "InvalidOperation");
    EXPECT_EQ(e.function, "MapEnumerator<class Veln::VUK_GUID, class "
                          "Veln::VUK::CVUKPtr<class Veln::VUK::IType>>::GetCurrent");
    HookMap empty;
    // Before the first MoveNext a filled map gives its first entry, but an empty one has none to
    // give and raises.
    EXPECT_TRUE(CatchVukError([&] { empty.GetKeys()->GetEnumerator()->GetCurrent(); }).thrown);
}

TEST_F(Views, CloneOfAnEnumeratorMovesOnItsOwn) {
    Fill(3);
    auto keys = map.GetKeys()->GetEnumerator();
    ASSERT_TRUE(keys->MoveNext());
    // Clone is called on the smart pointer with a dot and yields a second enumerator at the same
    // position; copying the pointer would share one position. After one more step the clone is at
    // key 2 and the original still at key 1.
    const CVUKPtr<IEnumerator<VUK_GUID>> clone = keys.Clone();
    EXPECT_EQ(clone->GetCurrent(), Key(1));
    ASSERT_TRUE(clone->MoveNext());
    EXPECT_EQ(clone->GetCurrent(), Key(2));
    EXPECT_EQ(keys->GetCurrent(), Key(1));
}

TEST_F(Views, CollectionsAreReadOnlyLiveViews) {
    Fill(2);
    const auto keys = map.GetKeys();
    EXPECT_TRUE(keys->IsReadOnly());
    // Add and Clear on a view do nothing and raise nothing, unlike the same calls on a read-only
    // map. Only the unchanged counts below show that they had no effect.
    keys->Add(Key(9));
    keys->Clear();
    EXPECT_FALSE(keys->Remove(Key(1)));
    EXPECT_EQ(keys->GetCount(), 2);
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_TRUE(keys->Contains(Key(2)));
    EXPECT_FALSE(keys->Contains(Key(9)));
    // The view was fetched before this removal and still reports it, so it reads the map and keeps
    // no list of its own.
    map.Remove(Key(2));
    EXPECT_EQ(keys->GetCount(), 1);
    EXPECT_FALSE(keys->Contains(Key(2)));

    const auto values = map.GetValues();
    EXPECT_TRUE(values->Contains(map.GetItem(Key(1))));
    // Values without IComparable are looked up by identity, in the view as in the map.
    EXPECT_FALSE(values->Contains(one.Clone()));
}

TEST_F(Views, CopyToWritesClonesInKeyOrderOrRaises) {
    Fill(2);
    std::vector<VUK_GUID> keys(2);
    map.GetKeys()->CopyTo(keys, 0);
    EXPECT_EQ(keys, (std::vector<VUK_GUID>{Key(1), Key(2)}));
    std::vector<CVUKPtr<IType>> values(3);
    map.GetValues()->CopyTo(values, 1);
    EXPECT_FALSE(values[0]);
    EXPECT_EQ(values[1]->GetName(), "one");
    EXPECT_FALSE(values[1].IsSameObject(one));

    // Filled with key 7 beforehand, so that a partial write before the error would be seen.
    std::vector<VUK_GUID> tooShort(1, Key(7));
    const auto e = CatchVukError([&] { map.GetKeys()->CopyTo(tooShort, 0); });
    EXPECT_EQ(e.identifier, "ArgumentOutOfRange");
    EXPECT_EQ(tooShort[0], Key(7));
    EXPECT_TRUE(CatchVukError([&] { map.GetValues()->CopyTo(values, -1); }).thrown);
}

// A view keeps the object that owns the entries alive.
TEST(ViewsLifetime, ViewOutlivesTheLastOtherReferenceToItsMap) {
    auto* map = new HookMap;
    // The constructor turned auto-delete off. Without this call the map would stay allocated after
    // its last reference is gone.
    map->EnableAutoDelete(true);
    // Declared outside the block so that the view lives on when the owner is released at the
    // closing brace.
    CVUKPtr<ICollection<VUK_GUID>> keys;
    {
        const CVUKPtr<IObject> owner(static_cast<IObject*>(map));
        map->Add(Key(1), Record("one", Key(1)));
        keys = map->GetKeys();
    }
    // The owner is gone, so the view's reference alone keeps the map; reading through the view
    // would otherwise touch a deleted object.
    EXPECT_EQ(keys->GetCount(), 1);
    EXPECT_TRUE(keys->Contains(Key(1)));
}

TEST(ViewRecords, RecordsNameTheirTypesAndCreateEmptyViews) {
    using Keys = Collections::CKeyCollection<VUK_GUID, CVUKPtr<IType>>;
    using PairEnumerator = CMapEnumerator<VUK_GUID, CVUKPtr<IType>>;
    const CVUKPtr<IType> record = Keys::GetStaticType();
    EXPECT_EQ(record->GetName(), "KeyCollection<class Veln::VUK_GUID, class "
                                 "Veln::VUK::CVUKPtr<class Veln::VUK::IType>>");
    EXPECT_EQ(record->GetNamespace(), "Veln.VUK");
    EXPECT_EQ(record->GetModule(), "");
    // The GUID is compared as fixed text, so a changed identity of the type makes the test fail.
    EXPECT_EQ(GuidToText(record->GetGuid()), "832c9368-2670-4404-8db4-984371b4cc76");
    EXPECT_EQ(GuidToText(PairEnumerator::GetStaticType()->GetGuid()),
              "3ac00d75-8e88-4b20-a242-83b79033c724");

    // An instance made from the type record has no map to look at. It has to behave like a view of
    // an empty map: count 0, and an enumerator that does not move.
    const CVUKDynPtr<ICollection<VUK_GUID>> created(record->CreateInstance());
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetCount(), 0);
    EXPECT_FALSE(created->GetEnumerator()->MoveNext());
    const CVUKDynPtr<IEnumerator<std::pair<VUK_GUID, CVUKPtr<IType>>>> enumerator(
        PairEnumerator::GetStaticType()->CreateInstance());
    ASSERT_TRUE(enumerator);
    EXPECT_FALSE(enumerator->HasNext());
    EXPECT_FALSE(enumerator->MoveNext());
}

} // namespace
