// The remembered dynamic casts of the smart pointers give what dynamic_cast gives: for every
// layout (one class, the same interface at other positions in other classes, a class seen while
// its base is constructed, more layouts than are remembered), cast after cast, from many threads.
#include "VelnVUK.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Veln::VUK::Detail::DynamicCastMemo;

template <class T, class U> T* MemoCast(U* p) {
    return DynamicCastMemo<T, U>::Cast(p);
}

// The shape of the object model: interfaces deriving virtually from one root.
struct Root {
    virtual ~Root() = default;
};
struct IA : virtual Root {
    virtual int A() const { return 1; }
};
struct IB : virtual Root {
    virtual int B() const { return 2; }
};
struct IC : virtual Root {
    virtual int C() const { return 3; }
};

// IB at different positions of different layouts.
struct AB : IA, IB {};
struct CBA : IC, IB, IA {};
template <int kPadding> struct Padded : IC, IA, IB { double padding[kPadding] = {}; };

// While its base part is constructed the object is not yet an IB.
struct Base : IA {
    Base() { seenAsB = MemoCast<IB>(this); }
    IB* seenAsB = nullptr;
};
struct Derived : Base, IB {};

template <class Object> void ExpectCastsOf(Object& object) {
    Root* asObject = static_cast<IA*>(&object);
    IA* asA = &object;
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(MemoCast<IB>(asObject), dynamic_cast<IB*>(asObject));
        EXPECT_EQ(MemoCast<IB>(asA), static_cast<IB*>(&object));
        EXPECT_EQ(MemoCast<IA>(asObject), asA);
    }
}

TEST(DynamicCastMemo, GivesWhatDynamicCastGivesForEveryLayout) {
    AB ab;
    CBA cba;
    ExpectCastsOf(ab);
    ExpectCastsOf(cba);
    ExpectCastsOf(ab); // the remembered results of the first layout still hold
    // A failed cast is remembered as failed, per layout.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(MemoCast<IC>(static_cast<IA*>(&ab)), nullptr);
        EXPECT_EQ(MemoCast<IC>(static_cast<IA*>(&cba)), static_cast<IC*>(&cba));
    }
    for (int round = 0; round < 3; ++round) {
        Derived derived;
        EXPECT_EQ(derived.seenAsB, nullptr);
        EXPECT_EQ(MemoCast<IB>(static_cast<IA*>(&derived)), static_cast<IB*>(&derived));
    }
}

TEST(DynamicCastMemo, MoreLayoutsThanRememberedStillCastCorrectly) {
    Padded<1> p1;
    Padded<2> p2;
    Padded<3> p3;
    Padded<4> p4;
    Padded<5> p5;
    Padded<6> p6;
    Padded<7> p7;
    Padded<8> p8;
    Padded<9> p9;
    Padded<10> p10;
    Padded<11> p11;
    Padded<12> p12;
    Padded<13> p13;
    Padded<14> p14;
    Padded<15> p15;
    Padded<16> p16;
    Padded<17> p17;
    Padded<18> p18;
    for (int round = 0; round < 2; ++round) {
        ExpectCastsOf(p1), ExpectCastsOf(p2), ExpectCastsOf(p3), ExpectCastsOf(p4);
        ExpectCastsOf(p5), ExpectCastsOf(p6), ExpectCastsOf(p7), ExpectCastsOf(p8);
        ExpectCastsOf(p9), ExpectCastsOf(p10), ExpectCastsOf(p11), ExpectCastsOf(p12);
        ExpectCastsOf(p13), ExpectCastsOf(p14), ExpectCastsOf(p15), ExpectCastsOf(p16);
        ExpectCastsOf(p17), ExpectCastsOf(p18);
    }
}

TEST(DynamicCastMemo, ThreadsCastAtOnce) {
    // Objects of several layouts cast from eight threads while the results are being remembered.
    struct Other : IB, IC, IA {};
    AB ab;
    CBA cba;
    Other other;
    Root* objects[] = {static_cast<IA*>(&ab), static_cast<IA*>(&cba), static_cast<IA*>(&other)};
    IC* expectedC[] = {nullptr, static_cast<IC*>(&cba), static_cast<IC*>(&other)};
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 20000; ++k) {
                const int which = (k + t) % 3;
                if (MemoCast<IC>(objects[which]) != expectedC[which])
                    ++wrong[t];
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

} // namespace
