// The VANE1 calibration text (strategy 7): the layer's block written and read back, the older
// block versions, and the errors of the reader.
//
// Golden block, from the format by hand, for the VANE1 polynomial with stored coefficients {0, 2},
// Value0 = Parameter0 = 1, domain [0, 10000], offset 100, value 0, index range [100, 5000], range
// extension off, over the TOF calibration offset 10, step 2, d0 0, d1 2000, d2 0, mode 1:
//   "V3.0CVANECalibrationConstants " + TOF part + reserved "0 " + "100 5000 " + extension "0 "
//   + Value1 Value2 Value Offset Value0 Parameter0 "0 10000 0 100 1 1 " + "V1.0VectorDouble 2 0 2 "
//   + the second, empty list "V1.0VectorDouble 0 " + three reserved "0 0 0 "
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/QEL/ICalibrationSerializationTransformators.h"
#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ICalibrationTransformatorVANE.h"
#include "registry/TypedCreationHelpers.h"
#include "serialization/CalibrationTexts.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

// The parts end with a blank because they are joined without a separator, and the writer's text is
// compared character by character.
const std::string kTOFPart = "V3.0CTOFCalibrationConstants 10 2 0 2000 0 1 ";
// What precedes the block in the texts below: a header for strategy 7 and an empty HPC part. These
// strings are initialised from top to bottom, so kGolden has to stay below the ones it is built
// from.
const std::string kFrame = CalibrationTexts::Header("7") + CalibrationTexts::kEmptyHPC;
// The malformed cases cut this string by position. Its first 11 characters are "0 100 5000 ", the
// reserved value and the index range, and its last two are the final reserved "0 ". A change at
// either end moves those cuts.
const std::string kFields = "0 100 5000 0 0 10000 0 100 1 1 V1.0VectorDouble 2 0 2 "
                            "V1.0VectorDouble 0 0 0 0 ";
const std::string kGolden = kFrame + "V3.0CVANECalibrationConstants " + kTOFPart + kFields;

CVUKPtr<ICalibrationTransformatorFactorySerialization> Serializer() {
    return CreateComponent<ICalibrationTransformatorFactorySerialization>(
        kCalibrationTransformatorFactorySerializationGuid);
}

CVUKPtr<ICalibrationTransformator> TOF() {
    auto functional = CreateCalibrationConstantsFunctionalTOF1(0.0, 2000.0, 0.0, 1);
    auto physical = CreateCalibrationConstantsPhysicalTOF(10.0, 2.0);
    return CreateCalibrationTransformatorFactory()->CreateTransformator(functional, physical);
}

// Builds the calibration behind the golden block. Value1 and Value are not set here, so the two
// zeros around 10000 in the text come from the polynomial's initial state.
CVUKPtr<ICalibrationTransformator> VANE1Layer(bool extend) {
    auto p = CreateCalibrationPolynomialVANE1();
    p->SetPolynomialCoefficients({0.0, 2.0});
    p->SetValue0(1.0);
    p->SetParameter0(1.0);
    p->SetValue2(10000.0);
    p->SetOffset(100.0);
    p->SetFirstIndex(100);
    p->SetLastIndex(5000);
    p->SetExtendRange(_Bool(extend));
    return CVUKPtr<ICalibrationTransformator>(CreateCalibrationTransformatorVANE1(p, TOF()));
}

std::string Write(const CVUKPtr<ICalibrationTransformator>& calibration) {
    std::string text;
    Serializer()->SerializeToString(calibration, text);
    return text;
}

// The calibration has to be a VANE layer, since the result of the cast is used without a test.
bool ExtendRangeOf(const CVUKPtr<ICalibrationTransformator>& calibration) {
    return static_cast<bool>(CVUKDynPtr<ICalibrationTransformatorVANE>(calibration)
                                 ->GetVANEPolynomial()
                                 ->GetExtendRange());
}

} // namespace

// The writer and the reader are both held against the same text made by hand, so a mistake they
// shared could not cancel out as it would in a mere round trip.
TEST(VANEText, GoldenBlockWrittenReadAndConvertingAlike) {
    const auto layer = VANE1Layer(false);
    ASSERT_TRUE(layer);
    EXPECT_EQ(Write(layer), kGolden);
    const auto restored = Serializer()->DeserializeFromString(kGolden);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->GetCalibrationStrategy(), 7);
    EXPECT_TRUE(restored->IsEqual(layer));
    // Equality is asked from both sides because each call runs the comparison of the object it is
    // called on.
    EXPECT_TRUE(layer->IsEqual(restored));
    std::vector<double> expected, actual;
    // The indices run beyond the layer's range of 100 to 5000 at both ends, so the behaviour
    // outside the range is compared as well.
    layer->IndexToMass(0, 8191, expected);
    restored->IndexToMass(0, 8191, actual);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(Write(restored), kGolden);
    EXPECT_TRUE(
        CVUKDynPtr<ICalibrationTransformatorVANE>(restored)->GetDecoratee()->IsEqual(TOF()));
    // With the extension on, the flag travels too.
    const std::string extended = Write(VANE1Layer(true));
    EXPECT_TRUE(ExtendRangeOf(Serializer()->DeserializeFromString(extended)));
    EXPECT_EQ(Write(Serializer()->DeserializeFromString(extended)), extended);
}

