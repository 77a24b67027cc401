// Temperature-compensated TOF2 constants: defaults, the adaptation of TOF2 and TOF1 references with
// its refusals, equality, exact copies, creation by argument count, and the text form. The test
// TOF utilities convert D1 = 1e6 / c1 both ways. The temperature data itself (modes, vectors) is
// the one shared with the TOF1 class and tested there.
#include "support/ConstantsTextCalls.h"
#include "support/FrameworkEnvironment.h"
#include "support/VukErrorCapture.h"

#include "Transformation/CalibrationConstantsFunctionalTOF2TemperatureCompensationImpl.h"
#include "Transformation/Utilities/Constants/TOFUtilitiesAccess.h"
#include "registry/Boxing.h"
#include "registry/TypedCreationHelpers.h"

#include <gtest/gtest.h>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using Compensation = ICalibrationConstantsFunctionalTemperatureCompensation;
using Doubles = std::vector<double>;

// The tests hold the object by its compensation interface, so D values, shift and calibration mode
// have to be reached through the TOF2 interface of the same object. A setter called on the result
// therefore changes tc itself.
CVUKDynPtr<ICalibrationConstantsFunctionalTOF2> Law(const CVUKPtr<Compensation>& tc) {
    return CVUKDynPtr<ICalibrationConstantsFunctionalTOF2>(tc);
}
// IsEqual is called on this interface and also takes its argument as this interface, so both sides
// of a comparison pass through here.
CVUKPtr<ICalibrationConstantsFunctional> Functional(const CVUKPtr<Compensation>& tc) {
    return CVUKPtr<ICalibrationConstantsFunctional>(tc);
}
// Takes D1 as stored, not c1: for c1 = 0.5 pass 2e6. The factors stand before the mode, so a
// caller who wants another mode has to give factors too, if only {}. The calibration mode has no
// parameter here and is set afterwards where a test needs it.
CVUKPtr<Compensation> Make(double d0, double d1, double d2, double d3, double shift,
                           const Doubles& temperatures, const Doubles& factors = {}, int mode = 2) {
    return CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(
        d0, d1, d2, d3, shift, temperatures, factors, mode);
}

using QelTest::TextOf;

std::string Read(const CVUKPtr<Compensation>& tc, const std::string& text) {
    return QelTest::ReadText(tc, text);
}

TEST(FunctionalTOF2Compensated, DefaultObject) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    auto tc = CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation();
    ASSERT_TRUE(tc);
    EXPECT_EQ(tc->GetCompensationMode(), 2);
    EXPECT_FALSE(tc->IsValid());
    EXPECT_TRUE(tc->GetTemperatures().empty());
    EXPECT_TRUE(tc->GetCorrectionFactors().empty());
    // Plain TOF2 constants report strategy 12, so this number tells the two kinds apart.
    EXPECT_EQ(tc->GetCalibrationStrategy(), 13);
    // The default is stored as the D1 that belongs to c1 = 1, that is 1e6 / 1 = 1e6, while D3 and
    // the shift start at 0.
    EXPECT_EQ(Law(tc)->GetD1(), ToTOF1Constant(1.0));
    EXPECT_EQ(Law(tc)->GetD3(), 0.0);
    EXPECT_EQ(Law(tc)->GetShift(), 0.0);
    EXPECT_EQ(Law(tc)->GetCalibMode(), -1);
}

