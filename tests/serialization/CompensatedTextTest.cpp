// Temperature-compensated TOF calibrations in the calibration text: the golden text, round trips
// with and without HPC layer and bounds, the accepted tags and prefixes, refused texts, what the
// factory builds from compensated constants, and the serializer's temperature compensator.
//
// Golden text, worked out from the format: header with strategy 9 (the constants' own), the empty
// HPC block, then the tag, the TOF prefix, the physical text "10 2 ", the TOF1 text
// "0 2000 0.5 1 ", the compensation mode 3, the placeholder "V1.0VectorDouble 1 0 ", temperatures
// {20}, factors {5}, c0 0, c1 = 1e6 / 2000 = 500, c2 0.5, the validity digit 1, and the
// transformator's own closing blank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreationHelpers.h"
#include "serialization/CalibrationTexts.h"
#include "support/FrameworkEnvironment.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

using Compensation = ICalibrationConstantsFunctionalTemperatureCompensation;
using CalibrationTexts::Header;
using CalibrationTexts::kEmptyHPC;

// Texts in these tests are built by plain concatenation, so each piece carries its own closing
// blank. Without the one here the tag would run into the prefix that follows it.
const std::string kTag = "V1.0CTOFTemperatureCompensatedCalibrationConstants ";
// The fields stand apart from tag and prefix so that the tests can put other tags and prefixes in
// front of the same numbers. They must match what Compensated(0.5) and TOF() build: a number
// changed here has to change there too.
const std::string kConstants = "10 2 0 2000 0.5 1 3 V1.0VectorDouble 1 0 V1.0VectorDouble 1 20 "
                               "V1.0VectorDouble 1 5 0 500 0.5 1 ";
// The text ends in two blanks, one from kConstants and one added here. Header() also closes with a
// blank and kEmptyHPC opens with one, so two blanks stand there as well, and the exact comparison
// needs both pairs.
const std::string kGolden =
    Header("9") + kEmptyHPC + kTag + "V3.0CTOFCalibrationConstants " + kConstants + " ";

CVUKPtr<ICalibrationTransformatorFactorySerialization> Serializer() {
    return CreateComponent<ICalibrationTransformatorFactorySerialization>(
        kCalibrationTransformatorFactorySerializationGuid);
}

// Only d2 varies between the tests, since it picks the law. The other values are those of
// kConstants: d0 0, d1 2000, temperature 20, factor 5, mode 3.
CVUKPtr<ICalibrationConstantsFunctional> Compensated(double d2) {
    auto tc = CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(0.0, 2000.0, d2,
                                                                              {20.0}, {5.0}, 3);
    CVUKDynPtr<ICalibrationConstantsFunctional> functional(tc);
    // Set before the constants go to the factory. The transformator holds an object of its own, as
    // the factory test checks, so a later call on this pointer is not a call on the held
    // constants.
    functional->SetCalibMode(1);
    return functional;
}

// Goes through the factory, not a named class, so d2 decides between the linear and the quadratic
// transformator. The physical values 10 and 2 are the "10 2 " that opens kConstants.
CVUKPtr<ICalibrationTransformator> TOF(CVUKPtr<ICalibrationConstantsFunctional> functional) {
    return CreateCalibrationTransformatorFactory()->CreateTransformator(
        functional,
        CVUKPtr<ICalibrationConstantsPhysical>(CreateCalibrationConstantsPhysicalTOF(10.0, 2.0)));
}

// Builds from the inside out: the HPC layer goes over the TOF transformator and the bounds checker
// over both. Innermost() relies on this order when it peels the layers off again.
CVUKPtr<ICalibrationTransformator> WithHPCAndBounds(CVUKPtr<ICalibrationTransformator> inner) {
    auto polynomial = CreateCalibrationPolynomialHPC({0.5, 0.25}, 0.0, 0.0, 100.0, 300.0);
    auto layer = CreateCalibrationTransformatorHPC(inner, polynomial);
    return CVUKDynPtr<ICalibrationTransformator>(CreateComponentWithArgs<IObject>(
        GetCalibrationTransformatorIndexBoundsCheckerGuid(), layer, 10.0, 500.0));
}

// Takes off at most one bounds checker and then at most one HPC layer, in that order. A bare TOF
// transformator comes back unchanged; with the HPC layer outermost, a checker below it would stay
// on.
CVUKPtr<ICalibrationTransformator> Innermost(CVUKPtr<ICalibrationTransformator> t) {
    if (CVUKDynPtr<ICalibrationTransformatorIndexBoundsChecker> checker{t})
        t = checker->GetDecoratee();
    if (CVUKDynPtr<ICalibrationTransformatorHPC> layer{t})
        t = layer->GetDecoratee();
    return t;
}

