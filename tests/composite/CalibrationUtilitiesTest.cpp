// The calibration utilities stand-in: "carries an HPC layer" looks through index bounds checkers
// only, and the service is reached through the framework singleton of its name.
#include <gtest/gtest.h>

#include "Transformation/Utilities/Serialization/CalibrationUtilitiesAccess.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreation.h"
#include "support/AffineTransformator.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using QelTest::AffineTransformator;

namespace {

// Attaches the inner transformator through SetDecoratee on a default-created layer instead of
// passing it as a creation argument. Creation with a decoratee would store a deep copy, while
// SetDecoratee shares the object, and the identity check on the HPC layer below depends on that
// sharing.
CVUKPtr<ICalibrationTransformator> Wrap(const Veln::VUK::VUK_GUID& decoratorGuid,
                                        CVUKPtr<ICalibrationTransformator> inner) {
    CVUKDynPtr<ICalibrationTransformatorDecorator> layer(CreateComponent<IObject>(decoratorGuid));
    layer->SetDecoratee(inner);
    return CVUKDynPtr<ICalibrationTransformator>(layer);
}

CVUKPtr<ICalibrationTransformator> Checker(CVUKPtr<ICalibrationTransformator> inner) {
    return Wrap(GetCalibrationTransformatorIndexBoundsCheckerGuid(), inner);
}

CVUKPtr<ICalibrationTransformator> HPC(CVUKPtr<ICalibrationTransformator> inner) {
    return Wrap(GetCalibrationTransformatorHPCGuid(), inner);
}

} // namespace

TEST(CalibrationUtilities, HPCLayerIsFoundThroughBoundsCheckersOnly) {
    const auto utilities = GetCalibrationUtilities();
    ASSERT_TRUE(utilities);
    const auto plain = AffineTransformator::Make();
    const auto hpc = HPC(plain);
    // Two checkers in a row, so the search has to repeat its step through a checker and cannot
    // stop after looking one level down.
    const auto checkedHpc = Checker(Checker(hpc));
    // Here the HPC layer is outermost, so it is found at once and the checker beneath it plays no
    // part.
    const auto hpcOverChecker = HPC(Checker(plain));

    EXPECT_FALSE(utilities->IsHPCDecorated(plain));
    EXPECT_FALSE(utilities->IsHPCDecorated(Checker(plain)));
    // An empty pointer is a valid question with the answer false; it raises no error.
    EXPECT_FALSE(utilities->IsHPCDecorated(CVUKPtr<ICalibrationTransformator>()));
    EXPECT_TRUE(utilities->IsHPCDecorated(hpc));
    EXPECT_TRUE(utilities->IsHPCDecorated(checkedHpc));
    EXPECT_TRUE(utilities->IsHPCDecorated(hpcOverChecker));
    // The result is the very layer that sits under both checkers, neither a copy of it nor one of
    // the checkers.
    EXPECT_TRUE(utilities->GetHPCTransformator(checkedHpc).IsSameObject(hpc));
    // Without an HPC layer the answer is an empty pointer, so a caller has to test it before use.
    EXPECT_FALSE(utilities->GetHPCTransformator(plain));
}

TEST(CalibrationUtilities, ServiceIsTheFrameworkSingletonOfItsName) {
    const auto first = GetCalibrationUtilities();
    // The look-up by name comes after the first access, which has put the service under that name
    // if it was not there yet.
    EXPECT_TRUE(first.IsSameObject(Veln::VUK::GetVUKSingleton(kCalibrationUtilitiesName)));
    EXPECT_TRUE(GetCalibrationUtilities().IsSameObject(first));
}

TEST(CalibrationUtilities, ServiceThatCannotBeHadIsAFrameworkError) {
    // A singleton of the name that is not the service: neither the look-up nor the creation (which
    // returns the registered one) gives the interface.
    Veln::VUK::FactoryRegistry::ReleaseSingletons();
    // Occupies the name with an object of the factory class. The release just before is needed
    // because creation returns whatever is already registered, which could be the real service
    // left by an earlier test.
    ASSERT_TRUE(Veln::VUK::CreateVUKSingleton(kCalibrationUtilitiesName,
                                              GetCalibrationTransformatorFactoryGuid()));
    const auto e = QelTest::CatchVukError([] { GetCalibrationUtilities(); });
    // Frees the name again before the checks, so that the last expectation gets a new service and
    // later tests do not meet the wrong object.
    Veln::VUK::FactoryRegistry::ReleaseSingletons();
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "calibration utilities service not available");
    EXPECT_TRUE(GetCalibrationUtilities()) << "created afresh once the name is free";
}