// One stored temperature 25, t = {26}, k = {10}: s = 10, f = 10 / 1e6 + 1 = 1.00001. A TOF2
// reference with c0 1, c1 2 (D1 5e5), c2 3, c3 4, shift 0.5 gives D0 1, c1 2 / 1.00001,
// D2 3 / 1.00001, D3 4 / 1.00001 and the shift 0.5; a TOF1 reference leaves D3 and shift 0.
TEST(FunctionalTOF2Compensated, AdaptsTOF2AndTOF1References) {
    // Each law value starts at 9, which none of the expected results equals, so a value that
    // adaptation leaves unwritten shows up below.
    auto tc = Make(9, 9, 9, 9, 9, {25.0});
    auto tof2 = CreateCalibrationConstantsFunctionalTOF2(1.0, 5.0e5, 3.0, 4.0, 0.5);
    tc->AdaptToReference(CVUKPtr<ICalibrationConstantsFunctional>(tof2), {26.0}, {10.0});
    // The object was made with mode 2. Adapting with one stored temperature turns it into 1, and
    // the case with two stored temperatures below ends at 3.
    EXPECT_EQ(tc->GetCompensationMode(), 1);
    EXPECT_TRUE(tc->IsValid());
    // D0 is taken over undivided; the factor f applies to c1, c2 and c3.
    EXPECT_EQ(Law(tc)->GetD0(), 1.0);
    // The comparison is exact, so the expected value repeats the order of the calculation: divide
    // c1 by f first, then convert to D1. Scaling an already converted D1 could round to a
    // neighbouring double.
    EXPECT_EQ(Law(tc)->GetD1(), ToTOF1Constant(2.0 / 1.00001));
    EXPECT_EQ(Law(tc)->GetD2(), 3.0 / 1.00001);
    EXPECT_EQ(Law(tc)->GetD3(), 4.0 / 1.00001);
    EXPECT_EQ(Law(tc)->GetShift(), 0.5);
    EXPECT_EQ(Law(tc)->GetCalibMode(), -1);

    // Two stored temperatures, yet f stays 1.00001: the second t is 30 like the stored 30, so its
    // difference is 0 and the factor 99 adds nothing to s = 10.
    auto fromTOF1 = Make(9, 9, 9, 9, 9, {25.0, 30.0});
    auto tof1 = CreateCalibrationConstantsFunctionalTOF1(1.0, 5.0e5, 3.0, 7);
    fromTOF1->AdaptToReference(CVUKPtr<ICalibrationConstantsFunctional>(tof1), {26.0, 30.0},
                               {10.0, 99.0});
    EXPECT_EQ(fromTOF1->GetCompensationMode(), 3);
    EXPECT_EQ(Law(fromTOF1)->GetD2(), 3.0 / 1.00001);
    // A TOF1 reference has no D3 and no shift. Both are reset to 0 rather than left at the 9 the
    // object started with.
    EXPECT_EQ(Law(fromTOF1)->GetD3(), 0.0);
    EXPECT_EQ(Law(fromTOF1)->GetShift(), 0.0);
}

TEST(FunctionalTOF2Compensated, RefusedAdaptationsChangeNothing) {
    const auto tof2 = CVUKPtr<ICalibrationConstantsFunctional>(
        CreateCalibrationConstantsFunctionalTOF2(1.0, 5.0e5, 3.0, 4.0, 0.5));
    const auto linear =
        CVUKPtr<ICalibrationConstantsFunctional>(CreateCalibrationConstantsFunctionalLinear());
    const char* kNotTOF = "FunctionalConstants";
    const char* kEmpty = "CalibrationConstantsFunctionalTOF2TemperatureCompensation";
    const char* kSizes = "Parameter vectors have inappropriate size";
    const struct {
        const char* what;
        Doubles stored;
        // An empty pointer and constants without a TOF interface are refused by the same check,
        // hence the same line and message in the first three rows.
        CVUKPtr<ICalibrationConstantsFunctional> reference;
        Doubles t, k;
        // The reported line tells the checks apart and so fixes their order. The third row has no
        // stored temperatures either, which alone would give 213, but it reports 200: the
        // reference is examined before the count. A wrong length of t or k comes last, with 218
        // for both.
        int line;
        const char* message;
    } cases[] = {
        // clang-format off
        {"empty reference",        {20.0},       {},     {21.0},       {1.0}, 200, kNotTOF},
        {"Linear reference",       {20.0},       linear, {21.0},       {1.0}, 200, kNotTOF},
        {"reference before count", {},           linear, {},           {},    200, kNotTOF},
        {"no stored temperatures", {},           tof2,   {21.0},       {1.0}, 213, kEmpty},
        {"k too short",            {20.0, 25.0}, tof2,   {21.0, 26.0}, {1.0}, 218, kSizes},
        {"t too short",            {20.0},       tof2,   {},           {1.0}, 218, kSizes},
        // clang-format on
    };
    // Each row gets a fresh object whose D1, D2 and D3 differ from the reference's 5e5, 3 and 4,
    // so a refusal that came after a partial write would be seen.
    for (const auto& c : cases) {
        auto tc = Make(1.0, 2.0e6, 0.25, 0.125, 0.5, c.stored, {}, 2);
        const QelTest::CaughtVukError e =
            QelTest::CatchVukError([&] { tc->AdaptToReference(c.reference, c.t, c.k); });
        ASSERT_TRUE(e.thrown) << c.what;
        EXPECT_EQ(e.line, c.line) << c.what;
        EXPECT_EQ(e.message, c.message) << c.what;
        EXPECT_EQ(e.source, "CalibrationConstantsFunctionalTOF2TemperatureCompensationImpl");
        EXPECT_EQ(e.argumentCount, 6) << c.what;
        // A successful adaptation ends at mode 1 or 3 in the test above, so a remaining 2 shows
        // that the mode is not written before the checks have passed.
        EXPECT_EQ(tc->GetCompensationMode(), 2) << c.what;
        // An object built again from the same arguments stands for the state before the refused
        // call.
        EXPECT_TRUE(
            Functional(tc)->IsEqual(Functional(Make(1.0, 2.0e6, 0.25, 0.125, 0.5, c.stored))))
            << c.what;
    }
}

