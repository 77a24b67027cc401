// TOF1 functional constants: defaults and views, creation by GUID, equality, text form, and the
// access to the outside TOF utilities component.
#include "support/FrameworkEnvironment.h"
#include "support/VukErrorCapture.h"

#include "Transformation/CalibrationConstantsFunctionalTOF1Impl.h"
#include "Transformation/Utilities/Constants/TOFUtilitiesAccess.h"
#include "registry/Boxing.h"
#include "registry/TypedCreation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <thread>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

// Uses the four-argument form. The mode has no default here, so each test states the one it relies
// on.
CVUKPtr<ICalibrationConstantsFunctionalTOF1> MakeTOF1(double d0, double d1, double d2, int mode) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalTOF1>(
        GetCalibrationConstantsFunctionalTOF1Guid(), d0, d1, d2, mode);
}

TEST(FunctionalTOF1, DefaultObjectAndViews) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    auto tof1 = CreateComponent<ICalibrationConstantsFunctionalTOF1>(
        GetCalibrationConstantsFunctionalTOF1Guid());
    ASSERT_TRUE(tof1);
    EXPECT_EQ(tof1->GetD0(), 0.0);
    EXPECT_EQ(tof1->GetD1(), ToTOF1Constant(1.0));
    EXPECT_EQ(tof1->GetD2(), 0.0);
    EXPECT_EQ(tof1->GetCalibMode(), -1);
    EXPECT_EQ(tof1->GetCalibrationStrategy(), 1);
    EXPECT_FALSE(tof1->GetRootFlag());
    // D1 and c1 are two forms of one value: reading c1 converts D1, and setting c1 below changes
    // what GetD1 returns.
    EXPECT_EQ(tof1->GetCoefficient1(), FromTOF1Constant(tof1->GetD1()));

    tof1->SetCoefficient0(4.5);
    EXPECT_EQ(tof1->GetD0(), 4.5);
    tof1->SetCoefficient1(4.0);
    EXPECT_EQ(tof1->GetD1(), ToTOF1Constant(4.0));
    tof1->SetCoefficient2(0.25);
    EXPECT_EQ(tof1->GetD2(), 0.25);
    // Both values are stored unchecked, also a negative one.
    for (int mode : {17, -5}) {
        tof1->SetCalibMode(mode);
        EXPECT_EQ(tof1->GetCalibMode(), mode);
    }
    // The offset is ignored: D0 and the mode keep the values set above.
    tof1->AssimilateIndexOffset(3.0);
    EXPECT_EQ(tof1->GetD0(), 4.5);
    EXPECT_EQ(tof1->GetCalibMode(), -5);
}

TEST(FunctionalTOF1, CoefficientOneSquaredComesFromD1Alone) {
    // 1e12 / (D1 * D1): 1e6 -> 1, 2e6 -> 0.25, 0 -> +inf.
    const struct {
        // All three squares are compared exactly. With D1 = 0 the floating-point division gives
        // infinity and raises no error.
        double d1, expected;
    } cases[] = {{1.0e6, 1.0}, {2.0e6, 0.25}, {0.0, std::numeric_limits<double>::infinity()}};
    for (const auto& c : cases)
        EXPECT_EQ(MakeTOF1(0, c.d1, 0, -1)->GetCoefficient1Squared(), c.expected) << c.d1;
}

TEST(FunctionalTOF1, CreateWithArgumentsByCountAndKind) {
    // Untyped creation, so that boxes of the wrong kind or number can be passed; an empty result
    // means refusal.
    const auto create = [](std::vector<CVUKPtr<IObject>> args) {
        return CVUKPtr<ICalibrationConstantsFunctionalTOF1>(Veln::VUK::CreateVUKObjectWithArgs(
            GetCalibrationConstantsFunctionalTOF1Guid(), kLibraryVersion, args));
    };
    const CVUKPtr<IObject> r(MakeReal64(1.5)), i(MakeInt32(3));
    // Three doubles are the shortest non-empty form and leave the mode at -1.
    auto three = create({r, r, r});
    ASSERT_TRUE(three);
    EXPECT_EQ(three->GetCalibMode(), -1);
    auto four = create({r, r, r, i});
    ASSERT_TRUE(four);
    EXPECT_EQ(four->GetCalibMode(), 3);
    EXPECT_TRUE(create({}));
    EXPECT_FALSE(create({r}));
    // Two doubles are refused here, whereas Linear and Tessara accept them: D2 has no default in
    // this class.
    EXPECT_FALSE(create({r, r}));
    EXPECT_FALSE(create({r, r, r, i, i}));
    EXPECT_FALSE(create({r, i, r}));                  // an int box where a double belongs
    EXPECT_FALSE(create({r, r, r, r}));               // a double box where the mode belongs
    EXPECT_FALSE(create({r, CVUKPtr<IObject>(), r})); // an empty element
}