TEST(VANEText, OlderVersionsAndTheirExtras) {
    const std::string common = "0 100 5000 ";
    // The second list and the reserved values are filled here (9, then 4 5 6) where the golden
    // block has an empty list and zeros. The restored layers still have to convert like the plain
    // one, so these values must be read past without effect.
    const std::string values = "0 10000 0 100 1 1 V1.0VectorDouble 2 0 2 V1.0VectorDouble 1 9 "
                               "4 5 6 ";
    struct Case {
        const char* name;
        std::string text;
        // Only the V2.1 text carries an extension flag of 1. The V2.0 and V1.0 texts go straight
        // from the index range to the values, and a layer restored from them has the extension
        // off.
        bool extend;
    } cases[] = {
        {"V2.1",
         kFrame + "V2.1CVANECalibrationConstants " + kTOFPart + common + "1 " + values +
             "7 V1.0VectorDouble 0 1.5 2.5 0 9 ",
         true},
        {"V2.0",
         kFrame + "V2.0CVANECalibrationConstants " + kTOFPart + common + values +
             "7 V1.0VectorDouble 0 1.5 2.5 1 9 ",
         false},
        {"V1.0",
         kFrame + "V1.0CVANECalibrationConstants " + kTOFPart + common + values +
             "V1.0VectorDouble 0 V1.0VectorDouble 0 V1.0VectorDouble 1 3 "
             "V1.0VectorDouble 0 3 0 9 ",
         false},
        {"V3.0 with more after it", kGolden + "and then anything", false},
    };
    const auto layer = VANE1Layer(false);
    for (const Case& c : cases) {
        const auto restored = Serializer()->DeserializeFromString(c.text);
        ASSERT_TRUE(restored) << c.name;
        EXPECT_EQ(ExtendRangeOf(restored), c.extend) << c.name;
        std::vector<double> expected, actual;
        layer->IndexToMass(0, 999, expected);
        restored->IndexToMass(0, 999, actual);
        // The reference layer has the extension off, so it is no measure for the V2.1 case, where
        // the flag is on. For that case only the flag is checked.
        if (!c.extend) {
            EXPECT_EQ(actual, expected) << c.name;
        }
    }
}

// The errors come from different depths: the block reader, the vector reader and the TOF part
// reader. The place and the message together show which of them stopped.
TEST(VANEText, MalformedBlocksRaiseTheirErrors) {
    const std::string invalid =
        "Invalid calibration string, ignoring. Was data written with newer software?";
    struct Case {
        const char* name;
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {"V4.0 prefix", kFrame + "V4.0CVANECalibrationConstants " + kTOFPart + kFields, 1330,
         invalid},
        {"V3.0 without the last reserved int",
         kFrame + "V3.0CVANECalibrationConstants " + kTOFPart +
             kFields.substr(0, kFields.size() - 2),
         1281, invalid},
        {"extension flag 2",
         kFrame + "V3.0CVANECalibrationConstants " + kTOFPart + "0 100 5000 2 " +
             kFields.substr(11),
         205, "vector deserialization"},
        {"V2.1 without trailer",
         kFrame + "V2.1CVANECalibrationConstants " + kTOFPart + kFields +
             "7 V1.0VectorDouble 0 1 2 ",
         1305, invalid},
        {"no TOF part", kFrame + "V3.0CVANECalibrationConstants " + kFields, 1015,
         "Calibration deserialization failed: invalid calibration constants prefix string"},
    };
    for (const Case& c : cases) {
        const auto e = QelTest::CatchVukError([&] { Serializer()->DeserializeFromString(c.text); });
        EXPECT_TRUE(e.thrown) << c.name;
        EXPECT_EQ(e.line, c.line) << c.name;
        EXPECT_EQ(e.message, c.message) << c.name;
    }
}

TEST(VANEText, EveryTruncationEndsInAnErrorOrACalibration) {
    const auto serializer = Serializer();
    int restored = 0;
    // The bound is inclusive, so the last pass reads the complete text.
    for (std::size_t length = 0; length <= kGolden.size(); ++length) {
        bool ok = false;
        const auto e = QelTest::CatchVukError([&] {
            const auto calibration = serializer->DeserializeFromString(kGolden.substr(0, length));
            // The flag is set before the conversion, so a calibration that was restored but then
            // raises in IndexToMass still counts as restored.
            ok = static_cast<bool>(calibration);
            calibration->IndexToMass(100);
        });
        EXPECT_TRUE(e.thrown || ok) << "cut at " << length;
        restored += ok ? 1 : 0;
    }
    // Only cuts after the last reserved int's digit restore.
    EXPECT_EQ(restored, 2);
}

TEST(VANEText, WriterRefusesWhatCannotBeReadBack) {
    // Over an HPC layer the TOF reader would lose the layer: refused before anything is written.
    auto hpc = CreateCalibrationTransformatorHPC(
        TOF(), CreateCalibrationPolynomialHPC({0.5, 0.25}, 0.0, 0.0, 100.0, 300.0));
    // The polynomial keeps its initial values, because the refusal depends on the layer underneath
    // and not on the polynomial.
    auto p = CreateCalibrationPolynomialVANE1();
    auto layer = CreateCalibrationTransformatorVANE1(p, CVUKPtr<ICalibrationTransformator>(hpc));
    ASSERT_TRUE(layer);
    // The target starts non-empty so that the last check can tell an untouched string from one
    // that was cleared or added to before the exception.
    std::string text = "kept";
    EXPECT_THROW(
        CVUKDynPtr<ICalibrationSerializationTransformators>(layer)->SerializeDataToString(text),
        std::invalid_argument);
    EXPECT_EQ(text, "kept");
}
