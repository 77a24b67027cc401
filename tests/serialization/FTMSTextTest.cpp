// FTMS calibrations as text: golden texts of the four transformators (byte for byte), round trips
// that keep the class and the constants, the reader's choice by the ICR mode, malformed and
// truncated type parts, and the factory's choice by the functional constants' mode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Transformation/CalibrationTransformatorFTMS04Impl.h"
#include "Transformation/CalibrationTransformatorFTMS15Impl.h"
#include "Transformation/CalibrationTransformatorFTMS2Impl.h"
#include "Transformation/CalibrationTransformatorFTMS36Impl.h"
#include "Transformation/CalibrationTransformatorFactorySerializationImpl.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "registry/TypedCreationHelpers.h"
#include "serialization/CalibrationTexts.h"
#include "support/FrameworkEnvironment.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

using CalibrationTexts::Header;
using CalibrationTexts::kEmptyHPC;

// Goes through the component registry by class guid and hands back the interface, so the tests
// exercise the serializer as a registered component and not as a directly constructed object.
CVUKPtr<ICalibrationTransformatorFactorySerialization> Serializer() {
    return CreateComponent<ICalibrationTransformatorFactorySerialization>(
        CalibrationTransformatorFactorySerialization::kIdentity.classGuid);
}

// x is the raw offset, y the raw span and n the point count. The text stores them in another
// order: Physical(5, 100, 10) appears as point count 10, then mode and flag, then 5 and 100. Keep
// that in mind when matching a call with its golden text.
CVUKPtr<ICalibrationConstantsPhysicalFTMS> Physical(double x, double y, int n) {
    return CreateComponentWithArgs<ICalibrationConstantsPhysicalFTMS>(
        GetCalibrationConstantsPhysicalFTMSGuid(), x, y, n);
}

// One value for each concrete class, not for each ICR mode. Modes 0 and 4 share FTMS04, 1 and 5
// share FTMS15, 3 and 6 share FTMS36, and mode 2 alone gives FTMS2.
enum class Kind { FTMS04, FTMS2, FTMS15, FTMS36 };

// Decides by dynamic cast to the concrete class, because the interface pointer and the stored mode
// would not show which class the reader or the factory really built. The switch has no default
// label, so a compiler that warns about unhandled enumerators can point at a Kind added without a
// case.
bool IsKind(const CVUKPtr<ICalibrationTransformator>& t, Kind kind) {
    switch (kind) {
    case Kind::FTMS04:
        return static_cast<bool>(CVUKDynPtr<CalibrationTransformatorFTMS04>(t));
    case Kind::FTMS2:
        return static_cast<bool>(CVUKDynPtr<CalibrationTransformatorFTMS2>(t));
    case Kind::FTMS15:
        return static_cast<bool>(CVUKDynPtr<CalibrationTransformatorFTMS15>(t));
    case Kind::FTMS36:
        return static_cast<bool>(CVUKDynPtr<CalibrationTransformatorFTMS36>(t));
    }
    // Reached only with a value outside the enumerators; without it such a call would run off the
    // end of a non-void function.
    return false;
}

// typePart is the text that follows the header and the empty HPC block. It ends in two blanks, and
// both belong to the expected bytes, so an editor that trims or merges them breaks the comparison.
// The what field only labels a failure message.
struct Golden {
    const char* what;
    CVUKPtr<ICalibrationTransformator> transformator;
    Kind kind;
    std::string typePart;
};

