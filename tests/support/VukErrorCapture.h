// Catching framework errors in tests: run a call, catch the CVUKPtr<IException> it throws and
// return it with the facts it carries.
//
//   const QelTest::CaughtVukError e = QelTest::CatchVukError([&] { map.GetItem(key); });
//   EXPECT_TRUE(e.thrown);
//   EXPECT_EQ(e.identifier, "KeyNotFound");
#pragma once

#include "VelnVUK.h"

#include <string>
#include <utility>

namespace QelTest {

struct CaughtVukError {
    bool thrown = false;                             // a CVUKPtr<IException> was thrown
    Veln::VUK::CVUKPtr<Veln::VUK::IException> error; // may be empty even when thrown
    std::string category, source, function, identifier, message;
    int line = 0;
    int argumentCount = 0;
};

template <class Call> CaughtVukError CatchVukError(Call&& call) {
    CaughtVukError caught;
    try {
        std::forward<Call>(call)();
    } catch (const Veln::VUK::CVUKPtr<Veln::VUK::IException>& e) {
        caught.thrown = true;
        caught.error = e;
        if (e) {
            caught.category = e->GetCategory();
            caught.source = e->GetSource();
            caught.line = e->GetLine();
            caught.function = e->GetFunction();
            caught.identifier = e->GetIdentifier();
            caught.message = e->GetMessage();
            caught.argumentCount = static_cast<int>(e->GetArguments().size());
        }
    }
    return caught;
}

} // namespace QelTest
