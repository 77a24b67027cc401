// Malformed calibration texts: every header, HPC-block, vector and prefix error is raised with its
// exact text and line, and nothing a text claims (counts, sizes) is trusted for memory.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Transformation/CalibrationTransformatorFactorySerializationImpl.h"
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreation.h"
#include "serialization/CalibrationTexts.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

using CalibrationTexts::Header;
using CalibrationTexts::kEmptyHPC;
// A well-formed TOF part: the prefix and six numbers, the last of them read as an int. Rows that
// must fail earlier append it, so that a missing TOF part cannot be the cause of their error. It
// is a std::string so that rows can join it with +.
const std::string kTOFPart = "V3.0CTOFCalibrationConstants 10 2 0 2000 0.5 1  ";

// The object comes from the registry by its class GUID, the way a client gets it. Creation can
// give an empty pointer, so a test should check the result before using it.
CVUKPtr<ICalibrationTransformatorFactorySerialization> Serializer() {
    return CreateComponent<ICalibrationTransformatorFactorySerialization>(
        CalibrationTransformatorFactorySerialization::kIdentity.classGuid);
}

// A macro and not a constant, because the compiler joins only adjacent string literals:
// SERIALIZER_FN "DeserializeFromString" becomes one literal with the full function name.
#define SERIALIZER_FN "Veln::QEL::Transformation::CalibrationTransformatorFactorySerialization::"

// One row of the table: what labels a failed check, while line, function and message are compared
// with the facts carried by the caught error. The line is the number the library reports, not a
// position in this test.
struct MalformedText {
    const char* what;
    std::string text;
    int line;
    const char* function;
    const char* message;
};

const char* const kPrefixMessage =
    "Calibration deserialization failed: invalid calibration constants prefix string";

} // namespace

