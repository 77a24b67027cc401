// CVUKPtr and CVUKDynPtr: reference counts of every conversion, casts that fail, assignment order.
#include "VelnVUK.h"

#include <gtest/gtest.h>

namespace {

using namespace Veln::VUK;

// The interfaces derive virtually from IObject, so an object that implements several of them still
// has a single IObject part and the conversion to it is unambiguous.
class VUK_VISIBLE IFirst : public virtual IObject {
public:
    virtual int First() const = 0;
};
class VUK_VISIBLE ISecond : public virtual IObject {
public:
    virtual int Second() const = 0;
};
// Adds no method; it gives the upcast to IFirst a more derived starting type.
class VUK_VISIBLE IDerivedFirst : public virtual IFirst {};
// Counted does not implement this, so a cast to it from a live object has to fail.
class VUK_VISIBLE IMissing : public virtual IObject {};

// Implements IDerivedFirst and ISecond (siblings), not IMissing. Counts the calls it receives.
class Counted final : public CVUK, public virtual IDerivedFirst, public virtual ISecond {
public:
    // With automatic deletion on, objects made with new must be owned by a smart pointer and never
    // deleted by hand.
    Counted() { EnableAutoDelete(true); }
    // Starts a fresh CVUK base instead of copying it, and the counters begin at 0 through their
    // initializers. The source's count and deletion setting are therefore not taken over.
    Counted(const Counted&) : CVUK() {}
    // The count is static because the object is gone when a test wants to read it.
    ~Counted() override { ++destroyed; }

    int First() const override { return 1; }
    int Second() const override { return 2; }
    int AddRef() override {
        ++addRefs;
        return CVUK::AddRef();
    }
    // The counter goes up before the call to the base, since CVUK::Release may delete this object
    // and its members must not be touched afterwards.
    int Release() override {
        ++releases;
        return CVUK::Release();
    }
    CVUKPtr<IObject> Clone() const override {
        ++clones;
        auto* copy = new Counted(*this);
        // Needed because the copy constructor does not enable it; without it the clone would
        // outlive its last reference.
        copy->EnableAutoDelete(true);
        return CVUKPtr<IObject>(static_cast<IObject*>(copy));
    }
    CVUKPtr<IType> GetType() const override { return CVUKPtr<IType>(); }

