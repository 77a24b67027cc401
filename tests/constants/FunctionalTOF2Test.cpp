// TOF2 functional constants: defaults and the four views, creation by GUID, equality under the
// relative tolerance, and the six-value text form.
#include "support/FrameworkEnvironment.h"

#include "Transformation/Utilities/Constants/TOFUtilitiesAccess.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/Boxing.h"
#include "registry/TypedCreationHelpers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

// Gives the mode explicitly; the typed creation helper with five values leaves it at -1.
CVUKPtr<ICalibrationConstantsFunctionalTOF2> MakeTOF2(double d0, double d1, double d2, double d3,
                                                      double shift, int mode) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalTOF2>(
        GetCalibrationConstantsFunctionalTOF2Guid(), d0, d1, d2, d3, shift, mode);
}

// Serialize appends to the string it is given, so the text has to start empty to hold this object
// alone.
std::string TextOf(const CVUKPtr<IObject>& constants) {
    std::string text;
    CVUKDynPtr<ICalibrationSerializationConstants>(constants)->Serialize(text);
    return text;
}
// Returns what Deserialize leaves over: the unread part up to the end of the line, or an empty
// string when reading failed.
std::string Read(const CVUKPtr<IObject>& constants, const std::string& text) {
    return CVUKDynPtr<ICalibrationDeserializationConstants>(constants)->Deserialize(text);
}

TEST(FunctionalTOF2, DefaultObjectAndViews) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    auto tof2 = CreateCalibrationConstantsFunctionalTOF2();
    ASSERT_TRUE(tof2);
    EXPECT_EQ(tof2->GetD0(), 0.0);
    EXPECT_EQ(tof2->GetD1(), ToTOF1Constant(1.0));
    EXPECT_EQ(tof2->GetD2(), 0.0);
    EXPECT_EQ(tof2->GetD3(), 0.0);
    EXPECT_EQ(tof2->GetShift(), 0.0);
    EXPECT_EQ(tof2->GetCalibMode(), -1);
    EXPECT_EQ(tof2->GetCalibrationStrategy(), 12);
    EXPECT_FALSE(tof2->GetRootFlag());
    // The coefficient is not stored but computed from D1 at each call, so the expected value makes
    // the same two conversions instead of assuming exactly 1.
    EXPECT_EQ(tof2->GetCoefficient1(), FromTOF1Constant(ToTOF1Constant(1.0)));
    EXPECT_EQ(TextOf(tof2), "0 1000000 0 0 0 -1 ");
    // The TOF1 interface is offered too.
    EXPECT_TRUE(CVUKDynPtr<ICalibrationConstantsFunctionalTOF1>(tof2));
}

TEST(FunctionalTOF2, ViewsWriteTheStoredValues) {
    auto tof2 = MakeTOF2(1, 2, 3, 4, 5, 6);
    // Coefficient 1 is the one that needs converting: 4 is stored as D1 = 1e6 / 4 = 2.5e5. The
    // other coefficients are D0, D2 and D3 under another name, as the next checks show in both
    // directions.
    tof2->SetCoefficient1(4.0);
    EXPECT_EQ(tof2->GetD1(), ToTOF1Constant(4.0));
    EXPECT_EQ(tof2->GetCoefficient1(), FromTOF1Constant(ToTOF1Constant(4.0)));
    tof2->SetCoefficient0(-1.5);
    tof2->SetCoefficient2(0.5);
    tof2->SetCoefficient3(0.125);
    EXPECT_EQ(tof2->GetD0(), -1.5);
    EXPECT_EQ(tof2->GetD2(), 0.5);
    EXPECT_EQ(tof2->GetD3(), 0.125);
    tof2->SetD3(7.0);
    EXPECT_EQ(tof2->GetCoefficient3(), 7.0);
    tof2->SetShift(0.25);
    EXPECT_EQ(tof2->GetShift(), 0.25);
    tof2->SetCalibMode(-17);
    // An index offset leaves functional constants as they are: D0 and the mode keep their values.
    // The physical constants move their origin instead.
    tof2->AssimilateIndexOffset(4.0);
    EXPECT_EQ(tof2->GetCalibMode(), -17);
    EXPECT_EQ(tof2->GetD0(), -1.5);

    // 1e12 / (D1 * D1), from D1 alone: 2 -> 2.5e11, 1e6 -> 1, 0 -> +inf.
    const struct {
        double d1, expected;
    } squares[] = {{2.0, 2.5e11}, {1.0e6, 1.0}, {0.0, std::numeric_limits<double>::infinity()}};
    for (const auto& c : squares)
        EXPECT_EQ(MakeTOF2(0, c.d1, 0, 0, 0, -1)->GetCoefficient1Squared(), c.expected) << c.d1;
}

