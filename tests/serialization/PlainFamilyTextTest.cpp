// TOF2, Tessara and Linear calibrations as text: golden texts worked out from the format by hand,
// written byte for byte and read back equal and converting alike; the readers' accepted prefixes,
// malformed type parts with their errors, every truncation, and the documented losses.
//
//   header  "V3.0CCalibrator " strategy " 1 " indexOffset " " useBounds " " lower " " upper " "
//   HPC     the fixed empty block without a layer, else " V1.0CHPCData  Order " n-1 ...
//   TOF2    "V1.0CTOF2CalibrationConstants " offset " " step " " D0 " " D1 " " D2 " " D3 " "
//           shift " " mode " " " "           (physical text, functional text, one blank)
//   Tessara "V3.0CTessaraCalibrationConstants " q0 " " q1 " " q2 " " offset " " scale " " mode "  "
//   Linear  "V3.0CLinearCalibrationConstants " c0 " " c1 " -1  "
// doubles as printf's %.18g: 0.1 -> 0.100000000000000006, 2.5e-9 -> 2.50000000000000005e-09.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreationHelpers.h"
#include "serialization/CalibrationTexts.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

using CalibrationTexts::Header;
using CalibrationTexts::kEmptyHPC;

// Strategy 12 covers all three TOF2 laws; the text does not name the law, which follows from the
// stored D2, D3 and shift. Here all three are zero, so the linear law must come back.
const std::string kTOF2Linear =
    Header("12") + kEmptyHPC + "V1.0CTOF2CalibrationConstants 10 2 100 2000 0 0 0 1  ";
const std::string kTOF2Quadratic =
    Header("12") + kEmptyHPC + "V1.0CTOF2CalibrationConstants 10 2 100 2000 0.5 0 0 1  ";
// Both 2.5e-9 and 0.1 have no exact binary form, so this text also pins the 18-digit number format
// and the two-digit exponent.
const std::string kTOF2Cubic = Header("12") + kEmptyHPC +
                               "V1.0CTOF2CalibrationConstants 10 2 100 2000 0.5 "
                               "2.50000000000000005e-09 0.100000000000000006 1  ";
// The trailing -1 is the mode of a transformator on which none was set.
const std::string kTessaraLinear =
    Header("2") + kEmptyHPC + "V3.0CTessaraCalibrationConstants 1.5 2 0 3 4 -1  ";
const std::string kTessaraQuadratic =
    Header("2") + kEmptyHPC + "V3.0CTessaraCalibrationConstants 1.5 2 0.25 3 4 -1  ";
// Kept apart from the header because it is also used after an HPC block and as surplus text behind
// a complete calibration.
const std::string kLinearPart = "V3.0CLinearCalibrationConstants 100 0.5 -1  ";
const std::string kLinear = Header("4") + kEmptyHPC + kLinearPart;
// The header is spelt out because its values differ from the usual ones: index offset 3, bounds in
// use, limits 10 and 500. The two blanks after 500 are the end of the header and the start of the
// HPC block. Order 1 goes with two coefficients, since the text stores the count less one.
const std::string kLinearHPCBounds = "V3.0CCalibrator 4 1 3 1 10 500  V1.0CHPCData  Order 1 "
                                     "vCoeff V1.0VectorDouble 2 0.5 0.25  c2 0 c0 0 minMass 100 "
                                     "maxMass 300 bUse 1 endCHPCData " +
                                     kLinearPart;

CVUKPtr<ICalibrationTransformatorFactorySerialization> Serializer() {
    return CreateComponent<ICalibrationTransformatorFactorySerialization>(
        kCalibrationTransformatorFactorySerializationGuid);
}

// Goes through the factory, so the constants decide the concrete class just as in
// PlainFamilyFactoryTest.cpp, and the expected class names in Goldens() depend on that choice.
CVUKPtr<ICalibrationTransformator> Create(CVUKPtr<ICalibrationConstantsFunctional> functional,
                                          CVUKPtr<ICalibrationConstantsPhysical> physical) {
    return CreateCalibrationTransformatorFactory()->CreateTransformator(functional, physical);
}

