// Texts that are read and written again must not change: a stored calibration goes through any
// number of read-and-write cycles (hosts rewrite what they load), so every value the writer puts
// into a text has to read back as itself, and everything a calibration converts with has to be in
// its text.
//
// The calibrations: a TOF transformator with physical offset 10 and step 2 and TOF1 constants
// d0 0, d1 2000, d2 0.5, mode 1, under the layers each case names.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreationHelpers.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

CVUKPtr<ICalibrationTransformatorFactorySerialization> Serializer() {
    return CreateComponent<ICalibrationTransformatorFactorySerialization>(
        kCalibrationTransformatorFactorySerializationGuid);
}

CVUKPtr<ICalibrationTransformator> TOF(double indexOffset = 0.0) {
    auto tof = CreateCalibrationTransformatorFactory()->CreateTransformator(
        CreateCalibrationConstantsFunctionalTOF1(0.0, 2000.0, 0.5, 1),
        CreateCalibrationConstantsPhysicalTOF(10.0, 2.0));
    tof->SetIndexOffset(indexOffset);
    return tof;
}

CVUKPtr<ICalibrationTransformator> Bounded(CVUKPtr<ICalibrationTransformator> inner, double lower,
                                           double upper) {
    return CVUKDynPtr<ICalibrationTransformator>(CreateComponentWithArgs<IObject>(
        GetCalibrationTransformatorIndexBoundsCheckerGuid(), inner, lower, upper));
}

CVUKPtr<ICalibrationTransformatorHPC> HPC(CVUKPtr<ICalibrationTransformator> inner,
                                          std::vector<double> coefficients) {
    return CreateComponentWithArgs<ICalibrationTransformatorHPC>(
        GetCalibrationTransformatorHPCGuid(), inner,
        CreateCalibrationPolynomialHPC(coefficients, 0.0, 0.0, 100.0, 300.0));
}

std::string Text(const CVUKPtr<ICalibrationTransformator>& calibration) {
    std::string text;
    Serializer()->SerializeToString(calibration, text);
    return text;
}

CVUKPtr<ICalibrationTransformator> Read(const std::string& text) {
    return Serializer()->DeserializeFromString(text);
}

std::vector<double> Masses(const CVUKPtr<ICalibrationTransformator>& calibration) {
    std::vector<double> masses;
    calibration->IndexToMass(0, 4000, masses);
    return masses;
}

} // namespace

TEST(RoundTrip, NegativeIndexOffsetAndBoundsStayThroughRepeatedCycles) {
    // Written as (int)(x + 0.5) toward zero, -7 became -6 on the first cycle and -5 on the next.
    const auto calibration = Bounded(TOF(-7.0), -7.0, -3.0);
    const std::string first = Text(calibration);
    EXPECT_EQ(first.substr(0, 29), "V3.0CCalibrator 1 1 -7 1 -7 -");
    std::string text = first;
    for (int cycle = 0; cycle < 3; ++cycle) {
        const auto restored = Read(text);
        ASSERT_TRUE(restored) << cycle;
        EXPECT_EQ(restored->GetIndexOffset(), -7.0) << cycle;
        const CVUKDynPtr<ICalibrationTransformatorIndexBoundsChecker> bounds(restored);
        ASSERT_TRUE(bounds) << cycle;
        EXPECT_EQ(bounds->GetLowerBound(), -7.0) << cycle;
        EXPECT_EQ(bounds->GetUpperBound(), -3.0) << cycle;
        text = Text(restored);
        EXPECT_EQ(text, first) << cycle;
    }
}

TEST(RoundTrip, OpenBoundIsWrittenAsNoBound) {
    const double inf = std::numeric_limits<double>::infinity();
    const auto calibration = Bounded(TOF(), 12.0, inf);
    const std::string text = Text(calibration);
    EXPECT_EQ(text.substr(0, 41), "V3.0CCalibrator 1 1 0 1 12 2147483647  V1") << text;
    const CVUKDynPtr<ICalibrationTransformatorIndexBoundsChecker> bounds(Read(text));
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->GetLowerBound(), 12.0);
    EXPECT_EQ(bounds->GetUpperBound(), 2147483647.0);
    EXPECT_EQ(Text(CVUKDynPtr<ICalibrationTransformator>(bounds)), text);
}

TEST(RoundTrip, ConstantCorrectionIsRestored) {
    // p(m) = 0.5 is written as 0.5 + 0 m; the restored layer corrects every mass alike.
    const CVUKPtr<ICalibrationTransformator> calibration(HPC(TOF(), {0.5}));
    const auto restored = Read(Text(calibration));
    const CVUKDynPtr<ICalibrationTransformatorHPC> layer(restored);
    ASSERT_TRUE(layer) << Text(calibration);
    EXPECT_EQ(layer->GetHPCPolynomial()->GetCoefficients(), (std::vector<double>{0.5, 0.0}));
    EXPECT_EQ(Masses(restored), Masses(calibration));
    EXPECT_NE(Masses(restored), Masses(TOF())) << "the correction is applied";
    EXPECT_EQ(Text(restored), Text(calibration));
}

TEST(RoundTrip, PolynomialWithoutCoefficientsLeavesTextAndConversionsAgreeing) {
    const auto layer = HPC(TOF(), {0.5, 0.25});
    const CVUKPtr<ICalibrationTransformator> calibration(layer);
    const std::vector<double> corrected = Masses(calibration);
    const std::string before = Text(calibration);
    layer->SetHPCPolynomial(CreateCalibrationPolynomialHPC({}, 0.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(Masses(calibration), corrected);
    EXPECT_EQ(Text(calibration), before);
    EXPECT_EQ(Masses(Read(Text(calibration))), corrected);
}

TEST(RoundTrip, LayerSwitchedOnAfterItsPolynomialConvertsLikeItsRestores) {
    // p(m) = 0.5 + 0.25 m on [100, 300], set while the layer is off: the restores build the layer
    // with the flag on, so the live layer must derive the same damping e / (4 * 75.5^2) when
    // switched on, or it converts differently below 100 and above 300 m/z.
    const auto layer = HPC(TOF(), {0.0});
    layer->SetUse(false);
    layer->SetHPCPolynomial(CreateCalibrationPolynomialHPC({0.5, 0.25}, 0.0, 0.0, 100.0, 300.0));
    layer->SetUse(true);
    const CVUKPtr<ICalibrationTransformator> calibration(layer);
    std::vector<unsigned char> blob;
    Serializer()->SerializeToBlob(calibration, blob);
    const CVUKDynPtr<ICalibrationTransformator> fromBlob(Serializer()->DeserializeFromBlob(blob));
    ASSERT_TRUE(fromBlob);
    for (const auto& restored :
         {Read(Text(calibration)), CVUKPtr<ICalibrationTransformator>(fromBlob)}) {
        ASSERT_TRUE(restored);
        for (double mass : {50.0, 97.0, 112.0, 200.0, 310.0, 400.0})
            EXPECT_EQ(restored->MassToRaw(mass), calibration->MassToRaw(mass)) << mass;
        EXPECT_EQ(Masses(restored), Masses(calibration));
    }
}
