// The object model end to end: the module's factory creates a registered class through the
// framework, errors arrive in the framework format, the TOF utilities answer by GUID.
#include "support/FrameworkEnvironment.h"
#include "support/VukErrorCapture.h"

#include "interfaces/QEL/ICalibrationTOFUtilities.h"
#include "registry/ComponentType.h"
#include "registry/FrameworkErrors.h"
#include "registry/TypedCreation.h"

#include <gtest/gtest.h>

namespace {

using namespace Veln::QEL::Transformation;
using Veln::VUK::IReal64;

TEST(Smoke, RaisedErrorCarriesTheSixFacts) {
    const auto e = QelTest::CatchVukError([] {
        Veln::QEL::RaiseVukError(R"(.\SomeClassImpl)", 42, "Veln::QEL::Transformation::X::Y",
                                 "something failed");
    });
    ASSERT_TRUE(e.thrown);
    ASSERT_TRUE(e.error);
    EXPECT_EQ(e.argumentCount, 6);
    EXPECT_EQ(e.category, "VUK");
    EXPECT_EQ(e.source, ".\\SomeClassImpl");
    EXPECT_EQ(e.line, 42);
    EXPECT_EQ(e.function, "Veln::QEL::Transformation::X::Y");
    EXPECT_EQ(e.identifier, Veln::VUK::GetVUKConstant("Veln.VUK.Exception.ObjectInvalid1"));
    EXPECT_EQ(e.message, "something failed");
}

TEST(Smoke, TofUtilitiesAreReachedByGuid) {
    const auto utilities = CreateComponent<Veln::QEL::ICalibrationTOFUtilities>(
        Veln::QEL::kCalibrationTOFUtilitiesGuid);
    ASSERT_TRUE(utilities);
    // D1 = 1e6 / c1: c1 = 2 gives 500000, and back.
    EXPECT_EQ(utilities->ToTOF1Constant(2.0), 500000.0);
    EXPECT_EQ(utilities->FromTOF1Constant(500000.0), 2.0);
}

TEST(Smoke, RegisteredFactoryIsFound) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    EXPECT_GE(Veln::VUK::FactoryRegistry::GetCount(), 2);
}

} // namespace