// The last argument is the mode 1 with which the TOF2 goldens end; 100 and 2000 are D0 and D1, and
// the physical constants supply the 10 and 2 at the start of the type part.
CVUKPtr<ICalibrationTransformator> TOF2(double d2, double d3, double shift) {
    auto functional = CreateComponentWithArgs<ICalibrationConstantsFunctional>(
        GetCalibrationConstantsFunctionalTOF2Guid(), 100.0, 2000.0, d2, d3, shift, 1);
    return Create(functional, CreateCalibrationConstantsPhysicalTOF(10.0, 2.0));
}

// With q1 2 the linear law holds up to |q2| = 2e-9, so 0 gives the linear class and 0.25 the
// quadratic one.
CVUKPtr<ICalibrationTransformator> Tessara(double q2) {
    auto functional = CreateCalibrationConstantsFunctionalTessara(1.5, 2.0);
    functional->SetQ2(q2);
    return Create(functional, CreateCalibrationConstantsPhysicalTessara(3.0, 4.0));
}

// The index offset belongs to the transformator, not to its constants, so it is set after
// creation; in the text it stands in the header, not in the type part.
CVUKPtr<ICalibrationTransformator> Linear(double indexOffset = 0.0) {
    auto t =
        CreateCalibrationTransformatorLinear(CreateCalibrationConstantsFunctionalLinear(100, 0.5),
                                             CreateCalibrationConstantsPhysicalLinear());
    t->SetIndexOffset(indexOffset);
    return t;
}

// The order of the layers matters: the HPC layer goes around the inner transformator and the
// bounds checker around both. The checker is created as a plain object and cast afterwards; a
// failed cast gives null, which the assertion in WrittenByteForByte catches.
CVUKPtr<ICalibrationTransformator> WithHPCAndBounds(CVUKPtr<ICalibrationTransformator> inner) {
    auto polynomial =
        CreateCalibrationPolynomialHPC(std::vector<double>{0.5, 0.25}, 0.0, 0.0, 100.0, 300.0);
    auto layer = CreateCalibrationTransformatorHPC(inner, polynomial);
    return CVUKDynPtr<ICalibrationTransformator>(CreateComponentWithArgs<IObject>(
        GetCalibrationTransformatorIndexBoundsCheckerGuid(), layer, 10.0, 500.0));
}

// Ties one text to the object that must produce it and that reading it must give back.
struct Golden {
    const char* name;
    std::string text;
    CVUKPtr<ICalibrationTransformator> calibration;
    const char* innermost; // the class under the layers
};

// Builds new calibrations on each call, so that no test sees an object another test has used or
// changed.
std::vector<Golden> Goldens() {
    return {
        {"TOF2 linear", kTOF2Linear, TOF2(0, 0, 0), "CalibrationTransformatorTOF2Linear"},
        {"TOF2 quadratic", kTOF2Quadratic, TOF2(0.5, 0, 0),
         "CalibrationTransformatorTOF2Quadratic"},
        {"TOF2 cubic", kTOF2Cubic, TOF2(0.5, 2.5e-9, 0.1), "CalibrationTransformatorTOF2Cubic"},
        {"Tessara linear", kTessaraLinear, Tessara(0), "CalibrationTransformatorTessaraLinear"},
        {"Tessara quadratic", kTessaraQuadratic, Tessara(0.25),
         "CalibrationTransformatorTessaraQuadratic"},
        {"Linear", kLinear, Linear(), "CalibrationTransformatorLinear"},
        {"Linear, HPC, bounds", kLinearHPCBounds, WithHPCAndBounds(Linear(3)),
         "CalibrationTransformatorLinear"},
    };
}

// Peels off decorators until the cast fails, which marks the innermost object. The layered golden
// must pass its layers this way to reach the Linear class. The pointer is a copy, so the caller's
// calibration stays as it is.
std::string Innermost(CVUKPtr<ICalibrationTransformator> t) {
    for (;;) {
        CVUKDynPtr<ICalibrationTransformatorDecorator> decorator(t);
        if (!decorator)
            return t->GetType()->GetName();
        t = decorator->GetDecoratee();
    }
}

#define SERIALIZER_FN "Veln::QEL::Transformation::CalibrationTransformatorFactorySerialization::"
// The readers fail in two ways: this message stands for a type part whose prefix is not
// recognised, the next one for a recognised prefix whose values cannot be read.
const char* const kPrefixMessage =
    "Calibration deserialization failed: invalid calibration constants prefix string";