// Reading stops at the first error, so each text is correct up to the fault it is meant to show.
// The reported line tells which stage refused it: 878 the prefix, 794 strategy and marker, 890 the
// HPC tag, 916 the HPC suffix, 205 the coefficient vector, 1000 the strategy's value and 1015 the
// TOF part.
TEST(CalibrationTextErrors, EveryMalformedTextRaisesItsError) {
    // The block between HPC tag and suffix: order 1 with two coefficients. It starts and ends with
    // a space, so a row can put a tag in front and a suffix behind without gluing words together.
    const std::string hpcBody =
        " Order 1 vCoeff V1.0VectorDouble 2 0.5 0.25  c2 0 c0 0 minMass 100 "
        "maxMass 300 bUse 1 ";
    const MalformedText cases[] = {
        {"empty text", "", 878, SERIALIZER_FN "GetStringVersionNumberOfStringPrefix",
         "CalibrationTransformatorFactorySerialization"},
        {"unknown version", "V4.0CCalibrator 1 1 0 0 0 0" + kEmptyHPC + kTOFPart, 878,
         SERIALIZER_FN "GetStringVersionNumberOfStringPrefix",
         "CalibrationTransformatorFactorySerialization"},
        {"prefix glued to a field", "V3.0CCalibrator1 1 0 0 0 0" + kEmptyHPC, 878,
         SERIALIZER_FN "GetStringVersionNumberOfStringPrefix",
         "CalibrationTransformatorFactorySerialization"},
        {"strategy not a number", "V3.0CCalibrator x 1 0 0 0 0" + kEmptyHPC, 794,
         SERIALIZER_FN "DeserializeFromString", "CalibrationTransformatorFactorySerialization"},
        {"marker 0", "V3.0CCalibrator 1 0 0 0 0 0" + kEmptyHPC, 794,
         SERIALIZER_FN "DeserializeFromString", "CalibrationTransformatorFactorySerialization"},
        {"marker 2", "V3.0CCalibrator 1 2 0 0 0 0" + kEmptyHPC, 794,
         SERIALIZER_FN "DeserializeFromString", "CalibrationTransformatorFactorySerialization"},
        {"strategy beyond int", "V3.0CCalibrator 4294967297 1 0 0 0 0" + kEmptyHPC, 794,
         SERIALIZER_FN "DeserializeFromString", "CalibrationTransformatorFactorySerialization"},
        {"index offset not a number", "V3.0CCalibrator 1 1 x 0 0 0" + kEmptyHPC, 890,
         SERIALIZER_FN "DeserializeFromStringHPC",
         "Hpc Deserialization failed: wrong version number"},
        {"index offset NaN", "V3.0CCalibrator 1 1 nan 0 0 0" + kEmptyHPC, 890,
         SERIALIZER_FN "DeserializeFromStringHPC",
         "Hpc Deserialization failed: wrong version number"},
        {"bound beyond int", "V3.0CCalibrator 1 1 0 1 -2147483649 2147483647" + kEmptyHPC, 890,
         SERIALIZER_FN "DeserializeFromStringHPC",
         "Hpc Deserialization failed: wrong version number"},
        {"huge upper bound", "V3.0CCalibrator 1 1 0 1 0 99999999999" + kEmptyHPC, 890,
         SERIALIZER_FN "DeserializeFromStringHPC",
         "Hpc Deserialization failed: wrong version number"},
        {"HPC tag of another version", Header("1") + " V1.1CHPCData" + hpcBody + "endCHPCData ",
         890, SERIALIZER_FN "DeserializeFromStringHPC",
         "Hpc Deserialization failed: wrong version number"},
        {"text ends after the header", Header("1"), 890, SERIALIZER_FN "DeserializeFromStringHPC",
         "Hpc Deserialization failed: wrong version number"},
        {"HPC suffix missing", Header("1") + " V1.0CHPCData" + hpcBody + kTOFPart, 916,
         SERIALIZER_FN "DeserializeFromStringHPC", "Hpc Deserialization failed: suffix ID"},
        {"HPC suffix misspelt", Header("1") + " V1.0CHPCData" + hpcBody + "endCHPCDat " + kTOFPart,
         916, SERIALIZER_FN "DeserializeFromStringHPC", "Hpc Deserialization failed: suffix ID"},
        {"c2 not a number",
         Header("1") +
             " V1.0CHPCData Order 0 vCoeff V1.0VectorDouble 0 c2 x c0 0 minMass 0 "
             "maxMass 0 bUse 0 endCHPCData " +
             kTOFPart,
         916, SERIALIZER_FN "DeserializeFromStringHPC", "Hpc Deserialization failed: suffix ID"},
        {"use flag 2",
         Header("1") +
             " V1.0CHPCData Order 0 vCoeff V1.0VectorDouble 0 c2 0 c0 0 minMass 0 "
             "maxMass 0 bUse 2 endCHPCData " +
             kTOFPart,
         916, SERIALIZER_FN "DeserializeFromStringHPC", "Hpc Deserialization failed: suffix ID"},
        {"block ends early", Header("1") + " V1.0CHPCData Order 1 vCoeff V1.0VectorDouble 1 0.5 c2",
         916, SERIALIZER_FN "DeserializeFromStringHPC", "Hpc Deserialization failed: suffix ID"},
        {"order beyond int (unsigned empty order)",
         Header("1") +
             " V1.0CHPCData  Order 18446744073709551615 vCoeff V1.0VectorDouble 0  c2 0 "
             "c0 0 minMass 0 maxMass 0 bUse 1 endCHPCData " +
             kTOFPart,
         205, "Veln::QEL::Transformation::DeserializeVector", "vector deserialization"},
        {"coefficients run out",
         Header("1") +
             " V1.0CHPCData Order 1 vCoeff V1.0VectorDouble 3 0.5 0.25 c2 0 c0 0 "
             "minMass 100 maxMass 300 bUse 1 endCHPCData " +
             kTOFPart,
         205, "Veln::QEL::Transformation::DeserializeVector", "vector deserialization"},
        {"legacy coefficient not a number",
         Header("1") +
             " V1.0CHPCData Order 1 vCoeff 0.5x c2 0 c0 0 minMass 100 maxMass 300 "
             "bUse 1 endCHPCData " +
             kTOFPart,
         205, "Veln::QEL::Transformation::DeserializeVector", "vector deserialization"},
        {"strategy 5", Header("5") + kEmptyHPC + kTOFPart, 1000,
         SERIALIZER_FN "DeserializeFromString",
         "Calibration deserialization failed: unknown calibration strategy"},
        {"strategy 11", Header("11") + kEmptyHPC + kTOFPart, 1000,
         SERIALIZER_FN "DeserializeFromString",
         "Calibration deserialization failed: unknown calibration strategy"},
        {"strategy 0", Header("0") + kEmptyHPC + kTOFPart, 1000,
         SERIALIZER_FN "DeserializeFromString",
         "Calibration deserialization failed: unknown calibration strategy"},
        {"strategy 14", Header("14") + kEmptyHPC + kTOFPart, 1000,
         SERIALIZER_FN "DeserializeFromString",
         "Calibration deserialization failed: unknown calibration strategy"},
        {"marker 100 accepted", "V3.0CCalibrator 5 100 0 0 0 0" + kEmptyHPC, 1000,
         SERIALIZER_FN "DeserializeFromString",
         "Calibration deserialization failed: unknown calibration strategy"},
        {"marker 109 accepted", "V3.0CCalibrator 5 109 0 0 0 0" + kEmptyHPC, 1000,
         SERIALIZER_FN "DeserializeFromString",
         "Calibration deserialization failed: unknown calibration strategy"},
        {"version 1 header has three fields", "V1.0CCalibrator 5 1" + kEmptyHPC, 1000,
         SERIALIZER_FN "DeserializeFromString",
         "Calibration deserialization failed: unknown calibration strategy"},
        {"labels are not compared",
         Header("5") + " V1.0CHPCData a 0 b V1.0VectorDouble 0 c 0 d 0 e 0 f 0 g 0 endCHPCData ",
         1000, SERIALIZER_FN "DeserializeFromString",
         "Calibration deserialization failed: unknown calibration strategy"},
        {"TOF prefix of another version",
         Header("1") + kEmptyHPC + "V4.0CTOFCalibrationConstants 10 2 0 2000 0.5 1", 1015,
         SERIALIZER_FN "DeserializeFromStringTOF", kPrefixMessage},
        {"TOF prefix missing", Header("1") + kEmptyHPC, 1015,
         SERIALIZER_FN "DeserializeFromStringTOF", kPrefixMessage},
        {"TOF part ends early", Header("1") + kEmptyHPC + "V3.0CTOFCalibrationConstants 10 2", 1015,
         SERIALIZER_FN "DeserializeFromStringTOF",
         "Invalid calibration string, ignoring. Was data written with newer software?"},
        {"TOF part holds a non-number",
         Header("1") + kEmptyHPC + "V3.0CTOFCalibrationConstants 10 2 0 x 0.5 1", 1015,
         SERIALIZER_FN "DeserializeFromStringTOF",
         "Invalid calibration string, ignoring. Was data written with newer software?"},
        {"TOF mode not an int",
         Header("1") + kEmptyHPC + "V3.0CTOFCalibrationConstants 10 2 0 2000 0.5 one", 1015,
         SERIALIZER_FN "DeserializeFromStringTOF",
         "Invalid calibration string, ignoring. Was data written with newer software?"},
    };
    // One serializer reads all the texts in turn, so a failed read must not leave anything behind
    // that changes the next row's error.
    const auto serializer = Serializer();
    ASSERT_TRUE(serializer);
    for (const MalformedText& c : cases) {
        const QelTest::CaughtVukError e =
            QelTest::CatchVukError([&] { serializer->DeserializeFromString(c.text); });
        // Stops the test at the first text that raises nothing, since the other fields describe an
        // error only if one was caught.
        ASSERT_TRUE(e.thrown) << c.what;
        EXPECT_EQ(e.line, c.line) << c.what;
        EXPECT_EQ(e.function, c.function) << c.what;
        EXPECT_EQ(e.message, c.message) << c.what;
        EXPECT_EQ(e.category, "VUK") << c.what;
        EXPECT_EQ(e.argumentCount, c.line == 205 ? 5 : 6) << c.what;
    }
}

