// The calibration text writer on stacks over a test transformator whose type part is
// "AffineFake 1 ": header fields and their rounding, the HPC block, and values a header cannot
// hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>

#include "Transformation/CalibrationTransformatorFactorySerializationImpl.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreation.h"
#include "serialization/CalibrationTexts.h"
#include "support/AffineTransformator.h"
#include "support/CommaLocale.h"
#include "support/FakeHPCPolynomial.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using QelTest::AffineTransformator;
using QelTest::FakeHPCPolynomial;

namespace {

const std::string& kEmptyHPC = CalibrationTexts::kEmptyHPC;

// The offset ends up as the third number of the header, after strategy and marker.
CVUKPtr<ICalibrationTransformator> Affine(double indexOffset = 0.0) {
    auto t = AffineTransformator::Make();
    t->SetIndexOffset(indexOffset);
    return t;
}

// Created as IObject and then cast to the transformator interface, so the tests use the registered
// class without naming its type. An object without that interface would come back as an empty
// pointer.
CVUKPtr<ICalibrationTransformator> HPC(CVUKPtr<ICalibrationTransformator> inner,
                                       CVUKPtr<ICalibrationPolynomialHPC> polynomial) {
    return CVUKDynPtr<ICalibrationTransformator>(
        CreateComponentWithArgs<IObject>(GetCalibrationTransformatorHPCGuid(), inner, polynomial));
}

CVUKPtr<ICalibrationTransformator> Checker(CVUKPtr<ICalibrationTransformator> inner, double lower,
                                           double upper) {
    return CVUKDynPtr<ICalibrationTransformator>(CreateComponentWithArgs<IObject>(
        GetCalibrationTransformatorIndexBoundsCheckerGuid(), inner, lower, upper));
}

std::string Written(const CVUKPtr<ICalibrationTransformator>& t) {
    // The old content must be replaced. If the writer appended, each comparison of a whole text
    // would fail on the word "previous".
    std::string text = "previous";
    SerializeTransformatorTemplate(t, text);
    return text;
}

} // namespace

// Without a bounds checker the flag is 0 and the bounds are the ends of the int range. The HPC
// block is written even without an HPC layer, in its empty form.
TEST(CalibrationTextWriter, PlainTransformator) {
    EXPECT_EQ(Written(Affine()),
              "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647 " + kEmptyHPC + "AffineFake 1 ");
}

TEST(CalibrationTextWriter, HPCLayerWritesItsBlockAndTheDecorateesPart) {
    // The written order is the number of coefficients minus one: two coefficients give order 1.
    // The offset 2.5 set on the inner transformator reaches the header through the layer, rounded
    // to 3.
    auto layer = HPC(Affine(2.5), FakeHPCPolynomial::Make({0.5, 0.25}, 100.0, 300.0));
    EXPECT_EQ(Written(layer),
              "V3.0CCalibrator 1 1 3 0 -2147483648 2147483647  V1.0CHPCData  Order 1 "
              "vCoeff V1.0VectorDouble 2 0.5 0.25  c2 0 c0 0 minMass 100 maxMass 300 "
              "bUse 1 endCHPCData AffineFake 1 ");
    // The cast gives another interface of the same object, so switching the correction off shows
    // in the next text written from layer.
    CVUKDynPtr<ICalibrationTransformatorHPC>(layer)->SetUse(false);
    EXPECT_NE(Written(layer).find(" bUse 0 endCHPCData "), std::string::npos);
}

TEST(CalibrationTextWriter, HPCBlockNumbersUseEighteenDigits) {
    // Mind the order: Make takes c0 (-0.5) before c2 (1e-6), whereas the text has c2 first.
    // Swapped values would show at once because the two differ.
    auto layer = HPC(Affine(), FakeHPCPolynomial::Make({0.1, 3.0}, 99.5, 1e20, -0.5, 1e-6));
    EXPECT_EQ(Written(layer),
              "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 1 "
              "vCoeff V1.0VectorDouble 2 0.100000000000000006 3  c2 "
              "9.99999999999999955e-07 c0 -0.5 minMass 99.5 maxMass 1e+20 bUse 1 "
              "endCHPCData AffineFake 1 ");
}