std::string TypeName(const CVUKPtr<ICalibrationTransformator>& t) {
    return t->GetType()->GetName();
}

TEST(CompensatedText, WrittenByteForByte) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    std::string text;
    Serializer()->SerializeToString(TOF(Compensated(0.5)), text);
    EXPECT_EQ(text, kGolden);
}

TEST(CompensatedText, EveryWrittenTextReadsBackEqualAndConvertsAlike) {
    const auto serializer = Serializer();
    // Both laws, each bare and under both layers. The name goes into every failure message, since
    // all four cases run through the same loop.
    const struct {
        const char* name;
        CVUKPtr<ICalibrationTransformator> calibration;
    } cases[] = {
        {"linear", TOF(Compensated(0.0))},
        {"quadratic", TOF(Compensated(0.5))},
        {"linear, HPC, bounds", WithHPCAndBounds(TOF(Compensated(0.0)))},
        {"quadratic, HPC, bounds", WithHPCAndBounds(TOF(Compensated(0.5)))},
    };
    for (const auto& c : cases) {
        std::string text;
        serializer->SerializeToString(c.calibration, text);
        const auto restored = serializer->DeserializeFromString(text);
        // A failed ASSERT leaves the whole test, not just this case, because the lines below call
        // through the restored pointer.
        ASSERT_TRUE(restored) << c.name;
        EXPECT_TRUE(restored->IsEqual(c.calibration)) << c.name;
        // The class is compared as well as the content, so the reader has to arrive at the same
        // law, linear or quadratic, as the calibration that was written.
        EXPECT_EQ(TypeName(restored), TypeName(c.calibration)) << c.name;
        std::vector<double> expected, actual;
        // The run starts at 0 and goes far beyond 500, so in the two cases with bounds 10 and 500
        // it also covers indices outside them. The masses are compared without tolerance, so the
        // text must not lose precision in any constant that affects them.
        c.calibration->IndexToMass(0, 8191, expected);
        restored->IndexToMass(0, 8191, actual);
        EXPECT_EQ(actual, expected) << c.name;
        std::string again;
        serializer->SerializeToString(restored, again);
        EXPECT_EQ(again, text) << c.name;

        // The restored constants carry the temperature data, the factors included.
        CVUKDynPtr<Compensation> constants(Innermost(restored)->GetFunctionalConstants());
        // This query fails if the reader gives back plain TOF constants without the compensation
        // interface, which the masses alone might not reveal.
        ASSERT_TRUE(constants) << c.name;
        EXPECT_EQ(constants->GetTemperatures(), std::vector<double>{20.0}) << c.name;
        EXPECT_EQ(constants->GetCorrectionFactors(), std::vector<double>{5.0}) << c.name;
        EXPECT_EQ(constants->GetCompensationMode(), 3) << c.name;
    }
}

TEST(CompensatedText, TagsPrefixesAndStrategiesAccepted) {
    const auto serializer = Serializer();
    const auto expected = TOF(Compensated(0.5));
    // Each entry after the golden text departs from it in one accepted way: strategy 8 in the
    // header, another tag, an older prefix version, or words after the last field. The four in the
    // middle also end in one blank, not two, and all six must give equal calibrations.
    const std::string texts[] = {
        kGolden,
        Header("8") + kEmptyHPC + kTag + "V3.0CTOFCalibrationConstants " + kConstants,
        Header("9") + kEmptyHPC + "V1.0CVarnokCalibrationConstants V3.0CTOFCalibrationConstants " +
            kConstants,
        Header("9") + kEmptyHPC + kTag + "V1.0CTOFCalibrationConstants " + kConstants,
        Header("9") + kEmptyHPC + kTag + "V2.0CTOFCalibrationConstants " + kConstants,
        kGolden + "V3.0CTOFCalibrationConstants anything after the fields",
    };
    for (const std::string& text : texts) {
        const auto restored = serializer->DeserializeFromString(text);
        ASSERT_TRUE(restored) << text;
        EXPECT_TRUE(restored->IsEqual(expected)) << text;
    }
}

