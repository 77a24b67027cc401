// FTMS04, FTMS1356 and FTMS2 functional constants: coefficients behind the views, mode checks with
// their exact errors, equality, index-offset assimilation, and the text form with its read-ahead
// into the physical text that follows.
#include "support/FrameworkEnvironment.h"
#include "support/VukErrorCapture.h"

#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/Boxing.h"
#include "registry/TypedCreationHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

using Linear = CVUKDynPtr<ICalibrationConstantsFunctionalComputationLinear>;
using Quadratic = CVUKDynPtr<ICalibrationConstantsFunctionalComputationQuadratic>;

// Reaches Serialize through a cast to the serialization interface, so one helper serves all three
// classes.
std::string TextOf(const CVUKPtr<IObject>& constants) {
    std::string text;
    CVUKDynPtr<ICalibrationSerializationConstants>(constants)->Serialize(text);
    return text;
}
// Fills the constants in place and returns the rest of the text that Deserialize leaves for the
// next reader.
std::string Read(const CVUKPtr<IObject>& constants, const std::string& text) {
    return CVUKDynPtr<ICalibrationDeserializationConstants>(constants)->Deserialize(text);
}
// Passes mode and flag explicitly, which the tests need for objects that start with the flag set.
CVUKPtr<ICalibrationConstantsFunctionalFTMS04> MakeFTMS04(double a, double b, int mode = 0,
                                                          int flag = 0) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalFTMS04>(
        GetCalibrationConstantsFunctionalFTMS04Guid(), a, b, mode, flag);
}
// The argument order is q2, q0, q1. The flag is always passed, so this takes the five-argument
// constructor, whose mode check reports another line than the four-argument one.
CVUKPtr<ICalibrationConstantsFunctionalFTMS1356> MakeFTMS1356(double q2, double q0, double q1,
                                                              int mode, int flag = 0) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalFTMS1356>(
        GetCalibrationConstantsFunctionalFTMS1356Guid(), q2, q0, q1, mode, flag);
}

TEST(FunctionalFTMS, FTMS04KeepsMinusAAndB) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    auto ftms = CreateCalibrationConstantsFunctionalFTMS04(2.5, 3.0);
    ASSERT_TRUE(ftms);
    EXPECT_EQ(ftms->GetA(), 2.5);
    EXPECT_EQ(ftms->GetB(), 3.0);
    // A is held as c0 with the opposite sign: A = 2.5 gives c0 = -2.5, while B is c1 unchanged.
    EXPECT_EQ(Linear(ftms)->GetCoefficient0(), -2.5);
    EXPECT_EQ(Linear(ftms)->GetCoefficient1(), 3.0);
    EXPECT_EQ(ftms->GetCalibMode(), 0);
    EXPECT_EQ(ftms->GetIgnoreRawOffset(), 0);
    EXPECT_EQ(ftms->GetCalibrationStrategy(), 3);
    EXPECT_FALSE(ftms->IsSCC());
    // The cast to the quadratic view comes back empty: this class offers the linear one.
    EXPECT_FALSE(Quadratic(ftms));
    Linear(ftms)->SetCoefficient0(1.0); // the view writes c0 without a change of sign
    EXPECT_EQ(ftms->GetA(), -1.0);
    // The constructors do not check the mode.
    EXPECT_EQ(CreateCalibrationConstantsFunctionalFTMS04(1, 2, 7)->GetCalibMode(), 7);
    // A default object's A is -0.0 (c0 = +0.0 times -1).
    auto byDefault = CreateCalibrationConstantsFunctionalFTMS04();
    EXPECT_TRUE(std::signbit(byDefault->GetA()));
    EXPECT_EQ(byDefault->GetB(), 1.0);
    // The text form keeps the sign of zero, so A appears as -0 between the leading 0 and B.
    EXPECT_EQ(TextOf(byDefault), "0 -0 1 0 ");
    EXPECT_EQ(TextOf(ftms), "0 -1 3 0 ");
}

