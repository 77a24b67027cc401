// The PSD calibration text: the layer's type block, written and read back in every version.
//
// Golden block, worked out from the format by hand for the classic polynomial c = {2, 3, 4},
// PSDValue0 1, PSDValue1 0.5, Parameter0 4, index range [100, 4000] (effective {4, 3, 2}) over the
// TOF calibration offset 10, step 2, d0 0, d1 2000, d2 0, mode 1:
//   "V3.0CPSDCalibrationConstants " + "V3.0CTOFCalibrationConstants 10 2 0 2000 0 1 "
//   + kind "1 " + "1 0.5 4 0 100 4000 " + four lists (16 digits) + the layer's mode "-1 "
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "interfaces/QEL/ICalibrationSerializationTransformators.h"
#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ICalibrationTransformatorPSD.h"
#include "registry/TypedCreationHelpers.h"
#include "serialization/CalibrationTexts.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

// These numbers are the arguments PSDOverTOF passes: offset 10 and step 2, then 0, 2000, 0 and 1.
// Change both together. The closing blank is needed, because the kind digit is appended directly
// behind it.
const std::string kTOFPart = "V3.0CTOFCalibrationConstants 10 2 0 2000 0 1 ";
// The fourth value, here 0, has no meaning for a classic block. The lists follow in fixed order:
// effective coefficients, classic coefficients, SPC, OCP. An empty list still writes its prefix
// and a count of 0, so a reader can tell the four apart by position.
const std::string kClassicText = "1 0.5 4 0 100 4000 V1.0VectorDouble 3 4 3 2 V1.0VectorDouble 3 "
                                 "2 3 4 V1.0VectorDouble 0 V1.0VectorDouble 0 ";
const std::string kFrame = CalibrationTexts::Header("6") + CalibrationTexts::kEmptyHPC;
// Must stay below the strings it joins: constants in one source file are initialised in the order
// they are defined.
const std::string kClassicGolden =
    kFrame + "V3.0CPSDCalibrationConstants " + kTOFPart + "1 " + kClassicText + "-1 ";

CVUKPtr<ICalibrationTransformatorFactorySerialization> Serializer() {
    return CreateComponent<ICalibrationTransformatorFactorySerialization>(
        kCalibrationTransformatorFactorySerializationGuid);
}

// The polynomial handed to the factory is what makes the result a PSD layer; its kind decides
// between the classic and the SPC/OCP block. The TOF constants are fixed so that every layer built
// here shares the text kTOFPart.
CVUKPtr<ICalibrationTransformator> PSDOverTOF(CVUKPtr<IAdditionalParameter> polynomial) {
    auto functional = CreateCalibrationConstantsFunctionalTOF1(0.0, 2000.0, 0.0, 1);
    auto physical = CreateCalibrationConstantsPhysicalTOF(10.0, 2.0);
    return CreateCalibrationTransformatorFactory()->CreateTransformator(functional, physical,
                                                                        polynomial);
}

// The arguments spell out kClassicText: the coefficients, then 1, 0.5 and 4, then the range 100 to
// 4000. The layer is built on every call, so a test may change its own without touching another's.
CVUKPtr<ICalibrationTransformator> ClassicLayer() {
    return PSDOverTOF(
        CreateCalibrationPolynomialPSDClassic({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0, 100.0, 4000.0));
}

// Both lists have three coefficients, since the reader refuses SPC and OCP lists of different
// lengths. Behind kind 2 the scalars appear in the text in argument order: 3, 0.75, 2, 1.5, then
// 200 and 3000.
CVUKPtr<ICalibrationTransformator> TORVLayer() {
    return PSDOverTOF(CreateCalibrationPolynomialPSDTORV({1.0, 0.5, 0.25}, {0.5, 0.125, 0.0}, 3.0,
                                                         0.75, 2.0, 1.5, 200.0, 3000.0));
}

std::string Write(const CVUKPtr<ICalibrationTransformator>& calibration) {
    std::string text;
    Serializer()->SerializeToString(calibration, text);
    return text;
}

// Compares twice: by the layers' own equality, and by the masses they compute, which would show a
// difference that IsEqual does not look at.
void ExpectSameCalibration(const CVUKPtr<ICalibrationTransformator>& restored,
                           const CVUKPtr<ICalibrationTransformator>& original, const char* name) {
    // Has to come first, as the lines below dereference the pointer. It returns from this helper
    // only; the calling test goes on.
    ASSERT_TRUE(restored) << name;
    // Asked from both sides, because each call runs the left object's own comparison and the two
    // need not agree.
    EXPECT_TRUE(restored->IsEqual(original)) << name;
    EXPECT_TRUE(original->IsEqual(restored)) << name;
    std::vector<double> expected, actual;
    original->IndexToMass(0, 8191, expected);
    restored->IndexToMass(0, 8191, actual);
    // Exact comparison of doubles, without tolerance: a digit lost in the text that shifts any
    // mass by one bit fails here.
    EXPECT_EQ(actual, expected) << name;
}

} // namespace