TEST(CompensatedText, DamagedTextsAreRefused) {
    const auto serializer = Serializer();
    // A bad tag and a bad prefix give the same message from the same function. Only the reported
    // line tells them apart: 1582 for the tag, 1588 for the prefix.
    const std::string prefixMessage =
        "Calibration deserialization failed: invalid calibration constants prefix string";
    const std::string reader = "Veln::QEL::Transformation::CalibrationTransformatorFactorySerializa"
                               "tion::DeserializeFromStringTOF1TempComp";
    // Line, function and message are all part of what is checked, so the numbers here are the ones
    // the error reports, not places in this test. In "law damaged" an x stands where d1 belongs,
    // yet the error is expected from the vector reader further on.
    const struct {
        const char* name;
        std::string text;
        int line;
        std::string function, message;
    } cases[] = {
        {"no tag", Header("9") + kEmptyHPC + "V3.0CTOFCalibrationConstants " + kConstants, 1582,
         reader, prefixMessage},
        {"type part missing", Header("9") + kEmptyHPC, 1582, reader, prefixMessage},
        {"TOF2 tag",
         Header("9") + kEmptyHPC +
             "V1.0CTOF2TemperatureCompensatedCalibrationConstants "
             "V3.0CTOFCalibrationConstants " +
             kConstants,
         1582, reader, prefixMessage},
        {"prefix of another version",
         Header("9") + kEmptyHPC + kTag + "V4.0CTOFCalibrationConstants " + kConstants, 1588,
         reader, prefixMessage},
        {"prefix missing", Header("9") + kEmptyHPC + kTag, 1588, reader, prefixMessage},
        {"ends in the temperatures",
         Header("9") + kEmptyHPC + kTag +
             "V3.0CTOFCalibrationConstants 10 2 0 2000 0.5 1 3 "
             "V1.0VectorDouble 1 0 V1.0VectorDouble 1",
         205, "Veln::QEL::Transformation::DeserializeVector", "vector deserialization"},
        {"law damaged",
         Header("9") + kEmptyHPC + kTag +
             "V3.0CTOFCalibrationConstants 10 2 0 x 0.5 1 3 "
             "V1.0VectorDouble 1 0 V1.0VectorDouble 1 20 "
             "V1.0VectorDouble 1 5 ",
         205, "Veln::QEL::Transformation::DeserializeVector", "vector deserialization"},
    };
    for (const auto& c : cases) {
        const QelTest::CaughtVukError e =
            QelTest::CatchVukError([&] { serializer->DeserializeFromString(c.text); });
        // Stops before the fields are compared, as they describe an error only if one was thrown.
        ASSERT_TRUE(e.thrown) << c.name;
        EXPECT_EQ(e.line, c.line) << c.name;
        EXPECT_EQ(e.function, c.function) << c.name;
        EXPECT_EQ(e.message, c.message) << c.name;
    }
}

TEST(CompensatedText, FactoryChoosesTheTOFLawByD2AndKeepsTheCompensation) {
    EXPECT_EQ(TypeName(TOF(Compensated(0.0))),
              "Veln.QEL.Transformation.CalibrationTransformatorTOFLinear");
    // Negative zero compares equal to zero, so it must also give the linear law; a test on the
    // bits or the sign would choose differently.
    EXPECT_EQ(TypeName(TOF(Compensated(-0.0))),
              "Veln.QEL.Transformation.CalibrationTransformatorTOFLinear");
    // There is no tolerance around zero: even 1e-300 counts as a quadratic term.
    EXPECT_EQ(TypeName(TOF(Compensated(1e-300))),
              "Veln.QEL.Transformation.CalibrationTransformatorTOFQuadratic");
    const auto functional = Compensated(0.5);
    const auto tof = TOF(functional);
    EXPECT_EQ(tof->GetCalibrationStrategy(), 9);
    const auto held = tof->GetFunctionalConstants();
    EXPECT_TRUE(CVUKDynPtr<Compensation>(held));
    EXPECT_TRUE(held->IsEqual(functional));
    // The transformator must hold equal constants in an object of its own, not the one passed in.
    EXPECT_FALSE(held.IsSameObject(functional));

    // Compensated TOF constants count as TOF here, so pairing them with the physical constants of
    // the linear type has to be refused.
    const QelTest::CaughtVukError e = QelTest::CatchVukError([&] {
        CreateCalibrationTransformatorFactory()->CreateTransformator(
            Compensated(0.0),
            CVUKPtr<ICalibrationConstantsPhysical>(CreateCalibrationConstantsPhysicalLinear()));
    });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.line, 63);
    EXPECT_EQ(e.message, "invalid calibration constants: types differ");
}

TEST(CompensatedText, TemperatureCompensatorIsAcceptedAndChangesNothing) {
    const auto serializer = Serializer();
    const auto tof = TOF(Compensated(0.5));
    // Both calls pass an empty compensator, and the second an empty transformator too. Neither may
    // throw, as an exception would fail the test before the text is compared.
    serializer->SetTemperatureCompensator(tof, CVUKPtr<ICalibrationTemperatureCompensator>());
    serializer->SetTemperatureCompensator(CVUKPtr<ICalibrationTransformator>(),
                                          CVUKPtr<ICalibrationTemperatureCompensator>());
    std::string text;
    serializer->SerializeToString(tof, text);
    EXPECT_EQ(text, kGolden);
}

} // namespace