TEST(FunctionalFTMS, FTMS1356ValuesAndRootFlag) {
    auto byDefault = CreateCalibrationConstantsFunctionalFTMS1356();
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(byDefault->GetCalibMode(), 1);
    EXPECT_FALSE(byDefault->GetRootFlag());
    EXPECT_EQ(byDefault->GetQ0(), 0.0);
    EXPECT_EQ(byDefault->GetQ1(), 1.0);
    EXPECT_EQ(byDefault->GetQ2(), 0.0);
    EXPECT_EQ(byDefault->GetCalibrationStrategy(), 3);
    EXPECT_FALSE(byDefault->IsSCC());

    // q2 first: (1e-9, 2, 3, mode 3) sets the root flag, mode 5 does not.
    auto three = CreateCalibrationConstantsFunctionalFTMS1356(1.0e-9, 2.0, 3.0, 3);
    EXPECT_EQ(three->GetQ2(), 1.0e-9);
    EXPECT_EQ(three->GetQ0(), 2.0);
    EXPECT_EQ(three->GetQ1(), 3.0);
    EXPECT_EQ(three->GetCoefficient0(), 2.0);
    EXPECT_EQ(three->GetCoefficient2(), 1.0e-9);
    EXPECT_EQ(three->GetCoefficient1Squared(), 9.0);
    EXPECT_TRUE(three->GetRootFlag());
    // The fields are q2, q0, q1 and the root flag, here 1. The 17 significant digits of q2 let a
    // reader restore the same double.
    EXPECT_EQ(TextOf(three), "1.00000000000000006e-09 2 3 1 ");
    auto five = CreateCalibrationConstantsFunctionalFTMS1356(1.0e-9, 2.0, 3.0, 5);
    EXPECT_FALSE(five->GetRootFlag());
    five->SetCalibMode(6); // the flag follows the mode only in the constructors
    EXPECT_EQ(five->GetCalibMode(), 6);
    EXPECT_FALSE(five->GetRootFlag());
    five->SetRootFlag(true);
    EXPECT_TRUE(five->GetRootFlag());
}

TEST(FunctionalFTMS, FTMS2ScalesWithThePointCount) {
    auto byDefault = CreateCalibrationConstantsFunctionalFTMS2();
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(byDefault->GetA(), 0.0);
    EXPECT_EQ(byDefault->GetB(), 1.0);
    EXPECT_EQ(byDefault->GetN(), 1);
    EXPECT_EQ(byDefault->GetCalibMode(), 2);
    EXPECT_EQ(byDefault->GetCalibrationStrategy(), 3);
    EXPECT_FALSE(std::signbit(Linear(byDefault)->GetCoefficient0()));
    EXPECT_EQ(Linear(byDefault)->GetCoefficient1(), 1.0);
    // (0, 1, 1): c0 = 1 * (0 * -1) = -0.0.
    EXPECT_TRUE(std::signbit(
        Linear(CreateCalibrationConstantsFunctionalFTMS2(0, 1, 1))->GetCoefficient0()));

    // (2.5, 4, 100): c0 = 100 * -2.5 = -250, c1 = 100 / 4 = 25; SetN(10): -25 and 2.5;
    // SetB(0.5): c1 = 10 / 0.5 = 20, c0 stays.
    auto ftms = CreateCalibrationConstantsFunctionalFTMS2(2.5, 4.0, 100);
    EXPECT_EQ(ftms->GetN(), 100);
    EXPECT_EQ(ftms->GetCalibMode(), 2);
    EXPECT_EQ(Linear(ftms)->GetCoefficient0(), -250.0);
    EXPECT_EQ(Linear(ftms)->GetCoefficient1(), 25.0);
    // The text carries A and B, not the scaled coefficients -250 and 25, and N is absent: a reader
    // has to take it from the physical text.
    EXPECT_EQ(TextOf(ftms), "2.5 4 0 0 ");
    ftms->SetN(10);
    EXPECT_EQ(Linear(ftms)->GetCoefficient0(), -25.0);
    EXPECT_EQ(Linear(ftms)->GetCoefficient1(), 2.5);
    ftms->SetB(0.5);
    EXPECT_EQ(Linear(ftms)->GetCoefficient1(), 20.0);
    EXPECT_EQ(Linear(ftms)->GetCoefficient0(), -25.0);
    // Writing through the view changes c0 alone. A is a value of its own here, unlike in FTMS04,
    // where GetA follows c0.
    Linear(ftms)->SetCoefficient0(7.0);
    EXPECT_EQ(Linear(ftms)->GetCoefficient0(), 7.0);
    EXPECT_EQ(ftms->GetA(), 2.5);

    // One argument too few and one too many for (A, B, N): creation returns an empty pointer and
    // does not throw.
    for (std::size_t count : {2u, 4u}) {
        std::vector<CVUKPtr<IObject>> args(count);
        for (auto& arg : args)
            arg = CVUKPtr<IObject>(MakeInt32(1));
        // The first two become reals and the others stay int32, as in the valid list, so the count
        // is what makes creation fail.
        args[0] = CVUKPtr<IObject>(MakeReal64(1.0));
        args[1] = CVUKPtr<IObject>(MakeReal64(1.0));
        EXPECT_FALSE(Veln::VUK::CreateVUKObjectWithArgs(GetCalibrationConstantsFunctionalFTMS2Guid(),
                                                  "2.1.73.0", args))
            << count;
    }
}