// Builds new transformators on each call. A test may therefore change one, as
// IndexOffsetAndTextAfterThePart does with the index offset, without affecting the goldens another
// test compares.
std::vector<Golden> Goldens() {
    // Mode 3 sets the root flag by itself, which is why the fourth number of its text is 1. The
    // mode 5 constants below leave it clear and give 0 in the same place.
    auto near36 = CreateCalibrationConstantsFunctionalFTMS1356(0.5, 0, 100000, 3);
    auto far15 = CreateCalibrationConstantsFunctionalFTMS1356(0.25, 10, 2, 5);
    // Puts a 1 in the seventh number of the text. The other goldens all have 0 there, so without
    // this call a writer or reader that lost the flag would still pass.
    far15->SetIgnoreRawOffset(1);
    auto ftms4 = CreateCalibrationConstantsFunctionalFTMS04(0.5, 1e8, 4);
    // The signs of zero matter here. The default FTMS04 writes its second number as -0 while the
    // mode 0 entry writes 0; the two compare equal as doubles, so only the byte comparison keeps
    // them apart.
    return {
        // FTMS04: the functional text "0 A B 0 " (A = -(-0.0) = 0), then the physical one.
        {"FTMS04 mode 0",
         CVUKPtr<ICalibrationTransformator>(CreateCalibrationTransformatorFTMS04(
             CreateCalibrationConstantsFunctionalFTMS04(0, 1e8, 0), Physical(1e5, 9e5, 1000))),
         Kind::FTMS04, "V3.0CICRCalibrationConstants 0 0 100000000 0 1000 0 0 100000 900000  "},
        {"FTMS04 mode 4",
         CVUKPtr<ICalibrationTransformator>(
             CreateCalibrationTransformatorFTMS04(ftms4, Physical(0.1, 2.5, 1024))),
         Kind::FTMS04,
         "V3.0CICRCalibrationConstants 0 0.5 100000000 0 1024 4 0 0.100000000000000006 2.5  "},
        // FTMS2: "A B 0 0 ", then the physical text in mode 2.
        {"FTMS2",
         CVUKPtr<ICalibrationTransformator>(CreateCalibrationTransformatorFTMS2(
             CreateCalibrationConstantsFunctionalFTMS2(2.5, 4, 100), Physical(0.5, 200, 100))),
         Kind::FTMS2, "V3.0CICRCalibrationConstants 2.5 4 0 0 100 2 0 0.5 200  "},
        // FTMS36: Q2, Q0, Q1, root flag, point count, mode, flag, raw offset, raw span, a blank.
        {"FTMS36",
         CVUKPtr<ICalibrationTransformator>(
             CreateCalibrationTransformatorFTMS36(near36, Physical(0, 100, 1024))),
         Kind::FTMS36, "V3.0CICRCalibrationConstants 0.5 0 100000 1 1024 3 0 0 100  "},
        {"FTMS15 far root, flag 1",
         CVUKPtr<ICalibrationTransformator>(
             CreateCalibrationTransformatorFTMS15(far15, Physical(50, 1000, 2048))),
         Kind::FTMS15, "V3.0CICRCalibrationConstants 0.25 10 2 0 2048 5 1 50 1000  "},
        {"FTMS15 default",
         CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorFTMS15Guid()),
         Kind::FTMS15, "V3.0CICRCalibrationConstants 0 0 1 0 0 1 0 0 0  "},
        {"FTMS36 default",
         CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorFTMS36Guid()),
         Kind::FTMS36, "V3.0CICRCalibrationConstants 0 0 1 0 0 3 0 0 0  "},
        {"FTMS04 default",
         CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorFTMS04Guid()),
         Kind::FTMS04, "V3.0CICRCalibrationConstants 0 -0 1 0 0 0 0 0 0  "},
    };
}