TEST(FunctionalTOF1, EqualityUsesTheRelativeToleranceAndExactModes) {
    const double d1 = 1.0e6;
    auto base = MakeTOF1(1.0, d1, 0.5, -1);
    // After rounding, this D1 lies two double steps above 1e6, about 2.3e-16 in relative terms,
    // and still counts as equal. The next line is ten steps away, about 1.2e-15, and does not. The
    // tolerance must stay between the two.
    EXPECT_TRUE(base->IsEqual(MakeTOF1(1.0, d1 * (1 + 2.0e-16), 0.5, -1)));
    EXPECT_FALSE(base->IsEqual(MakeTOF1(1.0, d1 * (1 + 1.0e-15), 0.5, -1)));
    // The mode gets no tolerance: -1 and 0 differ.
    EXPECT_FALSE(base->IsEqual(MakeTOF1(1.0, d1, 0.5, 0)));
    EXPECT_FALSE(base->IsEqual(MakeTOF1(0.0, d1, 0.5, -1)));
    EXPECT_TRUE(base->IsEqual(base));
    EXPECT_TRUE(base->IsEqual(CVUKPtr<ICalibrationConstantsFunctional>(base.Clone())));
    EXPECT_FALSE(base->IsEqual(CVUKPtr<ICalibrationConstantsFunctional>()));
    // Zero equals only zero.
    EXPECT_TRUE(MakeTOF1(0.0, d1, 0, -1)->IsEqual(MakeTOF1(-0.0, d1, 0, -1)));
    // A relative tolerance shrinks with the values, so next to 0 even 1e-300 is a difference.
    EXPECT_FALSE(MakeTOF1(0.0, d1, 0, -1)->IsEqual(MakeTOF1(1e-300, d1, 0, -1)));
}

// The string starts empty because Serialize appends; the result is the text of one call.
std::string TextOf(const CVUKPtr<ICalibrationConstantsFunctionalTOF1>& tof1) {
    std::string text;
    CVUKDynPtr<ICalibrationSerializationConstants>(tof1)->Serialize(text);
    return text;
}

// Stores the numbers in the object and returns the unread rest of the line.
std::string Read(const CVUKPtr<ICalibrationConstantsFunctionalTOF1>& tof1,
                 const std::string& text) {
    return CVUKDynPtr<ICalibrationDeserializationConstants>(tof1)->Deserialize(text);
}

TEST(FunctionalTOF1, TextIsFourNumbersEachFollowedByABlank) {
    auto tof1 = MakeTOF1(1.5, 2.0, 0.25, 3);
    EXPECT_EQ(TextOf(tof1), "1.5 2 0.25 3 ");
    // The x in front must survive, which shows that both calls append.
    std::string twice = "x";
    CVUKDynPtr<ICalibrationSerializationConstants>(tof1)->Serialize(twice);
    CVUKDynPtr<ICalibrationSerializationConstants>(tof1)->Serialize(twice);
    EXPECT_EQ(twice, "x1.5 2 0.25 3 1.5 2 0.25 3 ");
    EXPECT_EQ(TextOf(CreateComponent<ICalibrationConstantsFunctionalTOF1>(
                  GetCalibrationConstantsFunctionalTOF1Guid())),
              "0 1000000 0 -1 ");
}

TEST(FunctionalTOF1, TextIsTheSameUnderAHostLocaleWithDecimalComma) {
    // Under this locale an ordinary stream would write 1234567.25 as 1.234.567,25, which could not
    // be read back.
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The character with value 3 asks for groups of three digits.
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the new facet, so it is not deleted here. The call returns the
    // former global locale, which is kept to be put back.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    // Large enough for digit groups and with a fraction, so both separators would show up in the
    // text.
    auto tof1 = MakeTOF1(1.5, 1234567.25, 0.25, 3);
    const std::string text = TextOf(tof1);
    auto back = MakeTOF1(0, 0, 0, 0);
    // Reading happens under the comma locale as well, so both directions are covered.
    Read(back, text);
    // Restored before the checks, so that they and the following tests run under the usual locale.
    std::locale::global(previous);
    EXPECT_EQ(text, "1.5 1234567.25 0.25 3 ");
    EXPECT_TRUE(back->IsEqual(tof1));
}