// Every mode from -1 to 7 on each class: accepted ones are stored, the others raise the class's
// error and keep the mode.
TEST(FunctionalFTMS, ModeChecks) {
    // One row per class: make builds an object in an accepted mode (4, 5 and 2 in turn), and line
    // is the source line the raised error must report, so it is compared as a fixed number.
    struct Case {
        const char* name;
        std::function<CVUKPtr<ICalibrationConstantsFunctional>()> make;
        std::set<int> accepted;
        const char* message;
        int line;
    };
    const Case cases[] = {
        {"FTMS04",
         [] { return CVUKPtr<ICalibrationConstantsFunctional>(MakeFTMS04(1, 2, 4)); },
         {0, 4},
         "Invalid FTMS mode: 0 or 4 are possible",
         99},
        {"FTMS1356",
         [] { return CVUKPtr<ICalibrationConstantsFunctional>(MakeFTMS1356(0, 1, 2, 5)); },
         {1, 3, 5, 6},
         "Invalid FTMS Mode: 1, 3, 5 and 6 are valid",
         119},
        {"FTMS2",
         [] {
             return CVUKPtr<ICalibrationConstantsFunctional>(
                 CreateCalibrationConstantsFunctionalFTMS2(1, 2, 3));
         },
         {2},
         "invalid calibration constants: icr mode invalid",
         83},
    };
    for (const Case& c : cases) {
        for (int mode = -1; mode <= 7; ++mode) {
            // A fresh object for each mode, so a mode accepted in an earlier round cannot become
            // the starting value of a later one.
            auto constants = c.make();
            const int before = constants->GetCalibMode();
            const QelTest::CaughtVukError e =
                QelTest::CatchVukError([&] { constants->SetCalibMode(mode); });
            if (c.accepted.count(mode)) {
                EXPECT_FALSE(e.thrown) << c.name << " " << mode;
                EXPECT_EQ(constants->GetCalibMode(), mode);
                continue;
            }
            // Stops the test here, since the fields of an error that was not raised would say
            // nothing.
            ASSERT_TRUE(e.thrown) << c.name << " " << mode;
            EXPECT_EQ(e.message, c.message);
            EXPECT_EQ(e.line, c.line);
            // The raw string keeps the backslash literal; for FTMS04 the expected source is
            // .\CalibrationConstantsFunctionalFTMS04Impl, without a file extension.
            EXPECT_EQ(e.source,
                      std::string(R"(.\CalibrationConstantsFunctional)") + c.name + "Impl");
            EXPECT_EQ(e.function, std::string("Veln::QEL::Transformation::"
                                              "CalibrationConstantsFunctional") +
                                      c.name + "::SetCalibMode");
            // The check comes before the store, so a refused mode leaves the old one in place.
            EXPECT_EQ(constants->GetCalibMode(), before);
        }
    }
}