TEST(FunctionalTOF2Compensated, EqualityComparesTOF2ValuesModesAndTemperatures) {
    auto base = Make(1.0, 2.0e6, 0.25, 0.125, 0.5, {20.0}, {1.0}, 3);
    EXPECT_TRUE(Functional(base)->IsEqual(Functional(base)));
    // The factors differ in value and in number, {1} against {7, 8}, and the objects are still
    // equal: correction factors take no part in the comparison. The cases below rely on this when
    // they pass {}.
    EXPECT_TRUE(Functional(base)->IsEqual(
        Functional(Make(1.0, 2.0e6, 0.25, 0.125, 0.5, {20.0}, {7.0, 8.0}, 3))));
    // The other temperature is the next double above 20, the smallest change possible there. It
    // already breaks equality, so temperatures are matched without the tolerance that the D values
    // get.
    EXPECT_FALSE(Functional(base)->IsEqual(
        Functional(Make(1.0, 2.0e6, 0.25, 0.125, 0.5, {20.000000000000004}, {1.0}, 3))));
    // The compensation mode decides here, 1 against 3; the missing factors do not count.
    EXPECT_FALSE(
        Functional(base)->IsEqual(Functional(Make(1.0, 2.0e6, 0.25, 0.125, 0.5, {20.0}, {}, 1))));
    // One TOF2 value differs in each of these two cases, first the shift (0.75 against 0.5), then
    // D3 (0.5 against 0.125).
    EXPECT_FALSE(
        Functional(base)->IsEqual(Functional(Make(1.0, 2.0e6, 0.25, 0.125, 0.75, {20.0}, {}, 3))));
    EXPECT_FALSE(
        Functional(base)->IsEqual(Functional(Make(1.0, 2.0e6, 0.25, 0.5, 0.5, {20.0}, {}, 3))));
    // Plain TOF2 constants are not compensated; compensated TOF1 constants are no TOF2 constants.
    EXPECT_FALSE(Functional(base)->IsEqual(CVUKPtr<ICalibrationConstantsFunctional>(
        CreateCalibrationConstantsFunctionalTOF2(1.0, 2.0e6, 0.25, 0.125, 0.5))));
    EXPECT_FALSE(Functional(base)->IsEqual(CVUKPtr<ICalibrationConstantsFunctional>(
        CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(1.0, 2.0e6, 0.25, {20.0},
                                                                        {}, 3))));
}