// The function expects the bare prefix, already cut from the text. Passing a complete calibration
// text is an error even if it begins with a valid prefix.
TEST(CalibrationTextErrors, VersionNumberOfPrefixComparesTheWholeString) {
    const auto serializer = Serializer();
    EXPECT_EQ(serializer->GetStringVersionNumberOfStringPrefix("V1.0CCalibrator"), 1);
    EXPECT_EQ(serializer->GetStringVersionNumberOfStringPrefix("V2.0CCalibrator"), 2);
    EXPECT_EQ(serializer->GetStringVersionNumberOfStringPrefix("V3.0CCalibrator"), 3);
    // The near misses are an empty string, a trailing space, a lower-case v and a whole text. A
    // comparison of only the first characters would let the second and the last one through.
    for (const std::string& bad : std::vector<std::string>{
             "", "V3.0CCalibrator ", "v3.0CCalibrator", Header("1") + kEmptyHPC + kTOFPart}) {
        const auto e =
            QelTest::CatchVukError([&] { serializer->GetStringVersionNumberOfStringPrefix(bad); });
        EXPECT_TRUE(e.thrown) << bad;
        EXPECT_EQ(e.line, 878) << bad;
    }
}

// The vector count comes from the text: a huge or negative count must fail fast, reserving nothing.
TEST(CalibrationTextErrors, VectorCountIsNeverTrusted) {
    // Two billion doubles would take 16 GB, so a reader that reserved by the count would fail or
    // stall here. The other texts have a negative count, a count that is no number, no count at
    // all, or nothing but blanks.
    for (const char* text :
         {"V1.0VectorDouble 2000000000", "V1.0VectorDouble 2000000000 1 2 3",
          "V1.0VectorDouble -5 1 2", "V1.0VectorDouble x", "V1.0VectorDouble", "", "   "}) {
        std::istringstream in = MakeCalibrationTextInput(text);
        // The 7.0 is a marker: it must survive the failure, which requires the reader to collect
        // values apart from the target and hand them over only when all have been read.
        std::vector<double> values{7.0};
        // A steady clock cannot jump when the system time is set, so the measured span is real.
        const auto start = std::chrono::steady_clock::now();
        const auto e = QelTest::CatchVukError([&] { DeserializeVector(values, in); });
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(e.thrown) << text;
        EXPECT_EQ(e.line, 205) << text;
        EXPECT_EQ(e.message, "vector deserialization") << text;
        EXPECT_EQ(e.argumentCount, 5) << "the vector error carries no identifier: " << text;
        EXPECT_EQ(values, std::vector<double>{7.0}) << "a failed read leaves the target: " << text;
        // The time limit is an indirect check that no large block was allocated and filled. 100 ms
        // is far more than these short texts need, which leaves room for a slow machine.
        EXPECT_LT(elapsed, std::chrono::milliseconds(100)) << text;
    }
}