TEST(FunctionalFTMS, FTMS1356ConstructorsRefuseOtherModes) {
    for (int mode : {0, 2, 4, 7}) {
        const QelTest::CaughtVukError four = QelTest::CatchVukError(
            [&] { CreateCalibrationConstantsFunctionalFTMS1356(0, 1, 2, mode); });
        EXPECT_TRUE(four.thrown) << mode;
        EXPECT_EQ(four.line, 40);
        EXPECT_EQ(four.message, "Invalid FTMS Mode: 1, 3, 5 and 6 are valid");
        EXPECT_EQ(four.function,
                  "Veln::QEL::Transformation::CalibrationConstantsFunctionalFTMS1356::"
                  "CalibrationConstantsFunctionalFTMS1356");
        const QelTest::CaughtVukError five =
            QelTest::CatchVukError([&] { MakeFTMS1356(0, 1, 2, mode, 1); });
        EXPECT_TRUE(five.thrown) << mode;
        EXPECT_EQ(five.line, 64);
    }
    // An accepted mode passes the same constructor and the flag is stored.
    EXPECT_EQ(MakeFTMS1356(0, 1, 2, 6, 1)->GetIgnoreRawOffset(), 1);
}

TEST(FunctionalFTMS, Equality) {
    using Functional = CVUKPtr<ICalibrationConstantsFunctional>;
    const Functional ftms04 = MakeFTMS04(2.5, 3.0, 4, 1);
    const Functional ftms1356 = MakeFTMS1356(1e-9, 2, 3, 5);
    const Functional ftms2 = CreateCalibrationConstantsFunctionalFTMS2(2.5, 4, 100);
    // Differs from ftms2 in the flag alone, which is enough to make the two unequal.
    auto ftms2WithFlag = CreateCalibrationConstantsFunctionalFTMS2(2.5, 4, 100);
    ftms2WithFlag->SetIgnoreRawOffset(1);
    // Mode 5 leaves the root flag clear, so setting it by hand makes it the one difference from
    // ftms1356.
    auto flipped = MakeFTMS1356(1e-9, 2, 3, 5);
    flipped->SetRootFlag(true);
    // Coefficients are compared with a tolerance of a few units in the last place at most: 2.5 *
    // (1 + 2e-16) is the next double after 2.5 and counts as equal, while 2.5 * (1 + 1e-15) lies
    // six doubles away and does not. The other rows change one property at a time, or compare with
    // another class or an empty pointer, which gives false and no error.
    const struct {
        Functional a, b;
        bool equal;
    } cases[] = {
        {ftms04, ftms04, true},
        {ftms04, MakeFTMS04(2.5 * (1 + 2e-16), 3.0, 4, 1), true},
        {ftms04, MakeFTMS04(2.5 * (1 + 1e-15), 3.0, 4, 1), false},
        {ftms04, MakeFTMS04(2.5, 3.0, 4, 0), false},
        {ftms04, MakeFTMS04(2.5, 3.0, 0, 1), false},
        {ftms04, ftms2, false},
        {ftms04, Functional(), false},
        {ftms1356, MakeFTMS1356(1e-9, 2, 3, 5), true},
        {ftms1356, flipped, false},
        {ftms1356, MakeFTMS1356(1e-9, 2, 3, 6), false},
        {ftms1356, MakeFTMS1356(2e-9, 2, 3, 5), false},
        {ftms1356, ftms04, false},
        {ftms2, CreateCalibrationConstantsFunctionalFTMS2(2.5, 4, 100), true},
        {ftms2, CreateCalibrationConstantsFunctionalFTMS2(2.5, 5, 100), false},
        {ftms2, CreateCalibrationConstantsFunctionalFTMS2(2.5, 4, 101), false},
        {ftms2, ftms2WithFlag, false},
    };
    // Rows count from 0 in the failure message, in the order of the table.
    int row = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<bool>(c.a->IsEqual(c.b)), c.equal) << "row " << row;
        ++row;
    }
    // A clone keeps the flag and is equal to its source.
    EXPECT_TRUE(
        ftms2WithFlag->IsEqual(CVUKPtr<ICalibrationConstantsFunctional>(ftms2WithFlag.Clone())));
}

