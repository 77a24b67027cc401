// Physical constants of the TOF, Tessara and Linear calibrations: raw axis, raw range, index-offset
// assimilation, equality and text.
#include "support/FrameworkEnvironment.h"

#include "Transformation/CalibrationConstantsPhysicalLinearImpl.h"
#include "Transformation/CalibrationConstantsPhysicalTOFImpl.h"
#include "Transformation/CalibrationConstantsPhysicalTessaraImpl.h"
#include "registry/Boxing.h"
#include "registry/TypedCreation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

CVUKPtr<ICalibrationConstantsPhysicalTOF> MakeTOF(double offset, double step) {
    return CreateComponentWithArgs<ICalibrationConstantsPhysicalTOF>(
        GetCalibrationConstantsPhysicalTOFGuid(), offset, step);
}
// The second argument is a scale, not a step: the raw step is 1 / scale.
CVUKPtr<ICalibrationConstantsPhysicalTessara> MakeTessara(double offset, double scale) {
    return CreateComponentWithArgs<ICalibrationConstantsPhysicalTessara>(
        GetCalibrationConstantsPhysicalTessaraGuid(), offset, scale);
}
CVUKPtr<ICalibrationConstantsPhysicalLinear> MakeLinear(double offset, double step) {
    return CreateComponentWithArgs<ICalibrationConstantsPhysicalLinear>(
        GetCalibrationConstantsPhysicalLinearGuid(), offset, step);
}
// Reads the raw value at index 0 through the Linear interface, which the TOF and Tessara constants
// offer too. This lets one helper serve the three classes.
double A0(const CVUKPtr<ICalibrationConstantsPhysical>& p) {
    return CVUKDynPtr<ICalibrationConstantsPhysicalLinear>(p)->GetA0();
}
// The raw distance between neighbouring indexes, read the same way.
double A1(const CVUKPtr<ICalibrationConstantsPhysical>& p) {
    return CVUKDynPtr<ICalibrationConstantsPhysicalLinear>(p)->GetA1();
}

TEST(PhysicalConstants, RawAxisOfEachClass) {
    EXPECT_EQ(A0(MakeTOF(100, 0.5)), 100);
    EXPECT_EQ(A1(MakeTOF(100, 0.5)), 0.5);
    // Tessara: raw = (offset + i) / scale.
    EXPECT_EQ(A0(MakeTessara(3, 2)), 1.5);
    EXPECT_EQ(A1(MakeTessara(3, 2)), 0.5);
    EXPECT_EQ(A0(MakeLinear(2, 3)), 2);
    auto tessaraDefault = CreateComponent<ICalibrationConstantsPhysical>(
        GetCalibrationConstantsPhysicalTessaraGuid());
    // Offset 0 and scale 1 give 0 / 1 and 1 / 1.
    EXPECT_EQ(A0(tessaraDefault), 0.0);
    EXPECT_EQ(A1(tessaraDefault), 1.0);
    // A zero scale follows IEEE arithmetic.
    EXPECT_TRUE(std::isinf(A1(MakeTessara(3, 0))));
}

TEST(PhysicalConstants, TOFRawRangeSnapsToTheGridWithinTolerance) {
    // Grid 100 + k * 0.5: 101.3 -> 101 (k = 2); 99.2 -> k = -1 by truncation gives 99.5, above
    // 99.2, so one step down; 100 - 5e-9 is within 1e-8 of 100; 100 - 2e-8 is not.
    const struct {
        // In the last row the quotient truncates to k = 0, which gives 100. That is 2e-8 above the
        // wanted start, more than the tolerance, so the origin goes one step down to 99.5.
        double first, offset;
    } cases[] = {{101.3, 101.0}, {99.2, 99.0}, {100.0 - 5e-9, 100.0}, {100.0 - 2e-8, 99.5}};
    // The end of the range does not influence the origin, even when it lies below the start, as 0
    // does here.
    for (const auto& c : cases)
        for (double second : {0.0, 1e9}) {
            auto tof = MakeTOF(100, 0.5);
            tof->SetRawRange(c.first, second);
            EXPECT_EQ(tof->GetOffset(), c.offset) << c.first;
            EXPECT_EQ(tof->GetStep(), 0.5);
        }
}

