// Linear and Tessara functional constants: the coefficient mixins behind their views, creation by
// GUID, exact equality, text form; and the FTMS mode-check table the FTMS constants raise from.
#include "support/FrameworkEnvironment.h"
#include "support/VukErrorCapture.h"

#include "Transformation/Utilities/Constants/FunctionalConstantsErrors.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/Boxing.h"
#include "registry/TypedCreationHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using Veln::VUK::VUK_GUID;

// NaN compares unequal even to itself, so a coefficient with this value makes an object differ
// from its own clone.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The mode is passed in each call, so this takes the three-argument form of creation. Its default
// of -1 is also the mode a default-created object reports.
CVUKPtr<ICalibrationConstantsFunctionalLinear> MakeLinear(double c0, double c1, int mode = -1) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalLinear>(
        GetCalibrationConstantsFunctionalLinearGuid(), c0, c1, mode);
}
// Takes the four-argument form, three coefficients and a mode; the shorter forms are covered by
// the creation table further down.
CVUKPtr<ICalibrationConstantsFunctionalTessara> MakeTessara(double q0, double q1, double q2,
                                                            int mode = -1) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalTessara>(
        GetCalibrationConstantsFunctionalTessaraGuid(), q0, q1, q2, mode);
}

// Serialize appends to the string it is given, so the text starts out empty here and the result is
// the output of exactly one call. The queried interface is used unchecked: pass only objects that
// implement it.
std::string TextOf(const CVUKPtr<IObject>& constants) {
    std::string text;
    CVUKDynPtr<ICalibrationSerializationConstants>(constants)->Serialize(text);
    return text;
}
// Changes the object in place and hands back what Deserialize returns, the unread rest of the
// line, so callers check the stored values and the return value separately.
std::string Read(const CVUKPtr<IObject>& constants, const std::string& text) {
    return CVUKDynPtr<ICalibrationDeserializationConstants>(constants)->Deserialize(text);
}

// The class interface and the computation view must work on the same fields. Each direction is
// checked by writing through one and reading through the other.
TEST(FunctionalLinear, DefaultObjectViewsAndClassInterfaceShareTheFields) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    auto linear = CreateCalibrationConstantsFunctionalLinear();
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->GetC0(), 0.0);
    EXPECT_EQ(linear->GetC1(), 1.0);
    EXPECT_EQ(linear->GetCalibMode(), -1);
    EXPECT_EQ(linear->GetCalibrationStrategy(), 4);
    EXPECT_EQ(TextOf(linear), "0 1 ");

    CVUKDynPtr<ICalibrationConstantsFunctionalComputationLinear> view(linear);
    ASSERT_TRUE(view);
    // Querying for a view the class does not offer gives an empty pointer. Linear answers the
    // linear view and must not pass for a quadratic one.
    EXPECT_FALSE(CVUKDynPtr<ICalibrationConstantsFunctionalComputationQuadratic>(linear));
    view->SetCoefficient1(3.0);
    EXPECT_EQ(linear->GetC1(), 3.0);
    linear->SetC0(0.5);
    EXPECT_EQ(view->GetCoefficient0(), 0.5);
    // The mode is moved off its default first, so that a reset to -1 by AssimilateIndexOffset
    // would show. An offset of 12 must leave both c0 at 0.5 and the mode at 7.
    linear->SetCalibMode(7);
    linear->AssimilateIndexOffset(12.0);
    EXPECT_EQ(linear->GetC0(), 0.5);
    EXPECT_EQ(linear->GetCalibMode(), 7);

    // The two-argument form leaves the mode at -1. Neither here nor in the default object does the
    // mode appear in the text.
    auto pair = CreateCalibrationConstantsFunctionalLinear(0.5, 2.0);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->GetC0(), 0.5);
    EXPECT_EQ(CVUKDynPtr<ICalibrationConstantsFunctionalComputationLinear>(pair)->GetCoefficient1(),
              2.0);
    EXPECT_EQ(pair->GetCalibMode(), -1);
    EXPECT_EQ(TextOf(pair), "0.5 2 ");
}