// A text that starts with the tag gives a count and then that many numbers. Without the tag the
// text itself is the single value, so "2.5" yields one element.
TEST(CalibrationTextErrors, VectorTextForms) {
    const struct {
        const char* text;
        std::vector<double> values;
    } cases[] = {
        {"V1.0VectorDouble 0 ", {}},
        {"V1.0VectorDouble 2 0.5 0.25 ", {0.5, 0.25}},
        {"2.5", {2.5}}, // an older text's single bare number
        {"V1.0VectorDouble 1 1e+20", {1e20}},
    };
    for (const auto& c : cases) {
        std::istringstream in = MakeCalibrationTextInput(c.text);
        // Three old values, more than any row yields, show that reading replaces the content:
        // appended values or a leftover tail would make the sizes differ. The row with count 0
        // must leave the vector empty.
        std::vector<double> values{9.0, 9.0, 9.0};
        // Called without an error catcher, so an error raised for one of these valid texts fails
        // the test by its exception.
        DeserializeVector(values, in);
        EXPECT_EQ(values, c.values) << c.text;
    }
    // Both vectors go to the same stream to show that each ends with a space, which keeps the next
    // tag apart from the last number. An empty vector still writes its tag and a count of 0. 0.1
    // appears with 18 significant digits, while -2.0 loses its fraction.
    std::ostringstream out = MakeCalibrationTextOutput();
    SerializeVector({}, out);
    SerializeVector({0.1, -2.0}, out);
    EXPECT_EQ(out.str(), "V1.0VectorDouble 0 V1.0VectorDouble 2 0.100000000000000006 -2 ");
}