const char* const kInvalidMessage =
    "Invalid calibration string, ignoring. Was data written with newer software?";

} // namespace

TEST(PlainFamilyText, WrittenByteForByte) {
    const auto serializer = Serializer();
    for (const Golden& g : Goldens()) {
        // Stops at a golden whose object could not be built, before a null pointer is handed to
        // the serializer.
        ASSERT_TRUE(g.calibration) << g.name;
        std::string text;
        serializer->SerializeToString(g.calibration, text);
        EXPECT_EQ(text, g.text) << g.name;
    }
}

TEST(PlainFamilyText, ReadBackEqualConvertingAlikeAndWrittenAgain) {
    const auto serializer = Serializer();
    for (const Golden& g : Goldens()) {
        const auto restored = serializer->DeserializeFromString(g.text);
        ASSERT_TRUE(restored) << g.name;
        // The class is compared on its own because the text holds just the constants, and the
        // reader has to arrive at the same law from them.
        EXPECT_EQ(Innermost(restored), std::string("Veln.QEL.Transformation.") + g.innermost)
            << g.name;
        // Asked in both directions, since each object answers with its own IsEqual and one of them
        // could accept what the other refuses.
        EXPECT_TRUE(restored->IsEqual(g.calibration)) << g.name;
        EXPECT_TRUE(g.calibration->IsEqual(restored)) << g.name;
        EXPECT_EQ(restored->GetIndexOffset(), g.calibration->GetIndexOffset()) << g.name;
        std::vector<double> expected, actual;
        // The vectors are compared exactly. Seventeen significant digits are enough to restore any
        // double and the text carries up to 18, so the constants come back bit for bit and no
        // tolerance is needed.
        g.calibration->IndexToMass(0, 8191, expected);
        restored->IndexToMass(0, 8191, actual);
        EXPECT_EQ(actual, expected) << g.name;
        // For the layered golden 150 and 200.5 lie inside the HPC mass range of 100 to 300 and
        // 1000 lies outside it, so both sides of the limit are inverted.
        std::vector<double> masses{150.0, 200.5, 1000.0}, expectedIndices, actualIndices;
        g.calibration->MassToIndex(masses, expectedIndices);
        restored->MassToIndex(masses, actualIndices);
        EXPECT_EQ(actualIndices, expectedIndices) << g.name;
        std::string again;
        serializer->SerializeToString(restored, again);
        // Writing the restored object again would reveal a stored value that was read wrongly but
        // that neither IsEqual nor the conversions notice.
        EXPECT_EQ(again, g.text) << g.name;
    }
}

TEST(PlainFamilyText, EveryPrefixVersionAndTrailingTextRead) {
    const auto serializer = Serializer();
    // The readers stop after the last value they need: Linear is complete after c1 and Tessara
    // after the scale, so a missing mode, a stray "x" or a second whole type part does no harm.
    // The TOF2 mode is needed, but 1.9 is accepted and gives a calibration equal to one made with
    // mode 1.
    const struct {
        const char* what;
        std::string text;
        CVUKPtr<ICalibrationTransformator> equalTo;
    } cases[] = {
        {"Linear V1.0", Header("4") + kEmptyHPC + "V1.0CLinearCalibrationConstants 100 0.5",
         Linear()},
        {"Linear V2.0 with text after",
         Header("4") + kEmptyHPC + "V2.0CLinearCalibrationConstants 100 0.5 -1  " + kLinearPart,
         Linear()},
        {"Tessara V1.0 without mode",
         Header("2") + kEmptyHPC + "V1.0CTessaraCalibrationConstants 1.5 2 0.25 3 4",
         Tessara(0.25)},
        {"Tessara V2.0", Header("2") + kEmptyHPC + "V2.0CTessaraCalibrationConstants 1.5 2 0 3 4 x",
         Tessara(0)},
        {"TOF2 mode as a fraction",
         Header("12") + kEmptyHPC + "V1.0CTOF2CalibrationConstants 10 2 100 2000 0 0 0 1.9",
         TOF2(0, 0, 0)},
    };
    for (const auto& c : cases) {
        const auto restored = serializer->DeserializeFromString(c.text);
        ASSERT_TRUE(restored) << c.what;
        EXPECT_TRUE(restored->IsEqual(c.equalTo)) << c.what;
    }
}