    int addRefs = 0, releases = 0;
    mutable int clones = 0;
    // Shared by all tests in the process, so they compare differences and not absolute values.
    static inline int destroyed = 0;
};

struct Fixture : ::testing::Test {
    // A plain observer that holds no reference; it must be declared before holder, which is
    // initialized from it.
    Counted* object = new Counted;
    CVUKPtr<IObject> holder{static_cast<IObject*>(object)}; // count 1
    int Count() const { return object->GetReferenceCount(); }
};

TEST(SmartPointer, EmptyPointersCallNothing) {
    const CVUKPtr<IFirst> empty;
    EXPECT_TRUE(!empty);
    EXPECT_FALSE(static_cast<bool>(empty));
    EXPECT_EQ(empty.GetCachedBaseAddress(), nullptr);
    const CVUKPtr<IFirst> copy(empty);
    const CVUKPtr<IObject> up(empty);
    const CVUKDynPtr<ISecond> cast(empty);
    // Casts from a temporary to an unrelated interface, a different conversion from the CVUKDynPtr
    // above.
    const CVUKPtr<ISecond> castTemporary(CVUKPtr<IFirst>{});
    EXPECT_FALSE(copy || up || cast || castTemporary || empty.Clone());
    const CVUKPtr<IFirst> fromNull(static_cast<IFirst*>(nullptr));
    EXPECT_FALSE(fromNull);
}

TEST_F(Fixture, RawPointerCopyAndUpcastEachTakeOneReference) {
    const CVUKPtr<IDerivedFirst> raw(static_cast<IDerivedFirst*>(object));
    EXPECT_EQ(Count(), 2);
    // The cached address is the start of the whole object, not of the interface part the pointer
    // refers to.
    EXPECT_EQ(raw.GetCachedBaseAddress(), static_cast<void*>(object));
    {
        const CVUKPtr<IDerivedFirst> copy(raw);
        const CVUKPtr<IFirst> up(raw);
        // holder, raw, copy and up hold one reference each.
        EXPECT_EQ(Count(), 4);
        EXPECT_EQ(up->First(), 1);
    }
    EXPECT_EQ(Count(), 2);
}

// Each row converts the holder to another interface; `count` is the object's count while the
// result lives (holder + result), `present` whether the cast found the interface.
TEST_F(Fixture, DynamicCastsTakeTheirOwnReferenceOrNone) {
    {
        // IObject does not lead statically to ISecond, so this needs the object's runtime type.
        const CVUKDynPtr<ISecond> sibling(holder);
        EXPECT_TRUE(sibling);
        EXPECT_EQ(sibling->Second(), 2);
        EXPECT_EQ(Count(), 2);
    }
    {
        const CVUKDynPtr<IMissing> missing(holder);
        EXPECT_FALSE(missing);
        // Only the holder is left: a failed cast must not keep a reference, or the object would
        // never be freed.
        EXPECT_EQ(Count(), 1);
    }
    {
        // From a temporary: the argument's reference is given back whether or not the cast works.
        const CVUKPtr<ISecond> viaTemporary{CVUKPtr<IObject>(holder)};
        EXPECT_TRUE(viaTemporary);
        EXPECT_EQ(Count(), 2);
        const CVUKPtr<IMissing> failed{CVUKPtr<IObject>(holder)};
        EXPECT_FALSE(failed);
        // Still 2, for holder and viaTemporary, which is alive until the end of the block; the
        // failed pointer adds nothing.
        EXPECT_EQ(Count(), 2);
        const CVUKDynPtr<IMissing> failedDyn{CVUKPtr<IObject>(holder)};
        EXPECT_FALSE(failedDyn);
        EXPECT_EQ(Count(), 2);
    }
    EXPECT_EQ(Count(), 1);
}

TEST_F(Fixture, AssignmentTakesTheNewReferenceFirst) {
    CVUKPtr<IObject> other(holder);
    const CVUKPtr<IObject>& alias = other;
    other = alias; // self-assignment keeps the object alive with an unchanged count
    EXPECT_EQ(Count(), 2);
    // The by-value argument's copy and the incoming AddRef, then the old and the argument's
    // Release.
    const int addRefsBefore = object->addRefs, releasesBefore = object->releases;
    // Both pointers already refer to this one object, so the old and the new reference show up in
    // the same counters, and two adds against two releases leave the count at 2.
    other = holder;
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(object->addRefs - addRefsBefore, 2);
    EXPECT_EQ(object->releases - releasesBefore, 2);
    other = CVUKPtr<IObject>(); // assigning empty releases once
    EXPECT_FALSE(other);
    EXPECT_EQ(other.GetCachedBaseAddress(), nullptr);
    EXPECT_EQ(Count(), 1);
}

TEST_F(Fixture, LastReleaseDeletesTheObject) {
    const int destroyedBefore = Counted::destroyed;
    // From here on object dangles, so only the static counter may be read.
    holder = CVUKPtr<IObject>();
    EXPECT_EQ(Counted::destroyed, destroyedBefore + 1);
}

TEST_F(Fixture, CloneMakesAnotherObjectAndLeavesTheSourceCount) {
    // The temporary cast result has given its reference back by the end of this statement, which
    // leaves holder and second.
    const CVUKPtr<ISecond> second = CVUKDynPtr<ISecond>(holder);
    const CVUKPtr<ISecond> clone = second.Clone();
    ASSERT_TRUE(clone);
    EXPECT_FALSE(clone.IsSameObject(second));
    EXPECT_EQ(object->clones, 1);
    EXPECT_EQ(Count(), 2);
}

TEST_F(Fixture, MovingHandsTheReferenceOver) {
    CVUKPtr<IObject> first(holder);
    const int addRefsBefore = object->addRefs;
    CVUKPtr<IObject> second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(object->addRefs, addRefsBefore);
    // Holder and second: the moved reference changed owner without any call to AddRef.
    EXPECT_EQ(Count(), 2);
}

TEST(SmartPointer, HeapPointerDestroysThroughItsVirtualDestructor) {
    auto* object = new Counted;
    // The inner temporary holds one reference and the cast takes another; once the temporary is
    // gone, the heap pointer is the sole owner.
    auto* pointer = new CVUKDynPtr<IFirst>(CVUKPtr<IObject>(static_cast<IObject*>(object)));
    const int destroyedBefore = Counted::destroyed;
    // Deletes through the base type; this releases the object correctly only because the smart
    // pointer's destructor is virtual.
    delete static_cast<CVUKPtr<IFirst>*>(pointer);
    EXPECT_EQ(Counted::destroyed, destroyedBefore + 1);
}

TEST(SmartPointer, ObjectsWithoutAutoDeleteSurviveTheirLastRelease) {
    Counted onStack;
    // The constructor switched deletion on, and deleting a stack object would be undefined
    // behaviour, so this must come before the first smart pointer. The count then goes to 1 and
    // back to 0 with the object still usable.
    onStack.EnableAutoDelete(false);
    { const CVUKPtr<IObject> p(static_cast<IObject*>(&onStack)); }
    EXPECT_EQ(onStack.GetReferenceCount(), 0);
}

} // namespace