// Each golden goes through write, read and write again. The first text is compared with the
// expected bytes, the restored object with the original by class, equality and conversion, and the
// second text with the first, which also catches state that IsEqual might not look at.
TEST(FTMSText, GoldenTextsRoundTrip) {
    // Stops the test before any component is requested, since both the serializer and the default
    // goldens are created by guid.
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    const auto serializer = Serializer();
    for (const Golden& g : Goldens()) {
        ASSERT_TRUE(g.transformator) << g.what;
        std::string text;
        serializer->SerializeToString(g.transformator, text);
        // The expected text is put together from three parts: a strategy 3 header, the block that
        // stands for no HPC layer, and the golden's own type part.
        EXPECT_EQ(text, Header("3") + kEmptyHPC + g.typePart) << g.what;
        const CVUKPtr<ICalibrationTransformator> read = serializer->DeserializeFromString(text);
        ASSERT_TRUE(read) << g.what;
        EXPECT_TRUE(IsKind(read, g.kind)) << g.what;
        // Equality is asked in both directions because each object answers with its own
        // implementation; a restored object that compared fewer members would otherwise go
        // unnoticed.
        EXPECT_TRUE(read->IsEqual(g.transformator)) << g.what;
        EXPECT_TRUE(g.transformator->IsEqual(read)) << g.what;
        std::string again;
        serializer->SerializeToString(read, again);
        EXPECT_EQ(again, text) << g.what;
        // Compared without a tolerance. Doubles are written with up to 18 significant digits, 0.1
        // as 0.100000000000000006, which is enough to restore the identical double, so the
        // conversions must agree exactly. The index 3.5 covers a position between two points.
        for (double index : {0.0, 3.5, 999.0})
            EXPECT_EQ(read->IndexToRaw(index), g.transformator->IndexToRaw(index)) << g.what;
    }
}

TEST(FTMSText, FTMS2WithAnotherFunctionalPointCountIsNotStored) {
    // Neither form holds the functional N: a restore takes the physical point count for it, so
    // N = 1 over 100 points would come back as another law. A = 0.5, B = 2, N = 1 give
    // c0 = -0.5 and c1 = 0.5: mass(5) = (5 + 0.5) / 0.5 = 11.
    const CVUKPtr<ICalibrationTransformator> t(CreateCalibrationTransformatorFTMS2(
        CreateCalibrationConstantsFunctionalFTMS2(0.5, 2.0, 1), Physical(0.0, 0.0, 100)));
    // Pins the law before the refusal is tested. Restored with N = 100, the same A and B would
    // give 1.1 instead of 11, a silent change of mass that the refusal prevents.
    ASSERT_EQ(t->RawToMass(5.0), 11.0);
    const char* kMessage = "an FTMS2 calibration whose functional point count differs from its "
                           "physical point count cannot be stored: functional point count 1, "
                           "physical point count 100";
    const auto serializer = Serializer();
    // The sentinel shows that a refused write leaves the caller's string as it was, neither
    // cleared nor partly filled.
    std::string text = "kept";
    const auto textError = QelTest::CatchVukError([&] { serializer->SerializeToString(t, text); });
    EXPECT_EQ(textError.message, kMessage);
    EXPECT_EQ(textError.line, 130);
    EXPECT_EQ(textError.identifier, Veln::VUK::GetVUKConstant("Veln.VUK.Exception.ObjectInvalid1"));
    EXPECT_EQ(text, "kept");
    std::vector<unsigned char> blob{0x5A};
    // The blob writer must refuse with the same message and likewise leave its target alone; the
    // byte 0x5A plays the part that "kept" plays for the text.
    const auto blobError = QelTest::CatchVukError([&] { serializer->SerializeToBlob(t, blob); });
    EXPECT_EQ(blobError.message, kMessage);
    EXPECT_EQ(blob, std::vector<unsigned char>{0x5A});
    // With N = 100 the same values are stored and come back: mass(5) = (5 + 50) / 50 = 1.1.
    const CVUKPtr<ICalibrationTransformator> valid(CreateCalibrationTransformatorFTMS2(
        CreateCalibrationConstantsFunctionalFTMS2(0.5, 2.0, 100), Physical(0.0, 0.0, 100)));
    // Both targets still hold their sentinels at this point. A successful write has to replace the
    // content, not append to it, or the read below would start at "kept" or at 0x5A.
    serializer->SerializeToString(valid, text);
    EXPECT_EQ(serializer->DeserializeFromString(text)->RawToMass(5.0), valid->RawToMass(5.0));
    serializer->SerializeToBlob(valid, blob);
    EXPECT_EQ(CVUKDynPtr<ICalibrationTransformator>(serializer->DeserializeFromBlob(blob))
                  ->RawToMass(5.0),
              valid->RawToMass(5.0));
}