TEST(FunctionalFTMS, AssimilationClearsOnlyTheFlag) {
    auto ftms04 = MakeFTMS04(2.5, 3.0, 4, 1);
    ftms04->AssimilateIndexOffset(12.0);
    EXPECT_EQ(ftms04->GetIgnoreRawOffset(), 0);
    // IsEqual also compares A, B and the mode, so this shows that the offset of 12 went into none
    // of them.
    EXPECT_TRUE(ftms04->IsEqual(MakeFTMS04(2.5, 3.0, 4, 0)));
    auto ftms1356 = MakeFTMS1356(1e-9, 2, 3, 6, 1);
    ftms1356->AssimilateIndexOffset(12.0);
    EXPECT_TRUE(ftms1356->IsEqual(MakeFTMS1356(1e-9, 2, 3, 6, 0)));
    auto ftms2 = CreateCalibrationConstantsFunctionalFTMS2(2.5, 4, 100);
    ftms2->SetIgnoreRawOffset(1);
    ftms2->AssimilateIndexOffset(12.0);
    // FTMS2 differs from the other two: its flag is still 1 after the call.
    EXPECT_EQ(ftms2->GetIgnoreRawOffset(), 1);
}

TEST(FunctionalFTMS, TextReadsAheadIntoThePhysicalText) {
    // The second and third fields are the mode (4) and the flag (1), which the functional
    // constants read ahead. The leading blank belongs to the text, since the rest is returned with
    // it.
    const std::string physical = " 100000 4 1 0.5 200";
    auto ftms04 = CreateCalibrationConstantsFunctionalFTMS04();
    // The read-ahead consumes nothing: the mode and flag fields are still in the returned rest for
    // the physical reader. The rest ends at the line break, so "next" is not part of it.
    EXPECT_EQ(Read(ftms04, "0 2.5 3 0" + physical + "\nnext"), physical);
    EXPECT_EQ(ftms04->GetA(), 2.5);
    EXPECT_EQ(ftms04->GetB(), 3.0);
    EXPECT_EQ(ftms04->GetCalibMode(), 4);
    EXPECT_EQ(ftms04->GetIgnoreRawOffset(), 1);

    auto ftms1356 = CreateCalibrationConstantsFunctionalFTMS1356();
    // TextOf ends with a blank, so 1024 can follow directly, and that blank opens the returned
    // rest. The default object starts in mode 1, so the mode 3 needed for equality comes from the
    // physical text.
    EXPECT_EQ(Read(ftms1356, TextOf(MakeFTMS1356(1e-9, 2, 3, 3)) + "1024 3 0 0 100 "),
              " 1024 3 0 0 100 ");
    EXPECT_TRUE(ftms1356->IsEqual(MakeFTMS1356(1e-9, 2, 3, 3)));
    // The same object is read into again, with its root flag still set from the text before. The
    // fields are q2 = 0.5, q0 = 0, q1 = 100000 and 2 for the flag; the physical text then starts
    // at 1024 and gives mode 5.
    Read(ftms1356, "0.5 0 100000 2 1024 5 0 0 100 "); // a fourth field of 2 clears the flag
    EXPECT_FALSE(ftms1356->GetRootFlag());
    EXPECT_EQ(ftms1356->GetCalibMode(), 5);

    auto ftms2 = CreateCalibrationConstantsFunctionalFTMS2();
    // FTMS2 also takes N from the first physical field, 100, and scales with it: c0 = 100 * -2.5 =
    // -250 and c1 = 100 / 4 = 25.
    EXPECT_EQ(Read(ftms2, "2.5 4 0 0 100 2 1 0.5 200.0"), " 100 2 1 0.5 200.0");
    EXPECT_EQ(ftms2->GetN(), 100);
    EXPECT_EQ(Linear(ftms2)->GetCoefficient0(), -250.0);
    EXPECT_EQ(Linear(ftms2)->GetCoefficient1(), 25.0);
    EXPECT_EQ(ftms2->GetIgnoreRawOffset(), 1);
}

