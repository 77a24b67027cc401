// Physical constants of the FTMS calibrations: the raw axis of each ICR mode, index-offset
// assimilation, the ignore-raw-offset flag, unknown modes, raw range, equality and text.
#include "support/FrameworkEnvironment.h"
#include "support/VukErrorCapture.h"

#include "Transformation/CalibrationConstantsPhysicalFTMSImpl.h"
#include "Transformation/CalibrationConstantsPhysicalTOFImpl.h"
#include "registry/TypedCreationHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

// Checks the constants object through two interfaces at once: ftms changes offset, range, mode and
// flag, while axis reads the linear coefficients A0 and A1 that follow from them. Both pointers
// refer to one object, so a change made through ftms shows in the next read of axis. Most tests
// build such a pair with Make, act on it, and compare stored values with hand-worked numbers. The
// others cover raised errors, comparison with foreign or empty pointers, and the one-line text
// form written and read back through the serialization interfaces.
struct FTMSPhysical {
    CVUKPtr<ICalibrationConstantsPhysicalFTMS> ftms;
    CVUKDynPtr<ICalibrationConstantsPhysicalLinear> axis;
};

// The creation by values takes offset, span and point count, so mode and flag must follow through
// setters. The setters accept unknown modes too, which the error test relies on.
FTMSPhysical Make(double rawOffset, double rawSpan, int pointCount, int mode = 0, int flag = 0) {
    FTMSPhysical p;
    p.ftms = CreateComponentWithArgs<ICalibrationConstantsPhysicalFTMS>(
        GetCalibrationConstantsPhysicalFTMSGuid(), rawOffset, rawSpan, pointCount);
    p.ftms->SetIcrMode(mode);
    p.ftms->SetIgnoreRawOffset(flag);
    p.axis = CVUKDynPtr<ICalibrationConstantsPhysicalLinear>(p.ftms);
    return p;
}

TEST(PhysicalFTMS, DefaultsAndCreation) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    auto p = CreateCalibrationConstantsPhysicalFTMS();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetIcrMode(), 0);
    EXPECT_EQ(p->GetIgnoreRawOffset(), 0);
    EXPECT_EQ(p->GetRawOffset(), 0.0);
    EXPECT_EQ(p->GetRawSpan(), 0.0);
    EXPECT_EQ(p->GetPointCount(), 0);
    // Mode 0 with nothing set: A0 = 0 + 0, A1 = -0.0 / (0 - 1) = +0.0.
    CVUKDynPtr<ICalibrationConstantsPhysicalLinear> axis(p);
    EXPECT_EQ(axis->GetA0(), 0.0);
    EXPECT_EQ(axis->GetA1(), 0.0);
    // EXPECT_EQ treats -0.0 and +0.0 as equal, so the sign needs its own check. Dividing +0.0 by
    // -1 would give -0.0 and still pass the line above.
    EXPECT_FALSE(std::signbit(axis->GetA1()));

    FTMSPhysical made = Make(100, 900, 10);
    EXPECT_EQ(made.ftms->GetRawOffset(), 100);
    EXPECT_EQ(made.ftms->GetRawSpan(), 900);
    EXPECT_EQ(made.ftms->GetPointCount(), 10);
    // Two values instead of three give an empty pointer, not an error.
    EXPECT_FALSE(CreateComponentWithArgs<ICalibrationConstantsPhysicalFTMS>(
        GetCalibrationConstantsPhysicalFTMSGuid(), 1.0, 2.0));
}

TEST(PhysicalFTMS, RawAxisAndAssimilationPerMode) {
    // x = 100, y = 900, n = 10, index offset d = 2:
    //  modes 0, 1, 3: A0 = 1000, A1 = -900 / 9 = -100, x := 100 - 900 * 2 / 9 = -100;
    //  modes 4, 5, 6: A1 = -900 / 10 = -90, x := 100 - 1800 / 10 = -80;
    //  mode 2: A0 = 0, A1 = 1, x := B = 100.
    // After assimilation A0 is the former A0 + A1 * d.
    const struct {
        int mode;
        double a0, a1, assimilatedOffset, a0After;
    } cases[] = {
        {0, 1000, -100, -100, 800}, {1, 1000, -100, -100, 800}, {3, 1000, -100, -100, 800},
        {4, 1000, -90, -80, 820},   {5, 1000, -90, -80, 820},   {6, 1000, -90, -80, 820},
        {2, 0, 1, 100, 0},
    };
    for (const auto& c : cases) {
        // Each row needs a fresh object because the assimilation overwrites the raw offset.
        FTMSPhysical p = Make(100, 900, 10, c.mode);
        EXPECT_EQ(p.axis->GetA0(), c.a0) << c.mode;
        EXPECT_EQ(p.axis->GetA1(), c.a1) << c.mode;
        p.ftms->AssimilateIndexOffset(2.0);
        EXPECT_EQ(p.ftms->GetRawOffset(), c.assimilatedOffset) << c.mode;
        // The new offset carries the shift: mode 0 gives -100 + 900 = 800, mode 4 gives -80 + 900
        // = 820. Mode 2 does not follow the A0 + A1 * d rule; its A0 stays 0 whatever the index
        // offset.
        EXPECT_EQ(p.axis->GetA0(), c.a0After) << c.mode;
        // A1 depends on span and point count, which the assimilation leaves alone.
        EXPECT_EQ(p.axis->GetA1(), c.a1) << c.mode;
    }
}