TEST(FunctionalTOF2, CreateWithArgumentsByCountAndKind) {
    const auto create = [](std::vector<CVUKPtr<IObject>> args) {
        return CVUKPtr<ICalibrationConstantsFunctionalTOF2>(Veln::VUK::CreateVUKObjectWithArgs(
            GetCalibrationConstantsFunctionalTOF2Guid(), kLibraryVersion, args));
    };
    const CVUKPtr<IObject> r(MakeReal64(1.5)), i(MakeInt32(2));
    // Five different values, so that two swapped arguments would be noticed.
    auto five = CreateCalibrationConstantsFunctionalTOF2(1.0, 2.0, 3.0, 4.0, 5.0);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->GetD0(), 1.0);
    EXPECT_EQ(five->GetD1(), 2.0);
    EXPECT_EQ(five->GetD2(), 3.0);
    EXPECT_EQ(five->GetD3(), 4.0);
    EXPECT_EQ(five->GetShift(), 5.0);
    EXPECT_EQ(five->GetCalibMode(), -1);
    auto six = create({r, r, r, r, r, i});
    ASSERT_TRUE(six);
    EXPECT_EQ(six->GetCalibMode(), 2);
    EXPECT_TRUE(create({}));
    EXPECT_FALSE(create({r, r, r, r}));
    // The sixth argument has to be an integer object; a double is not converted into a mode.
    EXPECT_FALSE(create({r, r, r, r, r, r}));
    EXPECT_FALSE(create({r, r, r, r, r, i, i}));
    // An empty pointer in the list makes creation fail; it is not read as 0.
    EXPECT_FALSE(create({r, r, CVUKPtr<IObject>(), r, r}));
}