TEST(FunctionalTessara, DefaultObjectViewsAndClassInterfaceShareTheFields) {
    auto tessara = CreateCalibrationConstantsFunctionalTessara();
    ASSERT_TRUE(tessara);
    EXPECT_EQ(tessara->GetQ0(), 0.0);
    EXPECT_EQ(tessara->GetQ1(), 1.0);
    EXPECT_EQ(tessara->GetQ2(), 0.0);
    EXPECT_EQ(tessara->GetCalibMode(), -1);
    EXPECT_EQ(tessara->GetCalibrationStrategy(), 2);
    // Tessara reports true here by default, while the TOF1 constants report false.
    EXPECT_TRUE(tessara->GetRootFlag());
    EXPECT_EQ(tessara->GetCoefficient1Squared(), 1.0);
    EXPECT_EQ(TextOf(tessara), "0 1 0 ");

    // A negative value shows that the square is computed from Q1 while Q1 keeps its sign: -3 is
    // stored as -3 and gives 9.
    tessara->SetCoefficient1(-3.0);
    EXPECT_EQ(tessara->GetQ1(), -3.0);
    EXPECT_EQ(tessara->GetCoefficient1Squared(), 9.0);
    tessara->SetQ2(0.25);
    EXPECT_EQ(tessara->GetCoefficient2(), 0.25);
    tessara->SetCoefficient0(1.5);
    EXPECT_EQ(tessara->GetQ0(), 1.5);
    // The setter stores these integers as they are, without the check against a list of modes that
    // the FTMS constants make.
    for (int mode : {17, -5}) {
        tessara->SetCalibMode(mode);
        EXPECT_EQ(tessara->GetCalibMode(), mode);
    }

    // With two arguments the quadratic coefficient falls back to 0 and the mode to -1.
    auto two = CreateCalibrationConstantsFunctionalTessara(1.5, 2.0);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->GetQ2(), 0.0);
    EXPECT_EQ(two->GetCalibMode(), -1);
}

TEST(FunctionalLinearTessara, CreateWithArgumentsByCountAndKind) {
    // Calls the untyped creation directly, so the table can pass argument counts and kinds that
    // the typed helpers would not let through. A refused creation shows up as an empty pointer.
    const auto create = [](const VUK_GUID& guid, std::vector<CVUKPtr<IObject>> args) {
        return CVUKPtr<ICalibrationConstantsFunctional>(
            Veln::VUK::CreateVUKObjectWithArgs(guid, kLibraryVersion, args));
    };
    // One box of each kind is enough, because the table is about which kinds stand at which
    // position: a double, an int and an empty pointer.
    const CVUKPtr<IObject> r(MakeReal64(1.5)), i(MakeInt32(3)), none;
    const VUK_GUID linear = GetCalibrationConstantsFunctionalLinearGuid();
    const VUK_GUID tessara = GetCalibrationConstantsFunctionalTessaraGuid();
    // The count picks the form and each box must then be of the right kind. Linear takes 0, 2 or 3
    // arguments, Tessara 0, 2, 3 or 4. A third argument is the int mode for Linear but the last
    // double coefficient for Tessara, so {r, r, r} leaves Tessara's mode at -1.
    const struct {
        VUK_GUID guid;
        std::vector<CVUKPtr<IObject>> args;
        bool created;
        // Meaningful only in rows with created set; the refused rows carry a filler 0.
        int mode;
    } cases[] = {
        {linear, {}, true, -1},
        {linear, {r, r}, true, -1},
        {linear, {r, r, i}, true, 3},
        {linear, {r}, false, 0},
        {linear, {r, r, r, i}, false, 0},
        {linear, {r, i}, false, 0},
        {linear, {r, none}, false, 0},
        {tessara, {}, true, -1},
        {tessara, {r, r}, true, -1},
        {tessara, {r, r, r}, true, -1},
        {tessara, {r, r, r, i}, true, 3},
        {tessara, {r}, false, 0},
        {tessara, {r, r, r, r}, false, 0},
        {tessara, {r, r, r, i, i}, false, 0},
        {tessara, {none, r}, false, 0},
    };
    for (const auto& c : cases) {
        auto created = create(c.guid, c.args);
        EXPECT_EQ(static_cast<bool>(created), c.created) << c.args.size();
        // Both conditions are needed: the first avoids using an empty pointer after an unexpected
        // refusal, the second avoids comparing with the filler mode after an unexpected creation.
        if (created && c.created) {
            EXPECT_EQ(created->GetCalibMode(), c.mode);
        }
    }
}