TEST(PhysicalFTMS, IgnoreRawOffsetFlag) {
    // Flag 1: the raw offset counts as 0 in A0 and in the assimilation, which then clears the flag.
    FTMSPhysical p = Make(100, 900, 10, 0, 1);
    EXPECT_EQ(p.axis->GetA0(), 900);
    // The smaller value 50 is stored although the flag is set; A0 goes on ignoring it and stays at
    // 0 + 900.
    p.ftms->SetRawRange(50, 60);
    EXPECT_EQ(p.ftms->GetRawOffset(), 50);
    EXPECT_EQ(p.axis->GetA0(), 900);
    p.ftms->AssimilateIndexOffset(2.0); // x := 0 - 900 * 2 / 9
    // Had the stored 50 counted, the result would be 50 - 200 = -150.
    EXPECT_EQ(p.ftms->GetRawOffset(), -200);
    // The flag has to be cleared here. If it stayed 1, the new offset of -200 would be ignored, A0
    // would still be 900 and the shift would be lost.
    EXPECT_EQ(p.ftms->GetIgnoreRawOffset(), 0);
    EXPECT_EQ(p.axis->GetA0(), 700);

    // Any other value counts like 0.
    EXPECT_EQ(Make(100, 900, 10, 0, 2).axis->GetA0(), 1000);

    // Mode 2 stores the effective offset and keeps the flag.
    FTMSPhysical raw = Make(100, 900, 10, 2, 1);
    raw.ftms->AssimilateIndexOffset(3.0);
    // With the flag at 1 the effective offset is 0, and that replaces the stored 100. The index
    // offset 3 has no influence in this mode.
    EXPECT_EQ(raw.ftms->GetRawOffset(), 0);
    EXPECT_EQ(raw.ftms->GetIgnoreRawOffset(), 1);
}

TEST(PhysicalFTMS, UnknownModeRaisesAndChangesNothing) {
    const struct {
        const char* operation;
        int line;
    } expected[] = {{"GetA0", 82}, {"GetA1", 108}, {"AssimilateIndexOffset", 139}};
    // -1 and 7 lie directly outside the known modes 0 to 6. Flag 1 and offset 100 are chosen so
    // that a half-done assimilation would show, as a cleared flag or a changed offset.
    for (int mode : {-1, 7}) {
        FTMSPhysical p = Make(100, 900, 10, mode, 1);
        // Braced initializers run from left to right, so the errors stand in the same order as the
        // rows of expected and can be matched by index.
        const QelTest::CaughtVukError errors[] = {
            QelTest::CatchVukError([&] { p.axis->GetA0(); }),
            QelTest::CatchVukError([&] { p.axis->GetA1(); }),
            QelTest::CatchVukError([&] { p.ftms->AssimilateIndexOffset(2.0); }),
        };
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(errors[i].thrown) << mode << " " << expected[i].operation;
            EXPECT_EQ(errors[i].message, "invalid calibration constants: icr mode unknown");
            EXPECT_EQ(errors[i].line, expected[i].line);
            EXPECT_EQ(errors[i].function,
                      std::string("Veln::QEL::Transformation::CalibrationConstantsPhysicalFTMS::") +
                          expected[i].operation);
        }
        EXPECT_EQ(p.ftms->GetRawOffset(), 100);
        EXPECT_EQ(p.ftms->GetIgnoreRawOffset(), 1);
        std::string text;
        // Writing the text does not depend on a known mode, so it must work where the three
        // calculations raise.
        CVUKDynPtr<ICalibrationSerializationConstants>(p.ftms)->Serialize(text);
        EXPECT_FALSE(text.empty());
    }
}

// Mode 0 divides by n - 1, so n = 1 gives -900 / 0 = -infinity. Mode 4 divides by n, so span 0
// with n = 0 gives 0 / 0, a NaN, which needs isnan because it compares unequal even to itself.
TEST(PhysicalFTMS, DivisionsAreNotGuarded) {
    // One sample in mode 0 and none in mode 4 divide by zero.
    EXPECT_EQ(Make(0, 900, 1, 0).axis->GetA1(), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(Make(0, 0, 0, 4).axis->GetA1()));
}