TEST(FunctionalTOF1, ReadingReturnsTheRestOfTheLine) {
    // The mode is read as a double and cut towards zero: 3.9 gives 3 and -1.5 gives -1. The whole
    // token is used up, so the rest starts behind it and ends at the line break.
    const struct {
        const char* text;
        double d0, d1, d2;
        int mode;
        const char* rest;
    } cases[] = {
        {"1.5 2 0.25 3 ", 1.5, 2, 0.25, 3, " "},
        {"1.5 2 0.25 3.9 word\nnext line", 1.5, 2, 0.25, 3, " word"},
        {"1 2 3 -1.5 ", 1, 2, 3, -1, " "},
        {"1 2 3 -1", 1, 2, 3, -1, ""}, // nothing left after the last value
        // Non-finite values as the writer spells them read back.
        {"inf -inf 0 7 ", std::numeric_limits<double>::infinity(),
         -std::numeric_limits<double>::infinity(), 0, 7, " "},
    };
    for (const auto& c : cases) {
        // No row expects a 9, so a value that was not read would be noticed.
        auto tof1 = MakeTOF1(9, 9, 9, 9);
        EXPECT_EQ(Read(tof1, c.text), c.rest) << c.text;
        EXPECT_EQ(tof1->GetD0(), c.d0) << c.text;
        EXPECT_EQ(tof1->GetD1(), c.d1) << c.text;
        EXPECT_EQ(tof1->GetD2(), c.d2) << c.text;
        EXPECT_EQ(tof1->GetCalibMode(), c.mode) << c.text;
    }
}

TEST(FunctionalTOF1, ModesThatAreNoIntKeepThePreviousMode) {
    // The mode token is a truncated double: NaN, infinities and values beyond int are refused.
    for (const char* text :
         {"1 2 3 nan ", "1 2 3 inf ", "1 2 3 1e300 ", "1 2 3 -3e9 ", "1 2 3 x"}) {
        auto tof1 = MakeTOF1(0, 0, 0, 7);
        Read(tof1, text);
        EXPECT_EQ(tof1->GetCalibMode(), 7) << text;
        // The three numbers before the mode are already stored when the mode is refused; they are
        // not rolled back.
        EXPECT_EQ(tof1->GetD2(), 3.0) << text;
    }
    // A short text stores what it holds and nothing indeterminate.
    auto tof1 = MakeTOF1(9, 9, 9, 9);
    // A short text is no error: D0 and D1 are taken, D2 and the mode keep their 9, and the rest is
    // empty.
    EXPECT_EQ(Read(tof1, "1 2"), "");
    EXPECT_EQ(tof1->GetD1(), 2.0);
    EXPECT_EQ(tof1->GetD2(), 9.0);
    EXPECT_EQ(tof1->GetCalibMode(), 9);
}

TEST(TOFUtilitiesAccess, OneSharedInstanceEvenWhenThreadsRace) {
    // Sized in advance, so each thread writes only its own element and the vector does not move
    // while they run.
    std::vector<CVUKPtr<ICalibrationTOFUtilities>> seen(8);
    std::vector<std::thread> threads;
    // The index is captured by value, because the loop goes on changing it while the threads are
    // running.
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] { seen[t] = GetCalibrationTOFUtilities(); });
    // All threads must have ended before their results are read below.
    for (auto& thread : threads)
        thread.join();
    for (const auto& utilities : seen) {
        ASSERT_TRUE(utilities);
        EXPECT_TRUE(utilities.IsSameObject(seen[0]));
    }
    EXPECT_EQ(GetCalibrationTOFUtilitiesGuid(), kCalibrationTOFUtilitiesGuid);
    // With the test utilities, 4 becomes 1e6 / 4 = 250000 and then 4 again, without rounding.
    EXPECT_EQ(FromTOF1Constant(ToTOF1Constant(4.0)), 4.0);
}

TEST(TOFUtilitiesAccess, AMissingComponentIsAFrameworkError) {
    // Passing an empty pointer straight to the check stands for a component that could not be
    // created, so the shared instance is left alone.
    const auto e =
        QelTest::CatchVukError([] { RequireTOFUtilities(CVUKPtr<ICalibrationTOFUtilities>()); });
    EXPECT_TRUE(e.thrown);
    // Only a part of the message is required, so its wording may change as long as it names the
    // TOF utilities.
    EXPECT_NE(e.message.find("TOF utilities"), std::string::npos);
}

} // namespace