TEST(FTMSText, IndexOffsetAndTextAfterThePart) {
    const auto serializer = Serializer();
    // Copies the smart pointer out of a temporary vector, so the transformator lives on after the
    // vector is destroyed at the end of the statement.
    auto t = Goldens()[0].transformator;
    t->SetIndexOffset(3.0);
    std::string text;
    serializer->SerializeToString(t, text);
    // rfind with position 0 can match only at the start, which makes this a prefix check. The
    // numbers are strategy 3, the constant 1, the index offset floor(3.0 + 0.5) = 3, and 0 for no
    // bounds checker.
    EXPECT_EQ(text.rfind("V3.0CCalibrator 3 1 3 0 ", 0), 0u);
    // A second copy of the type part after the first is not read.
    auto read = serializer->DeserializeFromString(text + "V3.0CICRCalibrationConstants 1 2 3");
    EXPECT_EQ(read->GetIndexOffset(), 3.0);
    EXPECT_EQ(read->IndexToMass(10.0), t->IndexToMass(10.0));
}

TEST(FTMSText, ReaderChoosesByTheIcrMode) {
    const auto serializer = Serializer();
    // The sixth number after the prefix is the mode, and the table covers 0 to 6. The root flag,
    // the fourth number, takes no part in the choice: mode 5 with flag 1 still gives FTMS15, and
    // mode 6 with flag 0 gives FTMS36. Rows 0 and 6 are used again by position below, so add new
    // rows at the end.
    const struct {
        const char* part;
        Kind kind;
    } cases[] = {
        {"V1.0CICRCalibrationConstants 0 1 2 0 10 0 0 5 100 ", Kind::FTMS04},
        {"V2.0CICRCalibrationConstants 0 1 2 0 10 4 0 5 100 ", Kind::FTMS04},
        {"V3.0CICRCalibrationConstants 0 1 2 0 10 1 0 5 100 ", Kind::FTMS15},
        {"V3.0CICRCalibrationConstants 0 1 2 1 10 5 0 5 100 ", Kind::FTMS15},
        {"V3.0CICRCalibrationConstants 0 1 2 1 10 3 0 5 100 ", Kind::FTMS36},
        {"V3.0CICRCalibrationConstants 0 1 2 0 10 6 0 5 100 ", Kind::FTMS36},
        {"V3.0CICRCalibrationConstants 1 2 0 0 10 2 0 5 100 ", Kind::FTMS2},
    };
    for (const auto& c : cases) {
        const auto read = serializer->DeserializeFromString(Header("3") + kEmptyHPC + c.part);
        EXPECT_TRUE(IsKind(read, c.kind)) << c.part;
    }
    // The physical constants of the FTMS04 text: n = 10, mode 0, x = 5, y = 100.
    const auto ftms04 = serializer->DeserializeFromString(Header("3") + kEmptyHPC + cases[0].part);
    // The getter returns the general physical interface; the cast reaches the point count, raw
    // offset and raw span. Three different values are stored, so swapped fields would show.
    auto physical = CVUKDynPtr<ICalibrationConstantsPhysicalFTMS>(ftms04->GetPhysicalConstants());
    EXPECT_EQ(physical->GetPointCount(), 10);
    EXPECT_EQ(physical->GetRawOffset(), 5.0);
    EXPECT_EQ(physical->GetRawSpan(), 100.0);
    // The FTMS2 constants take their point count from the physical text: A = 1, B = 2, N = 10
    // give c0 = 10 * -1 = -10 and c1 = 10 / 2 = 5, so raw(1) = 5 - 10.
    const auto ftms2 = serializer->DeserializeFromString(Header("3") + kEmptyHPC + cases[6].part);
    // raw(m) = c0 + c1 * m, hence -10 + 5 * 1 = -5. A point count other than 10 would scale both
    // constants and change the result.
    EXPECT_EQ(ftms2->MassToRaw(1.0), -5.0);
    EXPECT_EQ(
        CVUKDynPtr<ICalibrationConstantsFunctionalFTMS2>(ftms2->GetFunctionalConstants())->GetN(),
        10);
}