TEST(PlainFamilyText, MalformedTypePartsRaiseTheirReadersErrors) {
    const auto serializer = Serializer();
    // Each reader reports a single line for both of its errors, 1082 for TOF2, 1109 for Linear and
    // 1447 for Tessara, so only the message separates a bad prefix from a bad value. The mode 3e9
    // fails because it exceeds the largest 32-bit int, 2147483647. A line break after the prefix
    // leaves the prefix valid but the values unread. Text glued to a number, as in "0.5x", is
    // refused, whereas the "x" set apart by a blank in the test above is ignored.
    const struct {
        const char* what;
        std::string text;
        int line;
        const char* function;
        const char* message;
    } cases[] = {
        {"TOF2 prefix of another version",
         Header("12") + kEmptyHPC + "V2.0CTOF2CalibrationConstants 10 2 100 2000 0 0 0 1", 1082,
         SERIALIZER_FN "DeserializeFromStringTOF2", kPrefixMessage},
        {"TOF prefix under strategy 12",
         Header("12") + kEmptyHPC + "V3.0CTOFCalibrationConstants 10 2 100 2000 0 1", 1082,
         SERIALIZER_FN "DeserializeFromStringTOF2", kPrefixMessage},
        {"TOF2 part missing", Header("12") + kEmptyHPC, 1082,
         SERIALIZER_FN "DeserializeFromStringTOF2", kPrefixMessage},
        {"TOF2 mode missing",
         Header("12") + kEmptyHPC + "V1.0CTOF2CalibrationConstants 10 2 100 2000 0 0 0", 1082,
         SERIALIZER_FN "DeserializeFromStringTOF2", kInvalidMessage},
        {"TOF2 non-number",
         Header("12") + kEmptyHPC + "V1.0CTOF2CalibrationConstants 10 2 100 x 0 0 0 1", 1082,
         SERIALIZER_FN "DeserializeFromStringTOF2", kInvalidMessage},
        {"TOF2 mode NaN",
         Header("12") + kEmptyHPC + "V1.0CTOF2CalibrationConstants 10 2 100 2000 0 0 0 nan", 1082,
         SERIALIZER_FN "DeserializeFromStringTOF2", kInvalidMessage},
        {"TOF2 mode beyond int",
         Header("12") + kEmptyHPC + "V1.0CTOF2CalibrationConstants 10 2 100 2000 0 0 0 3e9", 1082,
         SERIALIZER_FN "DeserializeFromStringTOF2", kInvalidMessage},
        {"TOF2 values on the next line",
         Header("12") + kEmptyHPC + "V1.0CTOF2CalibrationConstants\n10 2 100 2000 0 0 0 1", 1082,
         SERIALIZER_FN "DeserializeFromStringTOF2", kInvalidMessage},
        {"Linear prefix of another version",
         Header("4") + kEmptyHPC + "V4.0CLinearCalibrationConstants 100 0.5 -1", 1109,
         SERIALIZER_FN "DeserializeFromStringLinear", kPrefixMessage},
        {"Linear c1 missing", Header("4") + kEmptyHPC + "V3.0CLinearCalibrationConstants 100", 1109,
         SERIALIZER_FN "DeserializeFromStringLinear", kInvalidMessage},
        {"Linear c1 glued to text",
         Header("4") + kEmptyHPC + "V3.0CLinearCalibrationConstants 100 0.5x", 1109,
         SERIALIZER_FN "DeserializeFromStringLinear", kInvalidMessage},
        {"Tessara prefix misspelt",
         Header("2") + kEmptyHPC + "V3.0CTessaraCalibrationConstant 1.5 2 0 3 4 -1", 1447,
         SERIALIZER_FN "DeserializeFromStringTessara", kPrefixMessage},
        {"Tessara scale missing",
         Header("2") + kEmptyHPC + "V3.0CTessaraCalibrationConstants 1.5 2 0.25 3", 1447,
         SERIALIZER_FN "DeserializeFromStringTessara", kInvalidMessage},
    };
    for (const auto& c : cases) {
        const auto e = QelTest::CatchVukError([&] { serializer->DeserializeFromString(c.text); });
        // Checked first, so that a text which is wrongly accepted is reported as such and not just
        // as a wrong line or message.
        EXPECT_TRUE(e.thrown) << c.what;
        EXPECT_EQ(e.line, c.line) << c.what;
        EXPECT_EQ(e.function, c.function) << c.what;
        EXPECT_EQ(e.message, c.message) << c.what;
    }
}