TEST(PSDText, GoldenBlockWrittenAndReadBack) {
    const auto layer = ClassicLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(Write(layer), kClassicGolden);
    // Reads the hand-made text and not the writer's output, so an error that writer and reader
    // share cannot cancel out.
    const auto restored = Serializer()->DeserializeFromString(kClassicGolden);
    ExpectSameCalibration(restored, layer, "classic");
    EXPECT_EQ(Write(restored), kClassicGolden);
    // The mode expected here equals the kind digit 1 that stands before the polynomial in the
    // text.
    EXPECT_EQ(CVUKDynPtr<ICalibrationTransformatorPSD>(restored)->GetPSDMode(), 1);
}

TEST(PSDText, BothKindsRoundTripByteForByte) {
    for (const auto& [name, layer] :
         {std::pair{"classic", ClassicLayer()}, std::pair{"SPC/OCP", TORVLayer()}}) {
        const std::string text = Write(layer);
        const auto restored = Serializer()->DeserializeFromString(text);
        ExpectSameCalibration(restored, layer, name);
        // Writing the restored layer again catches stored fields that neither equality nor the
        // masses depend on.
        EXPECT_EQ(Write(restored), text) << name;
    }
    // The SPC/OCP block carries its fourth value and its two lists.
    EXPECT_NE(Write(TORVLayer()).find(" 2 3 0.75 2 1.5 200 3000 "), std::string::npos);
}

TEST(PSDText, CoefficientsNextToTheLargestDoubleReadBack) {
    // At the lists' 16 digits these coefficients would come out as 1.797693134862316e+308, beyond
    // every double; they are written with 17 digits and restore to the same bits.
    const double largest = std::numeric_limits<double>::max();
    // The neighbouring double towards zero, 1.7976931348623155e+308. It is used negated, so the
    // range check is exercised for both signs.
    const double below = std::nextafter(largest, 0.0);
    const auto layer = PSDOverTOF(CreateCalibrationPolynomialPSDClassic({largest, -below, 0.1}, 1.0,
                                                                        1.0, 1.0, 100.0, 4000.0));
    ASSERT_TRUE(layer);
    const std::string text = Write(layer);
    // The extra digit goes only to the values that need it: 0.1 stays "0.1", where 17 digits for
    // the whole list would give 0.10000000000000001.
    EXPECT_NE(text.find(" V1.0VectorDouble 3 1.7976931348623157e+308 -1.7976931348623155e+308 "
                        "0.1 "),
              std::string::npos)
        << text;
    const auto restored = Serializer()->DeserializeFromString(text);
    ASSERT_TRUE(restored);
    const CVUKDynPtr<ICalibrationPolynomialPSDClassic> polynomial(
        CVUKDynPtr<ICalibrationTransformatorPSD>(restored)->GetPSDPolynomial());
    ASSERT_TRUE(polynomial);
    EXPECT_EQ(polynomial->GetPSDCoefficients(), (std::vector<double>{largest, -below, 0.1}));
    EXPECT_EQ(Write(restored), text);
}

TEST(PSDText, ALayerWhosePolynomialIsSetAgainConvertsAsItsText) {
    // The first polynomial derives end slopes; the second (PSD value below 1e-12) derives none, so
    // a new layer with it extrapolates flat. The layer whose polynomial is replaced must too: its
    // text, which holds no slopes, restores such a new layer.
    const auto layer = ClassicLayer();
    // A second interface on the same object, not a copy: the polynomial set through psd is the one
    // the serializer later writes from layer.
    const CVUKDynPtr<ICalibrationTransformatorPSD> psd(layer);
    ASSERT_TRUE(psd);
    // Makes a new polynomial per call, so the changed layer and the fresh one share no polynomial
    // object.
    const auto flat = [] {
        return CreateCalibrationPolynomialPSDClassic({2.0, 3.0, 4.0}, 1e-13, 0.5, 4.0, 100.0,
                                                     4000.0);
    };
    psd->SetPSDPolynomial(flat());
    std::string text;
    Serializer()->SerializeToString(layer, text);
    const CVUKDynPtr<ICalibrationTransformatorPSD> restored(
        Serializer()->DeserializeFromString(text));
    const CVUKDynPtr<ICalibrationTransformatorPSD> fresh(PSDOverTOF(flat()));
    ASSERT_TRUE(restored);
    ASSERT_TRUE(fresh);
    // The masses span twelve powers of ten, so that the extrapolation far out is compared and not
    // just the polynomial within its range. The fresh layer is the reference for both others.
    for (double mass : {1e-3, 1.0, 1e7, 1e9}) {
        EXPECT_EQ(psd->ApplyPSD(mass), fresh->ApplyPSD(mass)) << mass;
        EXPECT_EQ(restored->ApplyPSD(mass), fresh->ApplyPSD(mass)) << mass;
    }
}