// Full name of the reader function that every error in the table below must report, so an error
// raised by some other function does not pass for the expected one.
#define FTMS_READER                                                                                \
    "Veln::QEL::Transformation::CalibrationTransformatorFactorySerialization::"                    \
    "DeserializeFromStringFTMS"

// The table shows two stages of reading. The mode is looked for first, and whatever keeps it from
// being found, such as too few numbers, a non-number ahead of it or a line break after the prefix,
// ends as an unknown mode. Once the mode is known, a bad or absent value among the constants gives
// the invalid string error. A wrong or absent prefix is reported before either.
TEST(FTMSText, MalformedTypePartsRaise) {
    const char* const prefixMessage =
        "Calibration deserialization failed: invalid calibration constants prefix string";
    const char* const invalid =
        "Invalid calibration string, ignoring. Was data written with newer software?";
    const char* const unknownMode = "unknown FTMS operation mode";
    // The integer cases matter because a lenient reader could split a token: flag 0.5 read as the
    // int 0 would leave .5 to be taken as the raw offset and 5 as the span, giving a wrong
    // calibration without an error.
    const struct {
        const char* what;
        std::string part;
        int line;
        const char* message;
    } cases[] = {
        {"prefix of another version", "V4.0CICRCalibrationConstants 0 1 2 0 10 0 0 5 100 ", 1475,
         prefixMessage},
        {"TOF prefix", "V3.0CTOFCalibrationConstants 0 1 2 0 10 0 0 5 100 ", 1475, prefixMessage},
        {"no type part", "", 1475, prefixMessage},
        {"mode 7", "V3.0CICRCalibrationConstants 0 1 2 0 10 7 0 5 100 ", 1567, unknownMode},
        {"mode -1", "V3.0CICRCalibrationConstants 0 1 2 0 10 -1 0 5 100 ", 1567, unknownMode},
        {"five numbers", "V3.0CICRCalibrationConstants 0 1 2 0 10", 1567, unknownMode},
        {"mode not a number", "V3.0CICRCalibrationConstants 0 1 2 0 10 x 0 5 100 ", 1567,
         unknownMode},
        {"a non-number before the mode", "V3.0CICRCalibrationConstants 0 x 2 0 10 0 0 5 100 ", 1567,
         unknownMode},
        {"raw span missing", "V3.0CICRCalibrationConstants 0 1 2 0 10 0 0 5", 1475, invalid},
        {"raw offset not a number", "V3.0CICRCalibrationConstants 0 1 2 0 10 0 0 x 100", 1475,
         invalid},
        {"flag not an int", "V3.0CICRCalibrationConstants 0 1 2 0 10 0 0.5 5 100", 1475, invalid},
        {"point count not an int", "V3.0CICRCalibrationConstants 0 1 2 0 10.5 0 0 5 100", 1475,
         invalid},
        {"values on the next line", "V3.0CICRCalibrationConstants\n0 1 2 0 10 0 0 5 100", 1567,
         unknownMode},
    };
    const auto serializer = Serializer();
    for (const auto& c : cases) {
        const QelTest::CaughtVukError e = QelTest::CatchVukError(
            [&] { serializer->DeserializeFromString(Header("3") + kEmptyHPC + c.part); });
        // ASSERT ends the test at the first case that raises nothing, since the fields compared
        // below describe a caught error.
        ASSERT_TRUE(e.thrown) << c.what;
        EXPECT_EQ(e.line, c.line) << c.what;
        EXPECT_EQ(e.message, c.message) << c.what;
        EXPECT_EQ(e.function, FTMS_READER) << c.what;
    }
    // Space-charge calibrations have no text form; strategy 11 is not a text strategy.
    EXPECT_EQ(QelTest::CatchVukError([&] {
                  serializer->DeserializeFromString(Header("11") + kEmptyHPC +
                                                    Goldens()[0].typePart);
              }).line,
              1000);
}

