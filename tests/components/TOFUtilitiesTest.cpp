// The outside TOF utilities component, reached the way the module reaches it: through the
// framework, by class GUID and version.
#include "Transformation/Utilities/Constants/TOFUtilitiesAccess.h"
#include "interfaces/QEL/ICalibrationTOFUtilities.h"
#include "platform/Components/OutsideComponents.h"
#include "support/FrameworkEnvironment.h"
#include "support/VukErrorCapture.h"

#include "VelnVUK.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace Veln::VUK;
using Veln::QEL::ICalibrationTOFUtilities;

CVUKPtr<ICalibrationTOFUtilities> Utilities(const char* version) {
    return CVUKPtr<ICalibrationTOFUtilities>(
        CreateVUKObject(Veln::QEL::kCalibrationTOFUtilitiesGuid, version));
}

TEST(TOFUtilities, CreatedByGuidInTheLibraryVersionOnly) {
    EXPECT_TRUE(Utilities("2.1.73.0"));
    EXPECT_FALSE(Utilities("2.1.73.1"));
    const CVUKPtr<IType> type = CVUKPtr<IObject>(Utilities("2.1.73.0"))->GetType();
    EXPECT_EQ(GuidToText(type->GetGuid()), "835056c9-3ea3-4763-8667-e63888c2d498");
    EXPECT_EQ(type->GetVersion(), "2.1.73.0");
}

// D1 = 1e6 / c1 and c1 = 1e6 / D1. Exact for these values: 1e6 / 1 = 1e6, 1e6 / 2 = 5e5,
// 1e6 / 0.5 = 2e6, 1e6 / 4e6 = 0.25; each quotient of exactly representable numbers is exact.
TEST(TOFUtilities, ReciprocalBothWays) {
    const CVUKPtr<ICalibrationTOFUtilities> u = Utilities("2.1.73.0");
    ASSERT_TRUE(u);
    const struct {
        double c1, d1;
    } cases[] = {{1.0, 1.0e6}, {2.0, 5.0e5}, {0.5, 2.0e6}, {4.0e6, 0.25}, {-2.0, -5.0e5}};
    for (const auto& c : cases) {
        EXPECT_EQ(u->ToTOF1Constant(c.c1), c.d1) << c.c1;
        EXPECT_EQ(u->FromTOF1Constant(c.d1), c.c1) << c.d1;
    }
    // The TOF2 constants' squared linear coefficient 1e12 / (D1 * D1) equals c1 * c1.
    const double d1 = u->ToTOF1Constant(3.0);
    EXPECT_NEAR(1.0e12 / (d1 * d1), 9.0, 9.0 * 4 * 2.2e-16);
    EXPECT_TRUE(std::isinf(u->ToTOF1Constant(0.0)));
}

TEST(TOFUtilities, CloneIsAnotherUsableObject) {
    const CVUKPtr<ICalibrationTOFUtilities> u = Utilities("2.1.73.0");
    const CVUKPtr<ICalibrationTOFUtilities> clone = u.Clone();
    ASSERT_TRUE(clone);
    EXPECT_FALSE(clone.IsSameObject(u));
    EXPECT_EQ(clone->ToTOF1Constant(2.0), 5.0e5);
}

TEST(TOFUtilities, ComponentsFactoryCanBeRegisteredTwice) {
    const auto cookie = Veln::QEL::Components::RegisterOutsideComponents();
    EXPECT_NE(cookie, 0u);
    EXPECT_TRUE(Utilities("2.1.73.0"));
    EXPECT_TRUE(FactoryRegistry::Unregister(cookie));
    EXPECT_TRUE(Utilities("2.1.73.0")); // the run's own registration remains
}

// A host that registers the outside components after the module's first request: the failed
// request is not remembered, the next one finds the component. Runs in a process of its own
// (re-executed test binary), so no earlier test has made the module's instance already.
TEST(TOFUtilitiesDeathTest, RegisteredAfterTheFirstRequestIsFoundOnTheNext) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            using Veln::QEL::Transformation::GetCalibrationTOFUtilities;
            QelTest::UnregisterOutsideComponents();
            const bool missingFirst = !GetCalibrationTOFUtilities();
            const bool raised = QelTest::CatchVukError([] {
                                    Veln::QEL::Transformation::ToTOF1Constant(2.0);
                                }).thrown;
            QelTest::RegisterOutsideComponentsAgain();
            const bool foundLater = static_cast<bool>(GetCalibrationTOFUtilities());
            const bool converts = Veln::QEL::Transformation::ToTOF1Constant(2.0) == 5.0e5;
            std::exit(missingFirst && raised && foundLater && converts ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