TEST(FunctionalFTMS, ReadModeOfAnotherClassRaisesAfterTheSettersBeforeIt) {
    // FTMS04: A and B are stored, then the mode raises; the flag after it is not.
    auto ftms04 = CreateCalibrationConstantsFunctionalFTMS04();
    // The physical text asks for mode 1, which FTMS04 refuses. Its flag field is 1, so the 0 found
    // below shows that the flag was never set.
    const QelTest::CaughtVukError e04 =
        QelTest::CatchVukError([&] { Read(ftms04, "0 2.5 3 0 100000 1 1 0.5 200"); });
    EXPECT_EQ(e04.line, 99);
    EXPECT_EQ(ftms04->GetA(), 2.5);
    EXPECT_EQ(ftms04->GetCalibMode(), 0);
    EXPECT_EQ(ftms04->GetIgnoreRawOffset(), 0);
    // FTMS2: N and the flag are stored before the mode raises.
    auto ftms2 = CreateCalibrationConstantsFunctionalFTMS2();
    // Mode 4 belongs to FTMS04. The flag follows the mode in the text, yet it is stored first, so
    // the object is left partly updated: new N and flag, old mode.
    const QelTest::CaughtVukError e2 =
        QelTest::CatchVukError([&] { Read(ftms2, "2.5 4 0 0 100 4 1 0.5 200"); });
    EXPECT_EQ(e2.line, 83);
    EXPECT_EQ(ftms2->GetN(), 100);
    EXPECT_EQ(ftms2->GetIgnoreRawOffset(), 1);
    EXPECT_EQ(ftms2->GetCalibMode(), 2);
    auto ftms1356 = CreateCalibrationConstantsFunctionalFTMS1356();
    EXPECT_EQ(QelTest::CatchVukError([&] { Read(ftms1356, "0 1 2 1 10 4 0 0 1"); }).line, 119);
}

TEST(FunctionalFTMS, ShortTextSetsNothingFromMissingValues) {
    // Without a physical text the mode and the flag keep their values, and no rest is returned
    // for a following reader to read again.
    auto ftms04 = MakeFTMS04(1, 2, 4, 1);
    // Mode 4 and flag 1 differ from the defaults of 0, so finding them afterwards shows they were
    // kept and not reset.
    EXPECT_EQ(Read(ftms04, "0 2.5 3 0"), "");
    EXPECT_EQ(ftms04->GetA(), 2.5);
    EXPECT_EQ(ftms04->GetCalibMode(), 4);
    EXPECT_EQ(ftms04->GetIgnoreRawOffset(), 1);
    // A truncated field list stores the values before the gap only.
    EXPECT_EQ(Read(ftms04, "0 7 x 0 10 0 0 0 1"), "");
    EXPECT_EQ(ftms04->GetA(), 7.0);
    EXPECT_EQ(ftms04->GetB(), 3.0);
    EXPECT_EQ(ftms04->GetCalibMode(), 4);
    auto ftms2 = CreateCalibrationConstantsFunctionalFTMS2(1, 2, 50);
    // The physical text ends after its first field: N changes from 50 to 7, and the mode, having
    // no field, stays 2.
    Read(ftms2, "2.5 4 0 0 7");
    EXPECT_EQ(ftms2->GetN(), 7);
    EXPECT_EQ(ftms2->GetCalibMode(), 2);
}

} // namespace