// D1 = 123456.789 does not survive a round trip through the TOF utilities (1e6 / (1e6 / D1) is
// another double): a copy holds it as it is, so it converts exactly like its source.
TEST(FunctionalTOF2Compensated, CopiesHoldTheSourceValuesExactly) {
    const double d1 = 123456.789;
    // Guards the premise of the test: if this D1 survived the round trip, a copy made by
    // converting to c1 and back would pass the exact comparisons below.
    ASSERT_NE(ToTOF1Constant(FromTOF1Constant(d1)), d1);
    auto source = Make(1.0, d1, 0.25, 0.125, 0.5, {20.0}, {7.0}, 3);
    // The mode is moved away from its default -1, otherwise a copy that dropped it would look
    // right.
    Law(source)->SetCalibMode(4);
    CVUKPtr<Compensation> clone = source.Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(Law(clone)->GetD1(), d1);
    EXPECT_EQ(Law(clone)->GetCalibMode(), 4);
    EXPECT_EQ(clone->GetCorrectionFactors(), Doubles{7.0});
    // Equal text covers the TOF2 values, the compensation mode and the temperatures in one
    // comparison.
    EXPECT_EQ(TextOf(clone), TextOf(source));
    // Writing to the clone must leave the source at 0.125, so the two share no law values.
    Law(clone)->SetD3(9.0);
    EXPECT_EQ(Law(source)->GetD3(), 0.125);

    // From other compensated constants: the TOF2 values as they are, or a TOF1 law with D3 and
    // shift 0.
    CalibrationConstantsFunctionalTOF2TemperatureCompensation fromTOF2(source);
    EXPECT_EQ(fromTOF2.GetD1(), d1);
    EXPECT_EQ(fromTOF2.GetShift(), 0.5);
    EXPECT_EQ(fromTOF2.GetCalibMode(), 4);
    EXPECT_EQ(fromTOF2.GetCompensationMode(), 3);
    auto tof1 = CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(2.0, d1, 0.25,
                                                                                {21.0}, {}, 1);
    // D1 is again the value that a round trip would change, so this path too has to copy it
    // without converting.
    CalibrationConstantsFunctionalTOF2TemperatureCompensation fromTOF1(tof1);
    EXPECT_EQ(fromTOF1.GetD0(), 2.0);
    EXPECT_EQ(fromTOF1.GetD1(), d1);
    EXPECT_EQ(fromTOF1.GetD3(), 0.0);
    EXPECT_EQ(fromTOF1.GetTemperatures(), Doubles{21.0});

    // An empty source makes the constructor itself throw, so the lambda builds a temporary and
    // discards it.
    const QelTest::CaughtVukError e = QelTest::CatchVukError(
        [] { CalibrationConstantsFunctionalTOF2TemperatureCompensation(CVUKPtr<Compensation>()); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.line, 90);
    EXPECT_EQ(e.message, "tof1Consts");
}

TEST(FunctionalTOF2Compensated, CreateWithArgumentsByCountAndKind) {
    // The arguments are passed as plain objects, so their number and kinds are judged at run time.
    // A list that fits no form gives an empty pointer, not an exception, which is what the
    // EXPECT_FALSE lines test.
    const auto create = [](std::vector<CVUKPtr<IObject>> args) {
        return CVUKPtr<Compensation>(Veln::VUK::CreateVUKObjectWithArgs(
            GetCalibrationConstantsFunctionalTOF2TemperatureCompensationGuid(), kLibraryVersion,
            args));
    };
    const CVUKPtr<IObject> r(MakeReal64(1.5)), i(MakeInt32(3)), a(MakeReal64Array({20.0})),
        f(MakeReal64Array({0.5}));
    // A single argument is accepted in two kinds: an array is taken as the temperatures, a
    // compensated object as the source of a copy.
    auto temperaturesOnly = create({a});
    ASSERT_TRUE(temperaturesOnly);
    EXPECT_EQ(temperaturesOnly->GetTemperatures(), Doubles{20.0});
    auto source = Make(1.0, 2.0e6, 0.25, 0.125, 0.5, {20.0}, {}, 3);
    auto fromSource = create({CVUKPtr<IObject>(source)});
    ASSERT_TRUE(fromSource);
    EXPECT_TRUE(Functional(fromSource)->IsEqual(Functional(source)));
    // Without an integer the compensation mode falls back to 2. The calibration mode stays at -1
    // in this form.
    auto six = create({r, r, r, r, r, a});
    ASSERT_TRUE(six);
    EXPECT_EQ(six->GetCompensationMode(), 2);
    EXPECT_EQ(Law(six)->GetShift(), 1.5);
    EXPECT_EQ(Law(six)->GetCalibMode(), -1);
    // A seventh argument is the compensation mode, not the calibration mode. In the form with
    // eight, the factors come between the temperatures and that mode.
    auto seven = create({r, r, r, r, r, a, i});
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->GetCompensationMode(), 3);
    auto eight = create({r, r, r, r, r, a, f, i});
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->GetCorrectionFactors(), Doubles{0.5});

    EXPECT_TRUE(create({}));
    EXPECT_FALSE(create({r}));
    // Plain TOF2 constants serve as a reference for adaptation but not as a source for creation.
    EXPECT_FALSE(create({CVUKPtr<IObject>(CreateCalibrationConstantsFunctionalTOF2())}));
    EXPECT_FALSE(create({r, r, r, r, r}));
    // Six is a valid count, but the last argument has to be the temperature array, so a sixth
    // double is refused.
    EXPECT_FALSE(create({r, r, r, r, r, r}));
    EXPECT_FALSE(create({r, r, r, r, r, a, f, i, i}));
}