TEST(FunctionalLinearTessara, EqualityIsExact) {
    // The double directly above 1, that is 1 + 2^-52. Unlike the TOF1 constants, which allow a
    // small relative difference, these classes must tell it from 1.
    const double next1 = std::nextafter(1.0, 2.0);
    auto linear = MakeLinear(0.5, 2.0, 1);
    EXPECT_TRUE(linear->IsEqual(linear));
    EXPECT_TRUE(linear->IsEqual(CVUKPtr<ICalibrationConstantsFunctional>(linear.Clone())));
    EXPECT_FALSE(linear->IsEqual(MakeLinear(std::nextafter(0.5, 1.0), 2.0, 1)));
    EXPECT_FALSE(linear->IsEqual(MakeLinear(0.5, 2.0, 2)));
    // An empty pointer is a valid argument and compares as not equal, without an error.
    EXPECT_FALSE(linear->IsEqual(CVUKPtr<ICalibrationConstantsFunctional>()));
    // The coefficients are compared as numbers and not as bit patterns, so 0.0 and -0.0 count as
    // equal, while the NaN clone below does not equal its source.
    EXPECT_TRUE(MakeLinear(0.0, 1.0)->IsEqual(MakeLinear(-0.0, 1.0)));
    auto nan = MakeLinear(kNaN, 1.0);
    EXPECT_FALSE(nan->IsEqual(CVUKPtr<ICalibrationConstantsFunctional>(nan.Clone())));

    auto tessara = MakeTessara(1.5, 1.0, 0.25, 4);
    EXPECT_TRUE(tessara->IsEqual(CVUKPtr<ICalibrationConstantsFunctional>(tessara.Clone())));
    EXPECT_FALSE(tessara->IsEqual(MakeTessara(1.5, next1, 0.25, 4)));
    EXPECT_FALSE(tessara->IsEqual(MakeTessara(1.5, 1.0, 0.25, 5)));
    // Constants of another class, even with the same coefficients, are never equal.
    EXPECT_FALSE(MakeTessara(0.5, 2.0, 0.0)->IsEqual(MakeLinear(0.5, 2.0)));
    // Checked in both directions because the object on the left decides the result.
    EXPECT_FALSE(MakeLinear(0.5, 2.0)->IsEqual(MakeTessara(0.5, 2.0, 0.0)));
    // Default TOF1 constants have coefficients 0, 1, 0 and mode -1, the same law and mode as this
    // Linear object, so only the class can make them differ.
    EXPECT_FALSE(MakeLinear(0.0, 1.0)->IsEqual(CreateCalibrationConstantsFunctionalTOF1()));
}

TEST(FunctionalLinearTessara, CloneIsIndependent) {
    auto tessara = MakeTessara(1.5, 2.0, 0.25, 4);
    CVUKPtr<ICalibrationConstantsFunctionalTessara> copy(tessara.Clone());
    ASSERT_TRUE(copy);
    // Writing 5 into the copy must leave 2 in the source. The mode 4 does reach the copy, although
    // the text form would drop it.
    copy->SetQ1(5.0);
    EXPECT_EQ(tessara->GetQ1(), 2.0);
    EXPECT_EQ(copy->GetQ0(), 1.5);
    EXPECT_EQ(copy->GetCalibMode(), 4);
    EXPECT_TRUE(copy->GetRootFlag());
}

TEST(FunctionalLinearTessara, TextWritesAndReadsTheCoefficientsOnly) {
    auto tessara = MakeTessara(1.5, 2.0, 0.25, 4);
    EXPECT_EQ(TextOf(tessara), "1.5 2 0.25 ");
    // One string is passed twice without clearing it: the second call must add to the first output
    // and not replace it.
    std::string twice;
    CVUKDynPtr<ICalibrationSerializationConstants>(tessara)->Serialize(twice);
    CVUKDynPtr<ICalibrationSerializationConstants>(tessara)->Serialize(twice);
    EXPECT_EQ(twice, "1.5 2 0.25 1.5 2 0.25 ");

    auto back = CreateCalibrationConstantsFunctionalTessara();
    // Reading stops right behind the last number, so the blank that the writer puts after it comes
    // back as the rest.
    EXPECT_EQ(Read(back, "1.5 2 0.25 "), " ");
    EXPECT_EQ(back->GetQ0(), 1.5);
    EXPECT_EQ(back->GetQ1(), 2.0);
    EXPECT_EQ(back->GetQ2(), 0.25);
    // The source had mode 4, but the text does not hold it, so the reading object keeps its own
    // -1.
    EXPECT_EQ(back->GetCalibMode(), -1);

    // 0.1 + 0.2 needs 17 significant digits; 18 are written.
    const double fine = 0.1 + 0.2;
    // The sum is 0.30000000000000004 and 1/3 has no finite binary form, so a writer with too few
    // digits would fail the exact comparisons below. Mode 9 differs from the default to show that
    // it is not carried over.
    auto linear = MakeLinear(fine, 1.0 / 3.0, 9);
    auto restored = CreateCalibrationConstantsFunctionalLinear();
    EXPECT_EQ(Read(restored, TextOf(linear)), " ");
    EXPECT_EQ(restored->GetC0(), fine);
    EXPECT_EQ(restored->GetC1(), 1.0 / 3.0);
    EXPECT_EQ(restored->GetCalibMode(), -1);
}