TEST(FTMSText, EveryTruncationIsRefusedOrReadsTheSameCalibration) {
    // Cutting a golden text anywhere before its last value gives a framework error; cut inside the
    // last value it still holds nine numbers (a shorter raw span), and with the whole last value
    // it reads as the written calibration. Nothing else happens (no other exception, no crash).
    const auto serializer = Serializer();
    for (const Golden& g : Goldens()) {
        std::string text;
        serializer->SerializeToString(g.transformator, text);
        // For a text ending in "900000" and two blanks, the value ends at size - 2 and starts at
        // size - 8. Lengths up to size - 8 must fail, size - 7 to size - 3 keep one to five
        // digits, and size - 2 and size - 1 must read as the original.
        const std::size_t lastValueEnd = text.find_last_not_of(' ') + 1;
        const std::size_t lastValueStart = text.find_last_of(' ', lastValueEnd - 1) + 1;
        // The full length is left out because the round trip test already covers it. Length 0 is
        // included, so an empty string has to raise an error too.
        for (std::size_t length = 0; length < text.size(); ++length) {
            CVUKPtr<ICalibrationTransformator> read;
            const QelTest::CaughtVukError e = QelTest::CatchVukError(
                [&] { read = serializer->DeserializeFromString(text.substr(0, length)); });
            // At exactly lastValueStart the cut falls after the separating blank and no digit of
            // the value is left, so this length still belongs to the failing ones. Lengths inside
            // the value are not judged, because a shortened number is still a number.
            if (length <= lastValueStart) {
                EXPECT_TRUE(e.thrown) << g.what << " " << length;
            } else if (length >= lastValueEnd) {
                // Must be an ASSERT: after an error read was never assigned, and the next
                // statement calls through it.
                ASSERT_FALSE(e.thrown) << g.what << " " << length;
                EXPECT_TRUE(read->IsEqual(g.transformator)) << g.what << " " << length;
            }
        }
    }
}