TEST(CalibrationTextWriter, OneCoefficientIsWrittenAsAFirstOrderPolynomial) {
    // Order 0 reads as "no correction": the constant 0.1 goes out as 0.1 + 0 m.
    auto layer = HPC(Affine(), FakeHPCPolynomial::Make({0.1}, 100.0, 300.0));
    EXPECT_NE(Written(layer).find(" V1.0CHPCData  Order 1 vCoeff V1.0VectorDouble 2 "
                                  "0.100000000000000006 0  c2 0 c0 0 minMass 100 maxMass 300 "),
              std::string::npos)
        << Written(layer);
}

// Order is again the count minus one, here 0 - 1 = -1. Unlike a single coefficient, an empty list
// is not padded, so no correction is made up.
TEST(CalibrationTextWriter, PolynomialWithoutCoefficientsIsWrittenWithOrderMinusOne) {
    auto layer = HPC(Affine(), FakeHPCPolynomial::Make({}, 100.0, 300.0));
    EXPECT_NE(Written(layer).find(" V1.0CHPCData  Order -1 vCoeff V1.0VectorDouble 0  c2 "),
              std::string::npos)
        << Written(layer);
}

TEST(CalibrationTextWriter, OutermostBoundsCheckerGoesIntoTheHeader) {
    // The bounds are rounded like the offset: 10.4 gives floor(10.9) = 10 and 500.6 gives
    // floor(501.1) = 501. The flag 1 says that bounds were set.
    EXPECT_EQ(Written(Checker(Affine(), 10.4, 500.6)),
              "V3.0CCalibrator 1 1 0 1 10 501 " + kEmptyHPC + "AffineFake 1 ");
    auto stack = Checker(HPC(Affine(), FakeHPCPolynomial::Make({0.5, 0.25}, 100.0, 300.0)), 0, 9);
    EXPECT_EQ(Written(stack).substr(0, 32), "V3.0CCalibrator 1 1 0 1 0 9  V1.");
    EXPECT_NE(Written(stack).find("Order 1"), std::string::npos) << "HPC found under the checker";
    // A checker under the HPC layer is not recorded.
    auto inner = HPC(Checker(Affine(), 0, 9), FakeHPCPolynomial::Make({0.5, 0.25}, 100.0, 300.0));
    EXPECT_EQ(Written(inner).substr(0, 47), "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647 ");
}

TEST(CalibrationTextWriter, HeaderRoundsHalvesUpAndKeepsWholeNumbers) {
    // floor(x + 0.5): -7 -> floor(-6.5) = -7 (truncation toward zero wrote -6), -3.7 ->
    // floor(-3.2) = -4, -2.5 -> floor(-2.0) = -2, 2.5 -> 3, 2.4 -> floor(2.9) = 2.
    const struct {
        double offset;
        const char* field;
    } cases[] = {{2.5, " 1 3 0 "},
                 {2.4, " 1 2 0 "},
                 {-2.5, " 1 -2 0 "},
                 {-3.7, " 1 -4 0 "},
                 {-7.0, " 1 -7 0 "},
                 {-0.4, " 1 0 0 "},
                 {2147483646.5, " 1 2147483647 0 "},
                 {-2147483648.4, " 1 -2147483648 0 "}};
    for (const auto& c : cases) {
        const std::string text = Written(Affine(c.offset));
        // Position 17 is just behind "V3.0CCalibrator 1", so the compared piece covers marker,
        // offset and flag. The spaces in field keep a longer number, such as 21 for 2, from
        // matching.
        EXPECT_EQ(text.substr(17, std::string(c.field).size()), c.field) << c.offset;
    }
}

// Converting a double beyond the int range to int is undefined in C++, so the limit must be
// applied before the conversion. 2147483647.5 shows why it has to follow the rounding:
// floor(2147483648.0) is one too large and becomes 2147483647.
TEST(CalibrationTextWriter, ValuesBeyondTheIntRangeAreWrittenAsTheIntEnds) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        CVUKPtr<ICalibrationTransformator> calibration;
        const char* fields; // index offset, flag, lower, upper
    } cases[] = {
        {Checker(Affine(), 0.0, inf), "0 1 0 2147483647 "},
        {Checker(Affine(), -inf, 10.0), "0 1 -2147483648 10 "},
        {Checker(Affine(), -1e10, 2147483647.5), "0 1 -2147483648 2147483647 "},
        {Checker(Affine(inf), -2147483650.0, 1e300), "2147483647 1 -2147483648 2147483647 "},
        {Affine(-inf), "-2147483648 0 -2147483648 2147483647 "},
    };
    for (const auto& c : cases) {
        const std::string text = Written(c.calibration);
        // The literal in front of the fields is 20 characters long; the comparison ends with the
        // upper bound and leaves the HPC block out.
        EXPECT_EQ(text.substr(0, 20 + std::string(c.fields).size()),
                  std::string("V3.0CCalibrator 1 1 ") + c.fields)
            << text;
    }
}

