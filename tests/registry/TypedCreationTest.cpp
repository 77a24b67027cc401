// Typed creation through the framework: element order and kinds, copies of vectors, results of
// another class, errors passing through; boxing and the three error forms.
#include "support/ProbeComponents.h"
#include "support/VukErrorCapture.h"

#include "registry/Boxing.h"
#include "registry/FrameworkErrors.h"
#include "registry/TypedCreation.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace QelTest;
using namespace Veln::VUK;
using Veln::QEL::Transformation::CreateComponent;
using Veln::QEL::Transformation::CreateComponentWithArgs;

const VUK_GUID kRecorderGuid = GuidFromText("00000000-0000-4000-8000-0000000000e1");

// What the recording class received, and what it answers with.
ObjectVector gReceived;
// The setting outlives a single test, so the fixture puts it back to Probe in TearDown.
enum class Answer { Probe, OtherClass, Throw } gAnswer = Answer::Probe;

// Both creators end here, after they have updated gReceived, so a test can still see the recorded
// arguments when the answer is an exception.
CVUKPtr<IObject> Respond() {
    switch (gAnswer) {
    case Answer::Throw:
        throw std::runtime_error("constructor failed");
    case Answer::OtherClass:
        return CVUKPtr<IObject>(Int32::Create(0));
    case Answer::Probe:
        break;
    }
    return Probe::CreateDefault();
}
// Clearing marks a call without arguments: elements from an earlier call would otherwise look like
// this call's input.
CVUKPtr<IObject> RecordDefault() {
    gReceived.clear();
    return Respond();
}
// The assignment copies the vector and so takes a further reference to each object in it. It comes
// before Respond so that the record is kept even if Respond throws.
CVUKPtr<IObject> RecordArguments(const ObjectVector& args) {
    gReceived = args;
    return Respond();
}

struct TypedCreation : ::testing::Test {
    // As a fixture member the registration is made anew for each test. The two function pointers
    // answer creation without and with arguments, in that order.
    ScopedFactoryRegistration registration{CreateTypeListFactory({Type::Create(
        "Recorder", "Test", "", "2.1.73.0", kRecorderGuid, &RecordDefault, &RecordArguments)})};
    // gReceived is global and would otherwise hold references to the arguments after the test has
    // ended.
    void TearDown() override {
        gReceived.clear();
        gAnswer = Answer::Probe;
    }
};

TEST_F(TypedCreation, ElementsFollowTheArgumentOrderWithTheirBoxKinds) {
    // The static type is the interface pointer, so the call below passes an object argument beside
    // plain C++ values, which have to be boxed.
    const CVUKPtr<IProbe> object = Probe::CreateDefault().Clone();
    const std::vector<double> values{1.5, 2.5};
    const CVUKPtr<IProbe> created = CreateComponentWithArgs<IProbe>(
        kRecorderGuid, 1.0, 2, static_cast<unsigned char>(3), values, object, CVUKPtr<IProbe>());
    EXPECT_TRUE(created);
    ASSERT_EQ(gReceived.size(), 6u);
    EXPECT_EQ(CVUKDynPtr<IReal64>(gReceived[0])->GetValue(), 1.0);
    EXPECT_EQ(CVUKDynPtr<IInt32>(gReceived[1])->GetValue(), 2);
    EXPECT_EQ(CVUKDynPtr<IUInt8>(gReceived[2])->GetValue(), 3);
    EXPECT_EQ(CVUKDynPtr<IReal64Array>(gReceived[3])->GetValue(), values);
    EXPECT_TRUE(gReceived[4].IsSameObject(object));
    // An empty pointer keeps its place as an empty element, which is why six elements are expected
    // and not five.
    EXPECT_FALSE(gReceived[5]);
    EXPECT_FALSE(CVUKDynPtr<IReal64>(gReceived[1])); // an int is not boxed as a double
}

TEST_F(TypedCreation, VectorArgumentsAreCopied) {
    std::vector<double> values{1.0};
    CreateComponentWithArgs<IProbe>(kRecorderGuid, values);
    // Changing the source after the call tells a copy from a view: a box that referred to the
    // caller's vector would now read 9.0.
    values[0] = 9.0;
    EXPECT_EQ(CVUKDynPtr<IReal64Array>(gReceived[0])->GetValue(), std::vector<double>{1.0});
}

// The creators do return an object here, an Int32, but it is no IProbe. The caller gets an empty
// pointer and no exception, so callers have to test the result.
TEST_F(TypedCreation, ObjectsOfAnotherClassGiveEmptyResults) {
    gAnswer = Answer::OtherClass;
    EXPECT_FALSE(CreateComponent<IProbe>(kRecorderGuid));
    EXPECT_FALSE(CreateComponentWithArgs<IProbe>(kRecorderGuid, 1.0));
    // The fixture registers no class under the GUID ending in e2. An unknown class gives the same
    // empty result as a wrong one.
    EXPECT_FALSE(CreateComponent<IProbe>(GuidFromText("00000000-0000-4000-8000-0000000000e2")));
}