TEST(PSDText, LayerModeIsNotRestored) {
    auto layer = ClassicLayer();
    layer->SetCalibMode(5);
    const std::string text = Write(layer);
    // The blank before the 5 makes sure the mode is a whole token; a text ending in "15 " would
    // not match.
    EXPECT_EQ(text.substr(text.size() - 3), " 5 ");
    // The 5 is in the text, yet the restored layer reports -1, the same mode a newly built layer
    // writes.
    EXPECT_EQ(Serializer()->DeserializeFromString(text)->GetCalibMode(), -1);
}

TEST(PSDText, OlderVersionsAndTrailingText) {
    const std::string block = kTOFPart + "1 " + kClassicText;
    // The versions differ in what follows the lists. Version 1 has the mode 7 and a closing flag
    // 1; version 2 puts a list and two values between the mode and its flag 0. None of this may
    // show in the restored layer, so all texts are compared with one ClassicLayer.
    const std::string texts[] = {
        kFrame + "V1.0CPSDCalibrationConstants " + block + "7 1 9 ",
        kFrame + "V2.0CPSDCalibrationConstants " + block + "7 V1.0VectorDouble 1 5 2.5 3.5 0 9 ",
        kFrame + "V3.0CPSDCalibrationConstants " + block + "-1 and then anything",
        // The fourth value of a classic block is ignored.
        kFrame + "V3.0CPSDCalibrationConstants " + kTOFPart +
            "1 1 0.5 4 99 100 4000 V1.0VectorDouble 0 V1.0VectorDouble 3 2 3 4 "
            "V1.0VectorDouble 1 8 V1.0VectorDouble 0 ",
    };
    const auto layer = ClassicLayer();
    for (const std::string& text : texts)
        ExpectSameCalibration(Serializer()->DeserializeFromString(text), layer, text.c_str());
}

TEST(PSDText, MalformedBlocksRaiseTheirErrors) {
    const std::string block = kTOFPart + "1 " + kClassicText;
    // Line and message are compared exactly with those the caught error carries, which tells apart
    // failures that would otherwise look alike.
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* message;
    } cases[] = {
        {"unknown version", kFrame + "V4.0CPSDCalibrationConstants " + block, 1141,
         "Calibration deserialization failed: invalid calibration constants prefix string"},
        {"version 1 ends after the lists", kFrame + "V1.0CPSDCalibrationConstants " + block, 1178,
         "Unexpected calibration extension block, ignoring. Was data written with newer "
         "software?"},
        {"version 1 without closing flag", kFrame + "V1.0CPSDCalibrationConstants " + block + "7 ",
         1204, "Invalid calibration string, ignoring. Was data written with newer software?"},
        {"version 2 closing flag 2",
         kFrame + "V2.0CPSDCalibrationConstants " + block + "7 V1.0VectorDouble 0 1 1 2 9 ", 1204,
         "Invalid calibration string, ignoring. Was data written with newer software?"},
        {"unknown kind",
         kFrame + "V3.0CPSDCalibrationConstants " + kTOFPart + "3 " + kClassicText + "-1 ", 1219,
         "Invalid calibration serialization: Unknown psd type."},
        {"kind 0 has no polynomial text",
         kFrame + "V3.0CPSDCalibrationConstants " + kTOFPart + "0 -1 ", 205,
         "vector deserialization"},
        {"value that is no number",
         kFrame + "V3.0CPSDCalibrationConstants " + kTOFPart +
             "1 1 0.5 x 0 100 4000 V1.0VectorDouble 0 V1.0VectorDouble 0 V1.0VectorDouble 0 "
             "V1.0VectorDouble 0 ",
         205, "vector deserialization"},
        {"cut inside the last list",
         kFrame + "V3.0CPSDCalibrationConstants " + kTOFPart +
             "2 1 0.5 4 1 100 4000 V1.0VectorDouble 0 V1.0VectorDouble 0 V1.0VectorDouble 3 1 2 "
             "3 V1.0VectorDouble 3 1 2",
         205, "vector deserialization"},
        {"SPC and OCP of different lengths",
         kFrame + "V3.0CPSDCalibrationConstants " + kTOFPart +
             "2 1 0.5 4 1 100 4000 V1.0VectorDouble 0 V1.0VectorDouble 0 V1.0VectorDouble 2 1 2 "
             "V1.0VectorDouble 1 1 ",
         208, "Number of SPC and OCP coefficients differ"},
    };
    for (const Case& c : cases) {
        // The restored pointer is dropped, as only the error matters. The checks below do not stop
        // the loop, so one run reports every failing case by name.
        const auto e = QelTest::CatchVukError([&] { Serializer()->DeserializeFromString(c.text); });
        EXPECT_TRUE(e.thrown) << c.name;
        EXPECT_EQ(e.line, c.line) << c.name;
        EXPECT_EQ(e.message, c.message) << c.name;
    }
    // The unknown-kind error carries no error identifier (five facts).
    const auto kind = QelTest::CatchVukError([&] {
        // This text ends right after the lists, without a layer mode; the unknown kind is expected
        // to be reported all the same.
        Serializer()->DeserializeFromString(kFrame + "V3.0CPSDCalibrationConstants " + kTOFPart +
                                            "3 " + kClassicText);
    });
    EXPECT_EQ(kind.argumentCount, 5);
}