TEST(CalibrationTextWriter, NaNInTheHeaderIsRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN has no nearest int end, so unlike infinity it cannot be limited and is an error. The
    // three stacks place it in the offset, the lower and the upper bound in turn.
    const CVUKPtr<ICalibrationTransformator> refused[] = {Affine(nan), Checker(Affine(), nan, 10.0),
                                                          Checker(Affine(), 0.0, nan)};
    for (const auto& t : refused) {
        std::string text = "unchanged";
        const auto e = QelTest::CatchVukError([&] { SerializeTransformatorTemplate(t, text); });
        EXPECT_TRUE(e.thrown);
        EXPECT_EQ(e.message, "index offset or index bound does not fit the calibration header");
        // A refused calibration leaves the caller's string as it was, so the text must be
        // completed before it is assigned.
        EXPECT_EQ(text, "unchanged");
    }
}

TEST(CalibrationTextWriter, HPCLayerOverAnHPCLayerIsRefused) {
    auto polynomial = FakeHPCPolynomial::Make({0.5, 0.25}, 100.0, 300.0);
    // A checker sits between the two HPC layers, so looking only at the direct neighbour would
    // miss the inner one. The text has room for a single HPC block, and writing just one would
    // drop a correction.
    auto twice = HPC(Checker(HPC(Affine(), polynomial), 0, 9), polynomial);
    std::string text = "unchanged";
    const auto e = QelTest::CatchVukError([&] { SerializeTransformatorTemplate(twice, text); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "HPC layer over an HPC layer cannot be serialized");
    EXPECT_EQ(text, "unchanged");
}

TEST(CalibrationTextWriter, SerializerRefusesObjectsWithoutSerialization) {
    auto serializer = CreateComponent<ICalibrationTransformatorFactorySerialization>(
        kCalibrationTransformatorFactorySerializationGuid);
    std::string text;
    const auto e = QelTest::CatchVukError(
        [&] { serializer->SerializeToString(CVUKPtr<ICalibrationTransformator>(), text); });
    EXPECT_EQ(e.line, 770);
    EXPECT_EQ(e.message, "ICalibrationSerializationPtr of ICalibrationTransformatorPtr");
    // The same serializer still works after the error, and writes the checker's bounds through the
    // interface as the template function does.
    serializer->SerializeToString(Checker(Affine(), 1, 2), text);
    EXPECT_EQ(text.substr(0, 31), "V3.0CCalibrator 1 1 0 1 1 2  V1");
}

TEST(CalibrationTextWriter, HostLocaleDoesNotChangeTheText) {
    // The values are chosen to expose a foreign number format: the bounds of two million would
    // show digit grouping, and 1234.25 would show a decimal comma.
    auto layer = Checker(HPC(Affine(), FakeHPCPolynomial::Make({0.5, 1234.25}, 1000.5, 3000.0)),
                         -2000000, 2000000);
    // Written before the locale is changed, as the reference for the second text. The inner block
    // keeps the change to that one call.
    const std::string classic = Written(layer);
    std::string hosted;
    {
        const QelTest::ScopedCommaLocale comma;
        hosted = Written(layer);
    }
    EXPECT_EQ(hosted, classic);
    // Equal texts alone could both be wrong, so the plain digits are checked in the reference too.
    EXPECT_NE(classic.find("-2000000 2000000"), std::string::npos) << classic;
    EXPECT_NE(classic.find("1234.25"), std::string::npos) << classic;
}

TEST(CalibrationTextWriter, EmbeddedTOFPartNeedsSerializableConstants) {
    // The test transformator holds no constants objects.
    std::ostringstream out;
    // The prefix goes out before the constants are looked at. After this error the stream holds a
    // partial text and the caller has to discard it, unlike the string of
    // SerializeTransformatorTemplate, which stays unchanged in the refusals tested above.
    const auto e = QelTest::CatchVukError([&] { SerializePraefixAndConstants(Affine(), out); });
    EXPECT_EQ(e.line, 62);
    EXPECT_EQ(e.source, "TransformatorSerializationHelpers");
    EXPECT_EQ(e.message, "transformator doesn't hold valid phys and fun constants");
    EXPECT_EQ(out.str(), "AffineFake ") << "the prefix has been written";
}