TEST(FunctionalLinearTessara, ReadingStopsAtTheFirstNonNumberAndReturnsTheLineRest) {
    // Each object starts with 9 everywhere, so a 9 in a row means the value was not touched. In "1
    // x 3 " the 3 is not taken for a later coefficient, and the rest is empty although text
    // remains: a rest is returned only after a complete read, and only up to the line break.
    const struct {
        const char* text;
        double q0, q1, q2;
        const char* rest;
    } cases[] = {
        {"1 2 3 tail words\nnext line", 1, 2, 3, " tail words"},
        {"1 2 3", 1, 2, 3, ""}, // nothing left after the last value
        {"1 2", 1, 2, 9, ""},   // short: what is missing stays as it was
        {"1 x 3 ", 1, 9, 9, ""},
        {"", 9, 9, 9, ""},
        {"inf -inf 0 ", std::numeric_limits<double>::infinity(),
         -std::numeric_limits<double>::infinity(), 0, " "},
    };
    for (const auto& c : cases) {
        auto tessara = MakeTessara(9, 9, 9, 9);
        EXPECT_EQ(Read(tessara, c.text), c.rest) << c.text;
        EXPECT_EQ(tessara->GetQ0(), c.q0) << c.text;
        EXPECT_EQ(tessara->GetQ1(), c.q1) << c.text;
        EXPECT_EQ(tessara->GetQ2(), c.q2) << c.text;
        EXPECT_EQ(tessara->GetCalibMode(), 9) << c.text;
    }
    // Linear stops after two numbers, so the third token already belongs to the rest.
    auto linear = MakeLinear(9, 9, 9);
    EXPECT_EQ(Read(linear, "0.5 2 rest\nx"), " rest");
    EXPECT_EQ(linear->GetC0(), 0.5);
    EXPECT_EQ(linear->GetC1(), 2.0);
    EXPECT_EQ(linear->GetCalibMode(), 9);
}

TEST(FunctionalConstantsModeChecks, AcceptTheirModesAndRaiseTheirErrorOtherwise) {
    namespace E = FunctionalConstantsErrors;
    const struct {
        // Refers to the named check itself, so the test runs on the very table entries the
        // constants use.
        const ModeCheck& check;
        std::vector<int> accepted, refused;
        // The line the raised error must report. The three 1356 checks share one message, so only
        // 40, 64 and 119 tell them apart.
        int line;
        const char* message;
    } cases[] = {
        {E::kFTMS04SetCalibMode,
         {0, 4},
         {-1, 1, 2, 3, 5, 6},
         99,
         "Invalid FTMS mode: 0 or 4 are possible"},
        {E::kFTMS1356FourValueConstructor,
         {1, 3, 5, 6},
         {0, 2, 4, 7},
         40,
         "Invalid FTMS Mode: 1, 3, 5 and 6 are valid"},
        {E::kFTMS1356FiveValueConstructor,
         {1, 3, 5, 6},
         {0, 2, 4},
         64,
         "Invalid FTMS Mode: 1, 3, 5 and 6 are valid"},
        {E::kFTMS1356SetCalibMode,
         {1, 3, 5, 6},
         {0, 2, 4, -6},
         119,
         "Invalid FTMS Mode: 1, 3, 5 and 6 are valid"},
        {E::kFTMS2SetCalibMode,
         {2},
         {0, 1, 3, 4, 5, 6},
         83,
         "invalid calibration constants: icr mode invalid"},
    };
    for (const auto& c : cases) {
        // The predicate and the raising function must agree on each mode: accepted means true and
        // no error, refused means false and an error.
        for (int mode : c.accepted) {
            EXPECT_TRUE(IsAcceptedMode(c.check, mode)) << c.line << " " << mode;
            EXPECT_FALSE(
                QelTest::CatchVukError([&] { RequireAcceptedMode(c.check, mode); }).thrown);
        }
        for (int mode : c.refused) {
            EXPECT_FALSE(IsAcceptedMode(c.check, mode)) << c.line << " " << mode;
            const auto e = QelTest::CatchVukError([&] { RequireAcceptedMode(c.check, mode); });
            EXPECT_TRUE(e.thrown);
            EXPECT_EQ(e.line, c.line);
            EXPECT_EQ(e.message, c.message);
            // Category and argument count are the same for each of these checks, so they are
            // written here and not in the table.
            EXPECT_EQ(e.category, "VUK");
            EXPECT_EQ(e.argumentCount, 6);
        }
    }
}

} // namespace