// The factory picks the class from the mode of the functional constants, then requires the
// interface that class works with. The space-charge constants SC4 and SC56 go to the same classes
// as their plain counterparts.
TEST(FTMSFactory, ChoiceByTheFunctionalMode) {
    const auto factory = CreateCalibrationTransformatorFactory();
    ASSERT_TRUE(factory);
    const auto physical = CVUKPtr<ICalibrationConstantsPhysical>(Physical(0, 100, 10));
    using Functional = CVUKPtr<ICalibrationConstantsFunctional>;
    const struct {
        Functional functional;
        Kind kind;
    } cases[] = {
        {Functional(CreateCalibrationConstantsFunctionalFTMS04(1, 2, 0)), Kind::FTMS04},
        {Functional(CreateCalibrationConstantsFunctionalFTMS04(1, 2, 4)), Kind::FTMS04},
        {Functional(CreateCalibrationConstantsFunctionalFTMSSC4()), Kind::FTMS04},
        {Functional(CreateCalibrationConstantsFunctionalFTMS1356(0, 1, 2, 1)), Kind::FTMS15},
        {Functional(CreateCalibrationConstantsFunctionalFTMS1356(0, 1, 2, 5)), Kind::FTMS15},
        {Functional(CreateCalibrationConstantsFunctionalFTMSSC56()), Kind::FTMS15},
        {Functional(CreateCalibrationConstantsFunctionalFTMS1356(0, 1, 2, 3)), Kind::FTMS36},
        {Functional(CreateCalibrationConstantsFunctionalFTMS1356(0, 1, 2, 6)), Kind::FTMS36},
        {Functional(CreateCalibrationConstantsFunctionalFTMS2(1, 2, 10)), Kind::FTMS2},
    };
    for (const auto& c : cases) {
        const auto t = factory->CreateTransformator(c.functional, physical);
        EXPECT_TRUE(IsKind(t, c.kind)) << c.functional->GetCalibMode();
        // Confirms that the transformator carries constants equal to those passed in; the class
        // alone would not reveal constants replaced by defaults.
        EXPECT_TRUE(t->GetFunctionalConstants()->IsEqual(c.functional));
    }
    // Two failures share one message, so the expected error line is what separates them: 380 for
    // functional constants that do not fit the mode, 78 for physical constants of the TOF kind.
    const struct {
        Functional functional;
        CVUKPtr<ICalibrationConstantsPhysical> physical;
        int line;
        const char* message;
    } failures[] = {
        {Functional(CreateCalibrationConstantsFunctionalFTMS04(1, 2, 7)), physical, 406,
         "unknown ftms mode"},
        {Functional(CreateCalibrationConstantsFunctionalFTMS04(1, 2, -1)), physical, 406,
         "unknown ftms mode"},
        // FTMS04 constants built with a mode of the quadratic laws lack their interface.
        {Functional(CreateCalibrationConstantsFunctionalFTMS04(1, 2, 1)), physical, 380,
         "invalid calibration constants: types differ"},
        {Functional(CreateCalibrationConstantsFunctionalFTMS04(1, 2, 0)),
         CVUKPtr<ICalibrationConstantsPhysical>(CreateCalibrationConstantsPhysicalTOF(0, 1)), 78,
         "invalid calibration constants: types differ"},
    };
    for (const auto& f : failures) {
        const QelTest::CaughtVukError e =
            QelTest::CatchVukError([&] { factory->CreateTransformator(f.functional, f.physical); });
        EXPECT_TRUE(e.thrown) << f.line;
        EXPECT_EQ(e.line, f.line);
        EXPECT_EQ(e.message, f.message);
    }
}

TEST(FTMSFactory, CreationFromPlainNumbers) {
    const auto factory = CreateCalibrationTransformatorFactory();
    // (pointCount, icrMode, ignoreRawOffset, rootFlag, rawOffset, rawSpan, v0, v1, v2).
    const auto ftms04 = factory->CreateTransformatorIcr(1000, 0, 0, true, 1e5, 9e5, 7, 0, 1e8);
    EXPECT_TRUE(IsKind(ftms04, Kind::FTMS04));
    // 100 is 1e8 / 1e6, so index 0 stands for raw 1e5 + 9e5 = 1e6, the upper end of the raw range
    // and not the raw offset.
    EXPECT_EQ(ftms04->IndexToMass(0), 100.0); // v0 is not used: A = 0, B = 1e8
    const auto ftms2 = factory->CreateTransformatorIcr(10, 2, 1, false, 5, 100, 1, 2, 9);
    EXPECT_TRUE(IsKind(ftms2, Kind::FTMS2));
    auto ftms2Constants =
        CVUKDynPtr<ICalibrationConstantsFunctionalFTMS2>(ftms2->GetFunctionalConstants());
    EXPECT_EQ(ftms2Constants->GetN(), 10); // the point count
    EXPECT_EQ(ftms2Constants->GetIgnoreRawOffset(), 1);
    // Mode 3 with the root flag clear: FTMS36 with the far root although mode 3 sets it.
    const auto ftms36 = factory->CreateTransformatorIcr(1024, 3, 0, false, 0, 100, 0.5, 0, 1e5);
    EXPECT_TRUE(IsKind(ftms36, Kind::FTMS36));
    // The root flag argument has to be applied after the constants are built with mode 3; in the
    // opposite order the mode's own setting would win and this would be true.
    EXPECT_FALSE(CVUKDynPtr<ICalibrationConstantsFunctionalComputationQuadratic>(
                     ftms36->GetFunctionalConstants())
                     ->GetRootFlag());
    auto physical = CVUKDynPtr<ICalibrationConstantsPhysicalFTMS>(ftms36->GetPhysicalConstants());
    EXPECT_EQ(physical->GetPointCount(), 1024);
    EXPECT_EQ(physical->GetRawSpan(), 100.0);
    for (int mode : {7, -1}) {
        try {
            // This entry point is checked through std::exception and what(), unlike
            // CreateTransformator, whose errors are captured together with a line. FAIL returns
            // from the whole test, so a mode accepted by mistake also skips the rest of the loop.
            factory->CreateTransformatorIcr(10, mode, 0, false, 0, 1, 0, 1, 2);
            FAIL() << mode;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "unknown icr mode in serialization");
        }
    }
}