TEST(PhysicalConstants, RawRangeWithoutAStepCountKeepsTheOrigin) {
    // With step 0 the number of steps would be NaN for the first value and infinite for the
    // second. Neither can become a whole number, so the origin stays.
    for (double first : {std::nan(""), 1e300}) {
        auto tof = MakeTOF(100, 0.0);
        tof->SetRawRange(first, 0);
        EXPECT_EQ(tof->GetOffset(), 100.0);
    }
    // Tessara multiplies by its scale, and NaN * 0 is NaN again, so the offset is kept as well.
    auto tessara = MakeTessara(3, 0.0);
    tessara->SetRawRange(std::nan(""), 0);
    EXPECT_EQ(tessara->GetOffset(), 3.0);
}

TEST(PhysicalConstants, TessaraRawRangeMovesByWholeSteps) {
    // Raw (a + k) / b: b = 2: 10.3 -> a = 20 (raw 10); -0.3 -> a = -1 (raw -0.5).
    // b = 3: 0.1 -> a = 0; 0.7 -> a = 2 (raw 0.667).
    const struct {
        // The offset is the start times the scale, rounded down: 0.7 * 3 = 2.1 gives 2. For -0.3 *
        // 2 = -0.6 the result is -1; cutting toward zero would give 0, a raw value above the
        // requested start.
        double scale, first, offset;
    } cases[] = {{2, 10.3, 20.0}, {2, -0.3, -1.0}, {3, 0.1, 0.0}, {3, 0.7, 2.0}};
    for (const auto& c : cases) {
        // Starting from offset 0 makes the new offset equal to the number of steps moved.
        auto tessara = MakeTessara(0, c.scale);
        tessara->SetRawRange(c.first, 0);
        EXPECT_EQ(tessara->GetOffset(), c.offset) << c.first;
    }
}

TEST(PhysicalConstants, LinearRawRangeSetsTheOriginClampedAtZero) {
    auto linear = MakeLinear(7, 1);
    linear->SetRawRange(-3.0, 0);
    EXPECT_EQ(linear->GetA0(), 0.0);
    // The start is taken as it is. With step 1 and origin 0 a grid like that of TOF would have
    // given 2.
    linear->SetRawRange(2.5, 0);
    EXPECT_EQ(linear->GetA0(), 2.5);
}

TEST(PhysicalConstants, AssimilatedIndexOffsetKeepsEveryRawValue) {
    auto tof = MakeTOF(100, 0.5);
    // TOF stores a raw offset, so ten indexes count as 10 * 0.5 = 5.
    tof->AssimilateIndexOffset(10);
    EXPECT_EQ(tof->GetOffset(), 105);
    auto tessara = MakeTessara(3, 2);
    // Tessara stores its offset in indexes, so 10 is added directly. The raw value (3 + 10) / 2 =
    // 6.5 is the one index 10 had before, 1.5 + 10 * 0.5.
    tessara->AssimilateIndexOffset(10);
    EXPECT_EQ(tessara->GetOffset(), 13);
    EXPECT_EQ(A0(tessara), 6.5);
    auto linear = MakeLinear(0, 1);
    linear->AssimilateIndexOffset(10);
    EXPECT_EQ(linear->GetA0(), 10);
}