// D0 1, D1 2e6 (c1 0.5), D2 0.25, D3 0.125, shift 0.5, mode -1, compensation mode 2, temperatures
// {20.5, 21}, no factors: the six TOF2 values, 2, two placeholder zeros, the vectors, c0 c1 c2, 0.
TEST(FunctionalTOF2Compensated, TextIsTheTOF2TextThenTheTemperatureData) {
    auto tc = Make(1.0, 2.0e6, 0.25, 0.125, 0.5, {20.5, 21.0});
    const std::string text = TextOf(tc);
    // A vector is written as its tag, its count and its elements, so an empty one ends in 0. Near
    // the end, c1 appears as 1e6 / 2e6 = 0.5, next to c0 = 1 and c2 = 0.25, which equal D0 and D2.
    EXPECT_EQ(text,
              "1 2000000 0.25 0.125 0.5 -1 2 V1.0VectorDouble 2 0 0 V1.0VectorDouble 2 20.5 21 "
              "V1.0VectorDouble 0 1 0.5 0.25 0 ");
    auto back = CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation();
    // Reading stops after the third vector and hands back the coefficients unread; the law is
    // restored from the D values at the front.
    EXPECT_EQ(Read(back, text), " 1 0.5 0.25 0 ");
    EXPECT_TRUE(Functional(back)->IsEqual(Functional(tc)));

    // Thirds and 0.1 have no finite binary form and 1e-300 needs an exponent, so too few digits in
    // the text would change a value.
    auto adapted = Make(0.1, 1.0 / 3.0, -2.5, 1e-300, 7.25, {20.0, 25.0}, {1.0 / 3.0}, 3);
    Law(adapted)->SetCalibMode(6);
    auto again = CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation();
    Read(again, TextOf(adapted));
    EXPECT_TRUE(Functional(again)->IsEqual(Functional(adapted)));
    // Checked apart from IsEqual, which tolerates tiny differences in D values and ignores the
    // factors.
    EXPECT_EQ(Law(again)->GetD1(), 1.0 / 3.0);
    EXPECT_EQ(again->GetCorrectionFactors(), Doubles{1.0 / 3.0});
    EXPECT_TRUE(again->IsValid());

    // The texts end before the temperature data, announce one vector element without giving it,
    // and hold an unreadable D3. Each one throws, unlike plain TOF2 constants, which keep their
    // old values on short text.
    for (const char* damaged : {"1 2 3 4 5 -1", "1 2 3 4 5 -1 2 V1.0VectorDouble 1",
                                "1 2 3 x 5 -1 2 V1.0VectorDouble 0 V1.0VectorDouble 0 "
                                "V1.0VectorDouble 0"}) {
        const QelTest::CaughtVukError e = QelTest::CatchVukError([&] {
            Read(CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(), damaged);
        });
        EXPECT_TRUE(e.thrown) << damaged;
        EXPECT_EQ(e.line, 205) << damaged;
    }
}

} // namespace
