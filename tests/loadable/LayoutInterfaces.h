// Two interfaces shared by the test executable and the loadable layout libraries, and the entry
// points each library exports (C names, so dlsym finds them without mangling).
#pragma once

namespace QelTest::Loadable {

struct IFirst {
    virtual ~IFirst() = default;
    virtual int First() const { return 1; }
};
struct ISecond {
    virtual ~ISecond() = default;
    virtual int Second() const { return 2; }
};

} // namespace QelTest::Loadable

extern "C" {
// A new object of the library's class, held as its IFirst part; give it back to DestroyLayout.
using MakeLayoutFunction = QelTest::Loadable::IFirst* (*)();
using DestroyLayoutFunction = void (*)(QelTest::Loadable::IFirst*);
// The same object's ISecond part, found by a static cast inside the library.
using SecondOfLayoutFunction = QelTest::Loadable::ISecond* (*)(QelTest::Loadable::IFirst*);
}