TEST(PSDText, EveryTruncationEndsInAnErrorOrACalibration) {
    const auto serializer = Serializer();
    // Runs from the empty text up to and including the complete one; the last but one cut loses
    // just the final blank.
    for (std::size_t length = 0; length <= kClassicGolden.size(); ++length) {
        // Declared anew for each cut, so a success at one length cannot hide a failure at the
        // next.
        bool ok = false;
        const auto e = QelTest::CatchVukError([&] {
            const auto calibration =
                serializer->DeserializeFromString(kClassicGolden.substr(0, length));
            ok = static_cast<bool>(calibration);
            // Also uses what was restored, so a calibration that reads back but cannot convert is
            // exercised too.
            calibration->IndexToMass(100);
        });
        EXPECT_TRUE(e.thrown || ok) << "cut at " << length;
    }
}

TEST(PSDText, WriterRefusesWhatCannotBeReadBack) {
    // A decoratee that is no plain TOF calibration (here an HPC layer over one): the TOF reader
    // would not read it back as it is.
    auto tof = ClassicLayer();
    // The plain TOF calibration below the PSD layer. It serves twice: under the HPC layer, and
    // directly under the layer without polynomial.
    auto inner = CVUKDynPtr<ICalibrationTransformatorPSD>(tof)->GetDecoratee();
    auto hpc = CreateCalibrationTransformatorHPC(
        inner, CreateCalibrationPolynomialHPC({0.5, 0.25}, 0.0, 0.0, 100.0, 300.0));
    auto overHPC = CreateCalibrationTransformatorPSD(
        hpc, CreateCalibrationPolynomialPSDClassic({1.0}, 1.0, 1.0, 1.0, 1.0, 2.0));
    ASSERT_TRUE(overHPC);
    // A marker checked after each refusal: the writer must throw before it changes the caller's
    // string.
    std::string text = "kept";
    EXPECT_THROW(
        CVUKDynPtr<ICalibrationSerializationTransformators>(overHPC)->SerializeDataToString(text),
        std::invalid_argument);
    EXPECT_EQ(text, "kept");
    // A layer without polynomial (as a blob of another PSD mode restores): no reader takes a
    // text without one, so the writer refuses it, through the serializer too.
    auto bare = CreateComponentWithArgs<ICalibrationTransformatorPSD>(
        GetCalibrationTransformatorPSDGuid(), inner);
    ASSERT_TRUE(bare);
    EXPECT_THROW(
        CVUKDynPtr<ICalibrationSerializationTransformators>(bare)->SerializeDataToString(text),
        std::invalid_argument);
    EXPECT_EQ(text, "kept");
    // Written as try and catch because the message is compared as well; ADD_FAILURE covers the
    // case where nothing is thrown.
    try {
        Serializer()->SerializeToString(CVUKPtr<ICalibrationTransformator>(bare), text);
        ADD_FAILURE() << "a layer without polynomial was written";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(
            e.what(),
            "a PSD calibration without polynomial cannot be stored: no reader restores it");
    }
    EXPECT_EQ(text, "kept");
}

TEST(PSDText, StoredRangeInTheWrongOrderRestoresAndConverts) {
    // First index 5000, last 100: the valid mass range comes out reversed. The text restores, and
    // every conversion answers (the map's end values never refer to one another).
    const std::string text = kFrame + "V3.0CPSDCalibrationConstants " + kTOFPart +
                             "1 1 0.5 4 0 5000 100 V1.0VectorDouble 0 V1.0VectorDouble 3 2 3 4 "
                             "V1.0VectorDouble 0 V1.0VectorDouble 0 -1 ";
    const auto restored = Serializer()->DeserializeFromString(text);
    ASSERT_TRUE(restored);
    std::vector<double> masses;
    restored->IndexToMass(0, 8191, masses);
    // Both ends of the index range count: 0 to 8191 gives 8192 masses.
    EXPECT_EQ(masses.size(), 8192u);
    // Covers the way back from mass to raw value. Returning at all is the requirement, so the
    // result is discarded.
    const double raw = restored->MassToRaw(masses[4000]);
    (void)raw;
}