TEST(FunctionalTOF2, EqualityUsesTheToleranceAndTheTOF2Interface) {
    auto base = MakeTOF2(1.0, 2.0e6, 0.5, 0.25, 0.125, 3);
    EXPECT_TRUE(base->IsEqual(base));
    // The clone is another object, so this equality comes from comparing values, not from
    // identity.
    EXPECT_TRUE(base->IsEqual(CVUKPtr<ICalibrationConstantsFunctional>(base.Clone())));
    // D0, D2, D3 and the shift are 0 on both sides, where a relative tolerance shrinks to 0 as
    // well; zero must still equal zero.
    EXPECT_TRUE(CreateCalibrationConstantsFunctionalTOF2()->IsEqual(
        CreateCalibrationConstantsFunctionalTOF2()));
    // A missing partner gives false rather than an error.
    EXPECT_FALSE(base->IsEqual(CVUKPtr<ICalibrationConstantsFunctional>()));
    // In doubles, 1 + 2.0e-16 becomes the next value above 1, about 1 + 2.2e-16, and is accepted;
    // 1 + 1.0e-15 becomes about 1 + 1.1e-15 and is refused. The tolerance therefore lies between
    // these two.
    const struct {
        double d0, d1, d2, d3, shift;
        int mode;
        bool equal;
    } cases[] = {
        {1.0, 2.0e6, 0.5, 0.25 * (1 + 2.0e-16), 0.125, 3, true},
        {1.0, 2.0e6, 0.5, 0.25 * (1 + 1.0e-15), 0.125, 3, false},
        {1.0, 2.0e6, 0.5, 0.0, 0.125, 3, false},  // only D3 differs
        {1.0, 2.0e6, 0.5, 0.25, 0.0, 3, false},   // only the shift differs
        {1.0, 2.0e6, 0.5, 0.25, 0.125, 4, false}, // only the mode differs
        {1.0, 2.0e6 * (1 + 1.0e-15), 0.5, 0.25, 0.125, 3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base->IsEqual(MakeTOF2(c.d0, c.d1, c.d2, c.d3, c.shift, c.mode)), c.equal)
            << c.d3 << " " << c.shift << " " << c.mode;

    // TOF1 constants with the same D values have no TOF2 interface.
    auto tof1 = CreateCalibrationConstantsFunctionalTOF1(1.0, 2.0e6, 0.5, 3);
    // D3 and the shift are 0 here, so no value separates the two objects; what decides is the
    // interface.
    EXPECT_FALSE(MakeTOF2(1.0, 2.0e6, 0.5, 0.0, 0.0, 3)->IsEqual(tof1));
}

TEST(FunctionalTOF2, TextIsSixValuesEachFollowedByABlank) {
    auto tof2 = MakeTOF2(0.5, 2, 0, 0, 0.25, -1);
    EXPECT_EQ(TextOf(tof2), "0.5 2 0 0 0.25 -1 ");
    // The leading x and the doubled text show that Serialize appends and neither clears the string
    // nor adds a separator of its own.
    std::string twice = "x";
    CVUKDynPtr<ICalibrationSerializationConstants>(tof2)->Serialize(twice);
    CVUKDynPtr<ICalibrationSerializationConstants>(tof2)->Serialize(twice);
    EXPECT_EQ(twice, "x0.5 2 0 0 0.25 -1 0.5 2 0 0 0.25 -1 ");

    // 18 digits restore every double.
    auto fine = MakeTOF2(0.1 + 0.2, 1.0 / 3.0, -2.0e-7, 1.0e-300, 4.9e-324, 5);
    auto back = CreateCalibrationConstantsFunctionalTOF2();
    // The blank after the sixth value is left over, since reading stops directly behind the
    // number.
    EXPECT_EQ(Read(back, TextOf(fine)), " ");
    EXPECT_EQ(back->GetD0(), 0.1 + 0.2);
    EXPECT_EQ(back->GetD1(), 1.0 / 3.0);
    EXPECT_EQ(back->GetD2(), -2.0e-7);
    EXPECT_EQ(back->GetD3(), 1.0e-300);
    // 4.9e-324 is the smallest positive double, so reading has to accept subnormal numbers and not
    // treat them as a failed conversion.
    EXPECT_EQ(back->GetShift(), 4.9e-324);
    EXPECT_EQ(back->GetCalibMode(), 5);
}

TEST(FunctionalTOF2, ReadingReturnsTheRestOfTheLineAndStoresOnlyWhatItRead) {
    // The mode is cut toward zero: 7.9 gives 7 and -1.5 gives -1. The returned rest ends at the
    // line break, so "next" is missing from it. At x, reading stops with D0 and D1 stored, and 4 5
    // 6 are not used. NaN and 3e9, which exceeds the int maximum 2147483647, leave the mode alone,
    // and the rest is empty although a blank follows.
    const struct {
        const char* text;
        double d0, d1, d2, d3, shift;
        int mode;
        const char* rest;
    } cases[] = {
        {"1 2 3 4 5 6 tail", 1, 2, 3, 4, 5, 6, " tail"},
        {"1 2 3 4 5 7.9 \nnext", 1, 2, 3, 4, 5, 7, " "},
        {"1 2 3 4 5 -1.5 ", 1, 2, 3, 4, 5, -1, " "},
        {"1 2 3 4 5 6", 1, 2, 3, 4, 5, 6, ""}, // nothing after the mode
        {"1 2 3", 1, 2, 3, 9, 9, 9, ""},       // short text: the rest keeps its values
        {"1 2 x 4 5 6 ", 1, 2, 9, 9, 9, 9, ""},
        {"1 2 3 4 5 nan ", 1, 2, 3, 4, 5, 9, ""}, // a mode that is no int is not stored
        {"1 2 3 4 5 3e9 ", 1, 2, 3, 4, 5, 9, ""},
    };
    for (const auto& c : cases) {
        // Nine marks a value that was not written, because no row supplies it. A new object for
        // each row keeps the marks intact.
        auto tof2 = MakeTOF2(9, 9, 9, 9, 9, 9);
        EXPECT_EQ(Read(tof2, c.text), c.rest) << c.text;
        EXPECT_EQ(tof2->GetD0(), c.d0) << c.text;
        EXPECT_EQ(tof2->GetD1(), c.d1) << c.text;
        EXPECT_EQ(tof2->GetD2(), c.d2) << c.text;
        EXPECT_EQ(tof2->GetD3(), c.d3) << c.text;
        EXPECT_EQ(tof2->GetShift(), c.shift) << c.text;
        EXPECT_EQ(tof2->GetCalibMode(), c.mode) << c.text;
    }
}

} // namespace
