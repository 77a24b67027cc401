// The remembered dynamic casts stay right when libraries come and go: a class's virtual table is
// remembered only while it cannot be unloaded, so a library loaded where an unloaded one lay never
// inherits the unloaded class's cast.
#include "VelnVUK.h"
#include "loadable/LayoutInterfaces.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using QelTest::Loadable::IFirst;
using QelTest::Loadable::ISecond;
using Memo = Veln::VUK::Detail::DynamicCastMemo<ISecond, IFirst>;

const void* TableOf(const IFirst* object) {
    const void* table = nullptr;
    std::memcpy(&table, static_cast<const void*>(object), sizeof table);
    return table;
}

// One object of a loaded layout library, cast through the memo; the library is unloaded after.
struct CastInLibrary {
    const void* table = nullptr; // its class's virtual table, as the memo sees it
    bool castRight = false;      // the memo's cast gave the library's own ISecond part
    bool unloaded = false;       // the library really left the process
};

CastInLibrary CastOneObjectOf(const char* path) {
    CastInLibrary seen;
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr) << dlerror();
    if (!library)
        return seen;
    const auto make = reinterpret_cast<MakeLayoutFunction>(dlsym(library, "MakeLayout"));
    const auto destroy = reinterpret_cast<DestroyLayoutFunction>(dlsym(library, "DestroyLayout"));
    const auto secondOf =
        reinterpret_cast<SecondOfLayoutFunction>(dlsym(library, "SecondOfLayout"));
    EXPECT_TRUE(make && destroy && secondOf);
    if (make && destroy && secondOf) {
        IFirst* object = make();
        seen.table = TableOf(object);
        seen.castRight = true;
        for (int round = 0; round < 3; ++round)
            seen.castRight = seen.castRight && Memo::Cast(object) == secondOf(object);
        destroy(object);
    }
    dlclose(library);
    seen.unloaded = dlopen(path, RTLD_NOW | RTLD_NOLOAD) == nullptr;
    return seen;
}

struct Here : IFirst, ISecond {};

// Library A's class holds ISecond 16 bytes into the object, library B's 48 bytes in. After A is
// unloaded, B usually lands at A's addresses, its table where A's was; a memo that had kept A's
// table would hand B's objects A's offset.
TEST(DynamicCastMemoImages, LibraryLoadedWhereAnUnloadedOneLayCastsItsOwnObjects) {
    for (int round = 0; round < 3; ++round) {
        const CastInLibrary a = CastOneObjectOf(QEL_LAYOUT_LIBRARY_A);
        const CastInLibrary b = CastOneObjectOf(QEL_LAYOUT_LIBRARY_B);
        EXPECT_TRUE(a.castRight);
        EXPECT_TRUE(b.castRight);
        // Not a condition of the cast, only of how strong this test is: say when it is weaker.
        if (!a.unloaded || !b.unloaded || a.table != b.table)
            RecordProperty("TablesSharedAnAddress", "no");
    }
}

// What makes that hold: tables outside the image that holds the memo are never remembered, the
// image's own are.
TEST(DynamicCastMemoImages, RemembersOnlyTablesOfItsOwnImage) {
    void* library = dlopen(QEL_LAYOUT_LIBRARY_A, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto make = reinterpret_cast<MakeLayoutFunction>(dlsym(library, "MakeLayout"));
    const auto destroy = reinterpret_cast<DestroyLayoutFunction>(dlsym(library, "DestroyLayout"));
    ASSERT_TRUE(make && destroy);
    IFirst* elsewhere = make();
    EXPECT_NE(Memo::Cast(elsewhere), nullptr);
    EXPECT_FALSE(Memo::Remembers(elsewhere));
    destroy(elsewhere);
    dlclose(library);

    Here here;
    EXPECT_EQ(Memo::Cast(&here), static_cast<ISecond*>(&here));
    EXPECT_TRUE(Memo::Remembers(&here));
    EXPECT_EQ(Memo::Cast(&here), static_cast<ISecond*>(&here));
}

} // namespace