TEST(FTMSFactory, SpaceChargeCreationFromPlainNumbers) {
    const auto factory = CreateCalibrationTransformatorFactory();
    // Mode 4: A = 2, B = 3, s = 0.5, k = {4}, space-charge mode 1.9 -> 1: c0 = -2 + 2 = 0,
    // so raw = 3 / m.
    const auto sc4 = factory->CreateTransformatorIcr(10, 4, 0, false, 0, 1, 9, 2, 3, 1.9, 7.0, 0.5,
                                                     {4.0}, {8.0});
    EXPECT_TRUE(IsKind(sc4, Kind::FTMS04));
    // 3 / 2 = 1.5 holds only if the correction 0.5 * 4 = 2 cancels A = 2. The 9 passed as v0 has
    // no influence, as in the plain FTMS04 creation.
    EXPECT_EQ(sc4->MassToRaw(2.0), 1.5);
    // The class is the ordinary FTMS04, yet the strategy is 11 and no longer 3, because it follows
    // the space-charge constants. That is the strategy the text reader refuses.
    EXPECT_EQ(sc4->GetCalibrationStrategy(), 11);
    auto correction = CVUKDynPtr<IAdditionalParameterFTMSSC>(sc4->GetFunctionalConstants());
    EXPECT_EQ(correction->GetSCCMode(), 1);
    EXPECT_EQ(correction->GetSCCParameter1(), 7.0);
    // {8.0} is the last list passed and {4.0} the one used in the law above, so this catches the
    // two lists being exchanged.
    EXPECT_EQ(correction->GetSCCCoefficients1(), std::vector<double>{8.0});
    // Mode 6: FTMS36 over FTMSSC56; -1.9 truncates to -1, NaN saturates instead of converting.
    const auto sc56 = factory->CreateTransformatorIcr(10, 6, 0, true, 0, 1, 0.5, 10, 2, -1.9, 0, 1,
                                                      {1.0, 1.0}, {});
    EXPECT_TRUE(IsKind(sc56, Kind::FTMS36));
    // Truncation towards zero gives -1, where rounding down would give -2.
    EXPECT_EQ(CVUKDynPtr<IAdditionalParameterFTMSSC>(sc56->GetFunctionalConstants())->GetSCCMode(),
              -1);
    // Converting NaN to int is undefined behaviour in C++, so it must be handled before the cast.
    // Only the class is checked here, not the resulting space-charge mode. Both coefficient lists
    // are empty, which has to be accepted as well.
    const auto nanMode = factory->CreateTransformatorIcr(10, 5, 0, true, 0, 1, 0.5, 10, 2,
                                                         std::nan(""), 0, 1, {}, {});
    EXPECT_TRUE(IsKind(nanMode, Kind::FTMS15));
    // Modes 0, 2 and 3 succeed in the shorter overload tested above. They fail here because only
    // 4, 5 and 6 have a space-charge form, and the call does not fall back to the plain constants
    // by dropping the correction.
    for (int mode : {0, 1, 2, 3, 7}) {
        try {
            factory->CreateTransformatorIcr(10, mode, 0, false, 0, 1, 0, 1, 2, 1.0, 0, 0, {}, {});
            FAIL() << mode;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "unknown icr mode in serialization");
        }
    }
}

} // namespace
