// RecordingFactory: a test framework double for creation by GUID. While it lives it is the newest
// registered factory and answers every look-up with a version: the created "object" is whatever
// `answer` returns (by default an object of another class, a boxed int), and every creation is
// logged with its GUID, version and arguments. Look-ups without version (the exception class,
// singletons) pass to the factories below it.
//
//   QelTest::RecordingFactory recorder;
//   CreateCalibrationConstantsFunctionalTOF1(1.0, 2.0, 3.0);
//   recorder.calls[0].guid, recorder.calls[0].args ...
#pragma once

#include "VelnVUK.h"

#include <functional>
#include <string>
#include <vector>

namespace QelTest {

class RecordingFactory {
public:
    struct Call {
        Veln::VUK::VUK_GUID guid;
        std::string version;
        bool withArguments = false;
        Veln::VUK::ObjectVector args;
    };

    RecordingFactory();
    ~RecordingFactory();
    RecordingFactory(const RecordingFactory&) = delete;
    RecordingFactory& operator=(const RecordingFactory&) = delete;

    std::vector<Call> calls;
    std::function<Veln::VUK::CVUKPtr<Veln::VUK::IObject>()> answer;

    // Called by the records this factory hands out.
    Veln::VUK::CVUKPtr<Veln::VUK::IObject> Record(const Veln::VUK::VUK_GUID& guid,
                                                  const std::string& version, bool withArguments,
                                                  const Veln::VUK::ObjectVector& args);

private:
    Veln::VUK::FactoryRegistry::Cookie m_cookie = 0;
};

} // namespace QelTest