TEST_F(TypedCreation, ErrorsPassThroughAndReferencesAreGivenBack) {
    gAnswer = Answer::Throw;
    auto* raw = new Probe(1.0, 1);
    raw->EnableAutoDelete(true);
    const CVUKPtr<IProbe> object(static_cast<IProbe*>(raw));
    EXPECT_THROW(CreateComponentWithArgs<IProbe>(kRecorderGuid, object, 2.0), std::runtime_error);
    // RecordArguments stores the arguments before the throw, so the count is 2 here: one reference
    // held by object, one by gReceived. Written this way the check also holds if nothing was
    // recorded. A reference lost on the exception path would make it larger.
    EXPECT_EQ(raw->GetReferenceCount(), 1 + static_cast<int>(!gReceived.empty()));
    gReceived.clear();
    EXPECT_EQ(raw->GetReferenceCount(), 1);
}

TEST(Boxing, RoundTrips) {
    using namespace Veln::QEL;
    EXPECT_EQ(MakeString("")->GetValue(), "");
    EXPECT_EQ(MakeString(std::string("abc"))->GetValue(), "abc");
    EXPECT_EQ(MakeInt32(-7)->GetValue(), -7);
    EXPECT_EQ(MakeReal64(0.5)->GetValue(), 0.5);
    // 200 lies above the signed 8-bit range, so a box that went through a signed char would give
    // -56.
    EXPECT_EQ(MakeUInt8(200)->GetValue(), 200);
    EXPECT_TRUE(MakeReal64Array({})->GetValue().empty());
    EXPECT_EQ(Real64ArrayToVector(MakeReal64Array({3.0, 1.0, 2.0})),
              (std::vector<double>{3.0, 1.0, 2.0}));
    // An empty pointer is read as an empty vector, so callers need no check of their own.
    EXPECT_TRUE(Real64ArrayToVector(CVUKPtr<IReal64Array>()).empty());
    const VUK_GUID g = GuidFromText("74bf06e3-7f27-48a0-b65e-6235989cad99");
    EXPECT_EQ(UnboxGuid(MakeGuid(g)), g);
    // The errors the library raises are objects of the class known under this GUID.
    const auto raised = CatchVukError([] { Veln::QEL::RaiseVukError("src", 1, "fn", "msg"); });
    ASSERT_TRUE(raised.error);
    EXPECT_EQ(raised.error->GetType()->GetGuid(), GetExceptionGuid());
    EXPECT_EQ(GuidToText(GetExceptionGuid()), "f8046e62-7ee2-47ab-a7b5-d4af71fbee29");
}

TEST(FrameworkErrors, FiveAndSevenFactForms) {
    const auto five = CatchVukError(
        [] { Veln::QEL::RaiseVukErrorFiveFacts("src", 205, "fn", "vector deserialization"); });
    EXPECT_EQ(five.argumentCount, 5);
    EXPECT_EQ(five.line, 205);
    EXPECT_EQ(five.message, "vector deserialization");
    const auto seven =
        CatchVukError([] { Veln::QEL::RaiseVukErrorSevenFacts("src", 9, "fn", "a", "b", "msg"); });
    EXPECT_EQ(seven.argumentCount, 7);
    EXPECT_EQ(seven.identifier, "a");
    EXPECT_EQ(seven.message, "msg");
}

// When the framework cannot make the exception object, an empty pointer is thrown all the same.
CVUKPtr<IObject> NotAnException(const ObjectVector&) {
    // An Int32 is a valid object without the exception interface, so creation succeeds and only
    // the conversion to the error type comes out empty.
    return CVUKPtr<IObject>(Int32::Create(0));
}

TEST(FrameworkErrors, AnEmptyExceptionIsStillThrown) {
    // Registering a class under the exception's own GUID diverts the library's error creation to
    // NotAnException. The default creator can be null because the error is made with arguments.
    // The registration must live until the raise below has finished.
    const ScopedFactoryRegistration intercept(CreateTypeListFactory({Type::Create(
        "NotAnException", "Test", "", Veln::QEL::GetExceptionGuid(), nullptr, &NotAnException)}));
    const auto e = CatchVukError([] { Veln::QEL::RaiseVukError("src", 1, "fn", "msg"); });
    // Both checks matter: code that catches such an error must expect a pointer that holds
    // nothing.
    EXPECT_TRUE(e.thrown);
    EXPECT_FALSE(e.error);
}

} // namespace