TEST(PhysicalFTMS, RawRangeTakesTheSmallerValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The NaN rows fix the order of the comparison: the second value replaces the first when it is
    // smaller, and a comparison with NaN is false. So (5, NaN) stores 5, and (NaN, 3) further down
    // stores NaN.
    const struct { double first, second, offset; } cases[] = {{5, 3, 3}, {3, 5, 3}, {5, nan, 5}};
    for (const auto& c : cases) {
        FTMSPhysical p = Make(100, 900, 10, 4, 0);
        p.ftms->SetRawRange(c.first, c.second);
        EXPECT_EQ(p.ftms->GetRawOffset(), c.offset) << c.first << " " << c.second;
        // The range sets the offset alone. For (5, 3) the span stays 900 and does not become 2.
        EXPECT_EQ(p.ftms->GetRawSpan(), 900);
        EXPECT_EQ(p.ftms->GetIcrMode(), 4);
    }
    FTMSPhysical p = Make(100, 900, 10);
    p.ftms->SetRawRange(nan, 3);
    EXPECT_TRUE(std::isnan(p.ftms->GetRawOffset()));
}

// Doubles near 100 lie about 1.4e-14 apart. The second row is about 2.8e-14 away and still equal,
// the third about 1.1e-13 away and no longer equal, so the tolerance is a few rounding steps.
// Count, mode and flag must match.
TEST(PhysicalFTMS, Equality) {
    FTMSPhysical p = Make(100, 900, 10, 4, 0);
    const struct {
        double x, y;
        int n, mode, flag;
        bool equal;
    } cases[] = {
        {100, 900, 10, 4, 0, true},
        {100 * (1 + 2e-16), 900, 10, 4, 0, true},
        {100 * (1 + 1e-15), 900, 10, 4, 0, false},
        {100, 901, 10, 4, 0, false},
        {100, 900, 11, 4, 0, false},
        {100, 900, 10, 5, 0, false},
        {100, 900, 10, 4, 1, false},
    };
    for (const auto& c : cases) {
        FTMSPhysical other = Make(c.x, c.y, c.n, c.mode, c.flag);
        EXPECT_EQ(static_cast<bool>(p.ftms->IsEqual(other.ftms)), c.equal) << c.x << " " << c.n;
    }
    // Constants of another kind are unequal even with the same 100 and 900, and an empty pointer
    // gives false instead of an error.
    auto tof = CreateCalibrationConstantsPhysicalTOF(100, 900);
    EXPECT_FALSE(p.ftms->IsEqual(CVUKPtr<ICalibrationConstantsPhysical>(tof)));
    EXPECT_FALSE(p.ftms->IsEqual(CVUKPtr<ICalibrationConstantsPhysical>()));
}

TEST(PhysicalFTMS, TextRoundTrip) {
    FTMSPhysical p = Make(0.1, 2.5, 1024, 4, 0);
    std::string text = "x ";
    CVUKDynPtr<ICalibrationSerializationConstants>(p.ftms)->Serialize(text);
    // Serialize appends, so the leading "x " survives. The order is point count, mode, flag,
    // offset, span, with a blank after each value. Eighteen digits are enough to bring 0.1 back
    // bit for bit, which the exact comparison at the end needs.
    EXPECT_EQ(text, "x 1024 4 0 0.100000000000000006 2.5 ");

    auto read = CreateCalibrationConstantsPhysicalFTMS();
    const std::string rest = CVUKDynPtr<ICalibrationDeserializationConstants>(read)->Deserialize(
        text.substr(2) + "tail\nnext line");
    // Reading stops at the end of the first line, so "next line" is dropped. The blank before
    // "tail" is the one written after the span.
    EXPECT_EQ(rest, " tail");
    EXPECT_TRUE(read->IsEqual(p.ftms));
    EXPECT_EQ(read->GetRawOffset(), 0.1);
}

TEST(PhysicalFTMS, ShortTextKeepsWhatItCannotRead) {
    // Values are stored up to the first one that cannot be read; nothing is left as rest.
    auto read = Make(7, 8, 9, 5, 1).ftms;
    const std::string rest =
        CVUKDynPtr<ICalibrationDeserializationConstants>(read)->Deserialize("100 2 x 3");
    EXPECT_EQ(rest, "");
    EXPECT_EQ(read->GetPointCount(), 100);
    EXPECT_EQ(read->GetIcrMode(), 2);
    EXPECT_EQ(read->GetIgnoreRawOffset(), 1);
    EXPECT_EQ(read->GetRawOffset(), 7);
    EXPECT_EQ(read->GetRawSpan(), 8);
}

} // namespace