// Every prefix of every golden text restores a calibration or raises a framework error: no crash,
// no other exception, no hang (this suite also runs under the asan preset). A cut before the last
// value the reader needs raises.
TEST(PlainFamilyText, EveryTruncationEndsInAnErrorOrACalibration) {
    const auto serializer = Serializer();
    for (const Golden& g : Goldens()) {
        // One more than the longest cut stands for "nothing restored yet"; if no cut restores, the
        // upper check after the loop fails.
        std::size_t firstRestored = g.text.size() + 1;
        // Runs up to and including the full length, so the empty text and the untouched golden are
        // both tried.
        for (std::size_t length = 0; length <= g.text.size(); ++length) {
            const std::string prefix = g.text.substr(0, length);
            bool ok = false;
            const auto e = QelTest::CatchVukError([&] {
                const auto calibration = serializer->DeserializeFromString(prefix);
                // Set before the conversion, so a calibration that restores and then raises a
                // framework error in IndexToMass still counts as restored.
                ok = static_cast<bool>(calibration);
                calibration->IndexToMass(100);
            });
            EXPECT_TRUE(e.thrown || ok) << g.name << " cut at " << length;
            // The lengths rise, so the first success is the shortest cut that restores, and later
            // ones leave it alone.
            if (ok && firstRestored > length)
                firstRestored = length;
        }
        // The type part's prefix is whole from here on; all its values come later.
        const std::size_t prefixEnd = g.text.rfind("CalibrationConstants") + 20;
        // The 20 is the length of "CalibrationConstants", so prefixEnd lies just behind the
        // prefix. Four more characters cannot hold the values needed: in the Linear text they are
        // " 100", which is c0 without c1. A restored calibration that short would mean that a
        // missing value had been filled in silently.
        EXPECT_GT(firstRestored, prefixEnd + 4) << g.name;
        EXPECT_LE(firstRestored, g.text.size()) << g.name;
    }
}

TEST(PlainFamilyText, ModeAndLinearRawAxisAreNotStored) {
    const auto serializer = Serializer();
    // The Tessara text carries the mode, but it is not read back.
    auto tessara = Tessara(0.25);
    // Any value other than the default -1 would do; it has to differ so that the loss on reading
    // becomes visible.
    tessara->SetCalibMode(7);
    std::string text;
    serializer->SerializeToString(tessara, text);
    // Offset 3, scale 4, mode 7 and the two closing blanks: the search pins the place of the mode,
    // not just its presence.
    EXPECT_NE(text.find(" 3 4 7  "), std::string::npos) << text;
    EXPECT_EQ(serializer->DeserializeFromString(text)->GetCalibMode(), -1);
    // The Linear text holds neither the raw axis nor the mode.
    auto linear = CreateCalibrationTransformatorLinear(
        CreateCalibrationConstantsFunctionalLinear(100, 0.5),
        CreateComponentWithArgs<ICalibrationConstantsPhysicalLinear>(
            GetCalibrationConstantsPhysicalLinearGuid(), 2.0, 3.0));
    linear->SetCalibMode(5);
    // The string still holds the Tessara text; emptying it keeps the exact comparison below
    // independent of what was written before.
    text.clear();
    serializer->SerializeToString(linear, text);
    // This object has the raw axis values 2 and 3 and mode 5, yet its text equals that of a Linear
    // calibration with default axis and mode.
    EXPECT_EQ(text, kLinear);
    const auto restored = serializer->DeserializeFromString(text);
    // On the default axis raw equals index, so 4 comes back as 4; the values 2 and 3 given above
    // have left no trace.
    EXPECT_EQ(restored->IndexToRaw(4), 4.0);
    EXPECT_EQ(restored->GetCalibMode(), -1);
    // A default Tessara linear object (Linear physical constants) cannot be written.
    const auto e = QelTest::CatchVukError([&] {
        std::string out;
        serializer->SerializeToString(CreateComponent<ICalibrationTransformator>(
                                          GetCalibrationTransformatorTessaraLinearGuid()),
                                      out);
    });
    // Only the raising itself is checked here, not the message or the line.
    EXPECT_TRUE(e.thrown);
}