TEST(PhysicalConstants, EqualityInterfacesDecideTheDirection) {
    auto tof = MakeTOF(0.5, 2.0);
    auto linear = MakeLinear(0.5, 2.0);
    auto tessara = MakeTessara(0.25, 0.5); // raw at 0: 0.5, step 2
    // Equality is not symmetric across classes. TOF and Tessara ask the other object for their own
    // interface, whereas Linear compares the raw axis, which the others offer as well.
    EXPECT_FALSE(tof->IsEqual(linear));
    EXPECT_TRUE(linear->IsEqual(tof));
    // Tessara arrives at the same axis by division: 0.25 / 0.5 = 0.5 and 1 / 0.5 = 2.
    EXPECT_TRUE(linear->IsEqual(tessara));
    EXPECT_FALSE(tessara->IsEqual(tof));
    EXPECT_TRUE(tof->IsEqual(MakeTOF(0.5, 2.0 * (1 + 2e-16))));
    EXPECT_FALSE(tof->IsEqual(MakeTOF(0.5, 2.0 * (1 + 1e-15))));
    EXPECT_TRUE(tessara->IsEqual(CVUKPtr<ICalibrationConstantsPhysical>(tessara.Clone())));
    EXPECT_FALSE(tof->IsEqual(CVUKPtr<ICalibrationConstantsPhysical>()));
    // NaN equals nothing, so two objects built alike still differ.
    EXPECT_FALSE(MakeTOF(NAN, 1)->IsEqual(MakeTOF(NAN, 1)));
}

TEST(PhysicalConstants, TextOfTOFAndTessara) {
    std::string text;
    CVUKDynPtr<ICalibrationSerializationConstants>(
        CreateComponent<IObject>(GetCalibrationConstantsPhysicalTOFGuid()))
        ->Serialize(text);
    EXPECT_EQ(text, "0 1 ");
    // Written into the same string, so the TOF text stays in front. With 18 significant digits 0.1
    // appears as 0.100000000000000006.
    CVUKDynPtr<ICalibrationSerializationConstants>(MakeTessara(0.25, 0.1))->Serialize(text);
    EXPECT_EQ(text, "0 1 0.25 0.100000000000000006 ");

    auto tof = MakeTOF(0, 1);
    // Two numbers are consumed and the rest is returned, so a caller can pass it on to the next
    // reader.
    EXPECT_EQ(CVUKDynPtr<ICalibrationDeserializationConstants>(tof)->Deserialize("100 0.5 2 3"),
              " 2 3");
    EXPECT_EQ(tof->GetOffset(), 100);
    EXPECT_EQ(tof->GetStep(), 0.5);
    auto tessara = MakeTessara(0, 1);
    // The rest stops at the line break; the following line is not returned.
    EXPECT_EQ(CVUKDynPtr<ICalibrationDeserializationConstants>(tessara)->Deserialize("3 2 \nrest"),
              " ");
    EXPECT_EQ(tessara->GetScale(), 2);
    // Nothing after the values: nothing left to read.
    EXPECT_EQ(CVUKDynPtr<ICalibrationDeserializationConstants>(tof)->Deserialize("1 2"), "");
}

TEST(PhysicalConstants, LinearHasNoText) {
    auto linear = MakeLinear(2, 3);
    std::string text = "x";
    // Linear constants offer the text interfaces but write nothing and leave the string as it was.
    CVUKDynPtr<ICalibrationSerializationConstants>(linear)->Serialize(text);
    EXPECT_EQ(text, "x");
    // The whole text comes back unread, and A0 keeps its 2 instead of taking the 5.
    EXPECT_EQ(CVUKDynPtr<ICalibrationDeserializationConstants>(linear)->Deserialize("5 6 "),
              "5 6 ");
    EXPECT_EQ(linear->GetA0(), 2);
}

TEST(PhysicalConstants, CreateWithArgumentsTakesNoneOrTwoDoubles) {
    const CVUKPtr<IObject> r(MakeReal64(1.0));
    for (const auto& guid :
         {GetCalibrationConstantsPhysicalTOFGuid(), GetCalibrationConstantsPhysicalTessaraGuid(),
          GetCalibrationConstantsPhysicalLinearGuid()}) {
        // Returns the untyped object, because the same checks run for three classes with different
        // interfaces.
        const auto create = [&](std::vector<CVUKPtr<IObject>> args) {
            return Veln::VUK::CreateVUKObjectWithArgs(guid, kLibraryVersion, args);
        };
        EXPECT_TRUE(create({}));
        EXPECT_TRUE(create({r, r}));
        EXPECT_FALSE(create({r}));
        EXPECT_FALSE(create({r, r, r}));
        // An integer is not accepted in place of a double, even though the count is right.
        EXPECT_FALSE(create({r, CVUKPtr<IObject>(MakeInt32(1))}));
    }
}

} // namespace
