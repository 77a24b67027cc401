// Temperature-compensated TOF1 constants: temperature data and modes, the adaptation to a
// reference with its refusals, equality, copies, creation by argument count, and the text form.
// The test TOF utilities convert D1 = 1e6 / c1 both ways.
#include "support/FrameworkEnvironment.h"
#include "support/FunctionalWithoutViews.h"
#include "support/VukErrorCapture.h"

#include "Transformation/CalibrationConstantsFunctionalTOF1TemperatureCompensationImpl.h"
#include "Transformation/Utilities/Constants/TOFUtilitiesAccess.h"
#include "registry/Boxing.h"
#include "registry/TypedCreationHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using Compensation = ICalibrationConstantsFunctionalTemperatureCompensation;
using Doubles = std::vector<double>;

// A raw string keeps the backslash as it is. The raised errors must report this exact text, which
// has no file extension.
constexpr const char* kSource =
    R"(.\CalibrationConstantsFunctionalTOF1TemperatureCompensationImpl)";
// The adjacent literals join into one qualified name with no blanks between the parts.
constexpr const char* kAdaptFunction = "Veln::QEL::Transformation::"
                                       "CalibrationConstantsFunctionalTOF1TemperatureCompensation::"
                                       "AdaptToReference";

// Queries another interface of the same object, so a write through the result changes tc itself.
// The law's coefficients and its calibration mode are reached this way.
CVUKDynPtr<ICalibrationConstantsFunctionalTOF1> Law(const CVUKPtr<Compensation>& tc) {
    return CVUKDynPtr<ICalibrationConstantsFunctionalTOF1>(tc);
}
// IsEqual, GetCalibrationStrategy and the reference parameter of AdaptToReference work on this
// base interface, so the tests convert to it.
CVUKPtr<ICalibrationConstantsFunctional> Functional(const CVUKPtr<Compensation>& tc) {
    return CVUKDynPtr<ICalibrationConstantsFunctional>(tc);
}

CVUKPtr<Compensation> Default() {
    return CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation();
}
// The last argument is the compensation mode. The calibration mode of the law cannot be given
// here; it starts at -1 and is set through Law where a test needs another.
CVUKPtr<Compensation> Make(double d0, double d1, double d2, const Doubles& temperatures,
                           const Doubles& factors = {}, int mode = 2) {
    return CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(d0, d1, d2, temperatures,
                                                                           factors, mode);
}

// Starts from an empty string because Serialize appends.
std::string TextOf(const CVUKPtr<Compensation>& tc) {
    std::string text;
    CVUKDynPtr<ICalibrationSerializationConstants>(tc)->Serialize(text);
    return text;
}
// Returns the unread rest of the text; damaged temperature data leaves through an error instead.
std::string Read(const CVUKPtr<Compensation>& tc, const std::string& text) {
    return CVUKDynPtr<ICalibrationDeserializationConstants>(tc)->Deserialize(text);
}

TEST(FunctionalTOF1Compensated, DefaultObject) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    auto tc = Default();
    ASSERT_TRUE(tc);
    EXPECT_EQ(tc->GetCompensationMode(), 2);
    // Mode 2 means not valid: of the modes tried in these tests only 1 and 3 make IsValid true.
    EXPECT_FALSE(tc->IsValid());
    EXPECT_TRUE(tc->GetTemperatures().empty());
    EXPECT_TRUE(tc->GetCorrectionFactors().empty());
    EXPECT_EQ(Functional(tc)->GetCalibrationStrategy(), 9);
    EXPECT_EQ(Law(tc)->GetCalibMode(), -1);
    EXPECT_EQ(Law(tc)->GetD0(), 0.0);
    // 1e6 / 1 = 1e6, so the default law has c1 = 1 and both other coefficients 0.
    EXPECT_EQ(Law(tc)->GetD1(), ToTOF1Constant(1.0));
    EXPECT_EQ(Law(tc)->GetD2(), 0.0);
    EXPECT_FALSE(Law(tc)->GetRootFlag());
}

TEST(FunctionalTOF1Compensated, ModesFollowTheTemperatureData) {
    auto tc = Make(0, 1.0e6, 0, {20.0});
    // Given and stored temperature are both 20, so the factor is 1 and only the change of mode
    // matters here. One stored temperature leads to mode 1.
    tc->AdaptToReference(Functional(Default()), {20.0}, {1.0});
    EXPECT_EQ(tc->GetCompensationMode(), 1);
    // New correction factors leave the mode alone, and their number is not tied to the number of
    // temperatures: two are accepted for one.
    tc->SetCorrectionFactors({3.0, 4.0});
    EXPECT_EQ(tc->GetCompensationMode(), 1);
    EXPECT_EQ(tc->GetCorrectionFactors(), (Doubles{3.0, 4.0}));
    // New temperatures put the mode back to 2, so an adapted object stops being valid until it is
    // adapted again or its mode is set.
    tc->SetTemperatures({20.0, 21.0});
    EXPECT_EQ(tc->GetCompensationMode(), 2);
    EXPECT_EQ(tc->GetTemperatures(), (Doubles{20.0, 21.0}));
    // The setter stores what it is given, also 7, 0 and -1. Validity follows from the mode alone,
    // here with the same temperatures throughout.
    for (int mode : {1, 3, 7, 0, -1}) {
        tc->SetCompensationMode(mode);
        EXPECT_EQ(tc->GetCompensationMode(), mode);
        EXPECT_EQ(static_cast<bool>(tc->IsValid()), mode == 1 || mode == 3) << mode;
    }
}

TEST(FunctionalTOF1Compensated, ForwardsTheLawToItsTOF1Constants) {
    // The law works without any temperatures; they are needed only for an adaptation.
    auto tc = Make(1.0, 2.0e6, 0.25, {});
    auto law = Law(tc);
    EXPECT_EQ(law->GetCoefficient0(), 1.0);
    EXPECT_EQ(law->GetCoefficient1(), 0.5); // 1e6 / 2e6
    EXPECT_EQ(law->GetCoefficient2(), 0.25);
    // 1e12 / (2e6 * 2e6) = 0.25, which agrees with the square of c1 = 0.5.
    EXPECT_EQ(law->GetCoefficient1Squared(), 0.25);
    // Setting c1 is converted to D1: 1e6 / 4 = 250000.
    law->SetCoefficient1(4.0);
    EXPECT_EQ(law->GetD1(), 250000.0);
    law->SetCalibMode(17);
    EXPECT_EQ(law->GetCalibMode(), 17);
    // The offset has no effect on the law: D0 keeps its 1.
    law->AssimilateIndexOffset(3.0);
    EXPECT_EQ(law->GetD0(), 1.0);
}

// One stored temperature 20, t = {70}, k = {200}: s = (70 - 20) * 200 = 1e4, f = 1e4 / 1e6 + 1 =
// 1.01. Reference D0 5, D1 1e6 (c1 = 1), D2 0.3, mode 7 gives D0 = 5, c1 = 1 / 1.01 =
// 0.9900990099009901, D1 = 1e6 / c1 = 1010000 and D2 = 0.3 / 1.01 = 0.297029702970297.
TEST(FunctionalTOF1Compensated, AdaptsAReferenceToOneTemperature) {
    // The starting law of nines must be replaced completely. The stored factor 5 differs from the
    // 200 passed in, so a mix-up would show: it would give s = 250 and f = 1.00025.
    auto tc = Make(9, 9, 9, {20.0}, {5.0});
    auto reference = CreateCalibrationConstantsFunctionalTOF1(5.0, 1.0e6, 0.3, 7);
    tc->AdaptToReference(CVUKPtr<ICalibrationConstantsFunctional>(reference), {70.0}, {200.0});
    EXPECT_EQ(tc->GetCompensationMode(), 1);
    EXPECT_TRUE(tc->IsValid());
    EXPECT_EQ(Law(tc)->GetD0(), 5.0);
    // These comparisons are exact, so a change in the order of the divisions can fail the test
    // through rounding alone.
    EXPECT_EQ(Law(tc)->GetCoefficient1(), 0.9900990099009901);
    EXPECT_EQ(Law(tc)->GetD1(), 1010000.0);
    EXPECT_EQ(Law(tc)->GetD2(), 0.297029702970297);
    EXPECT_EQ(Law(tc)->GetCalibMode(), -1);              // not the reference's
    EXPECT_EQ(reference->GetD1(), 1.0e6);                // the reference is untouched
    EXPECT_EQ(tc->GetCorrectionFactors(), Doubles{5.0}); // stored factors take no part
}

// T {20, 25}, t {21, 27}, k {100, 50}: s = 1 * 100 + 2 * 50 = 200, f = 1.0002; the reference is
// itself compensated (its law answers through its TOF1 constants): c1 2 -> 2 / 1.0002.
TEST(FunctionalTOF1Compensated, AdaptsAReferenceToSeveralTemperatures) {
    auto tc = Make(0, 1.0e6, 0, {20.0, 25.0});
    // D1 5e5 means c1 = 1e6 / 5e5 = 2. The reference needs no temperatures of its own, since only
    // its law is used.
    auto reference = Make(1.0, 5.0e5, 0.5, {});
    tc->AdaptToReference(Functional(reference), {21.0, 27.0}, {100.0, 50.0});
    // More than one stored temperature leads to mode 3 where a single one leads to mode 1.
    EXPECT_EQ(tc->GetCompensationMode(), 3);
    // D0 is taken over unscaled; only c1 and D2 are divided by f.
    EXPECT_EQ(Law(tc)->GetD0(), 1.0);
    EXPECT_EQ(Law(tc)->GetD1(), ToTOF1Constant(2.0 / 1.0002));
    EXPECT_EQ(Law(tc)->GetD2(), 0.5 / 1.0002);
    // Equal temperatures give f = 1: the reference's coefficients are copied.
    tc->AdaptToReference(Functional(reference), {20.0, 25.0}, {100.0, 50.0});
    // An exact 0.5 also shows that each adaptation starts from the reference. Had it built on the
    // result of the first one, 0.5 / 1.0002 would remain.
    EXPECT_EQ(Law(tc)->GetD2(), 0.5);
}

TEST(FunctionalTOF1Compensated, RefusedAdaptationsChangeNothing) {
    const auto tof1 = CVUKPtr<ICalibrationConstantsFunctional>(
        CreateCalibrationConstantsFunctionalTOF1(5.0, 1.0e6, 0.3, 7));
    const auto other =
        CVUKPtr<ICalibrationConstantsFunctional>(QelTest::FunctionalWithoutViews::CreateDefault());
    // A functional law of a known class, but without the quadratic view, so it is refused like the
    // other foreign reference.
    const auto linear =
        CVUKPtr<ICalibrationConstantsFunctional>(CreateCalibrationConstantsFunctionalLinear());
    const char* kNotTOF1 = "CalibrationConstantsFunctionalTOF1TemperatureCompensation";
    const char* kEmpty = "empty temperatures vector";
    const char* kSizes = "Parameter vectors have inappropriate size";
    // Each row breaks one condition. With no stored temperatures, t and k are empty too, so the
    // sizes agree and only the check for an empty vector can refuse. In the last row t fits the
    // two stored temperatures and k alone is short: both must match.
    const struct {
        const char* what;
        Doubles stored;
        CVUKPtr<ICalibrationConstantsFunctional> reference;
        Doubles t, k;
        // Tells the three checks apart: 230 for the reference, 241 for missing temperatures, 243
        // for the sizes.
        int line;
        const char* message;
        int argumentCount;
    } cases[] = {
        // clang-format off
        {"empty reference",             {20.0},       {},     {21.0},       {1.0}, 230, kNotTOF1, 6},
        {"reference of another family", {20.0},       other,  {21.0},       {1.0}, 230, kNotTOF1, 6},
        {"Linear reference",            {20.0},       linear, {21.0},       {1.0}, 230, kNotTOF1, 6},
        {"no stored temperatures",      {},           tof1,   {},           {},    241, kEmpty,   7},
        {"t too long",                  {20.0},       tof1,   {21.0, 22.0}, {1.0}, 243, kSizes,   6},
        {"k too short",                 {20.0, 25.0}, tof1,   {21.0, 26.0}, {1.0}, 243, kSizes,   6},
        // clang-format on
    };
    for (const auto& c : cases) {
        // A new object for each row, in mode 2, so that a premature switch to mode 1 or 3 would be
        // seen.
        auto tc = Make(1.0, 2.0e6, 0.25, c.stored, {}, 2);
        const QelTest::CaughtVukError e =
            QelTest::CatchVukError([&] { tc->AdaptToReference(c.reference, c.t, c.k); });
        ASSERT_TRUE(e.thrown) << c.what;
        EXPECT_EQ(e.line, c.line) << c.what;
        EXPECT_EQ(e.message, c.message) << c.what;
        EXPECT_EQ(e.source, kSource) << c.what;
        EXPECT_EQ(e.function, kAdaptFunction) << c.what;
        EXPECT_EQ(e.argumentCount, c.argumentCount) << c.what;
        EXPECT_EQ(tc->GetCompensationMode(), 2) << c.what;
        EXPECT_FALSE(tc->IsValid()) << c.what;
        // Comparing with a freshly made twin covers mode, temperatures and law in one step: a
        // refusal must come before the first write to them. IsEqual leaves the correction factors
        // out.
        EXPECT_TRUE(Functional(tc)->IsEqual(Functional(Make(1.0, 2.0e6, 0.25, c.stored))))
            << c.what;
    }
}

TEST(FunctionalTOF1Compensated, EqualityComparesModeTemperaturesAndLaw) {
    const Doubles t{20.0, 21.5};
    auto base = Make(1.0, 2.0e6, 0.25, t, {1.0}, 3);
    // The next double above 21.5, only 2^-48 away. Temperatures are compared without tolerance, so
    // even this step makes the objects differ.
    const double nextUp = std::nextafter(21.5, 100.0);
    EXPECT_TRUE(Functional(base)->IsEqual(Functional(base)));
    // Factors {1} against {9, 8}: neither their values nor their number count for equality. The
    // rows below can therefore leave them empty and still differ in just one respect.
    EXPECT_TRUE(Functional(base)->IsEqual(Functional(Make(1.0, 2.0e6, 0.25, t, {9.0, 8.0}, 3))));
    EXPECT_FALSE(
        Functional(base)->IsEqual(Functional(Make(1.0, 2.0e6, 0.25, {20.0, nextUp}, {}, 3))));
    EXPECT_FALSE(Functional(base)->IsEqual(Functional(Make(1.0, 2.0e6, 0.25, {20.0}, {}, 3))));
    EXPECT_FALSE(Functional(base)->IsEqual(Functional(Make(1.0, 2.0e6, 0.25, t, {}, 1))));
    EXPECT_FALSE(Functional(base)->IsEqual(Functional(Make(1.5, 2.0e6, 0.25, t, {}, 3))));
    auto otherCalibMode = Make(1.0, 2.0e6, 0.25, t, {}, 3);
    // Changes the law's calibration mode while the compensation mode stays 3; the two are separate
    // fields and both count.
    Law(otherCalibMode)->SetCalibMode(0);
    EXPECT_FALSE(Functional(base)->IsEqual(Functional(otherCalibMode)));
    EXPECT_FALSE(Functional(base)->IsEqual(CVUKPtr<ICalibrationConstantsFunctional>()));
    // Plain TOF1 constants are no compensated constants, but they compare their TOF1 values.
    auto tof1 = CreateCalibrationConstantsFunctionalTOF1(1.0, 2.0e6, 0.25, -1);
    EXPECT_FALSE(Functional(base)->IsEqual(CVUKPtr<ICalibrationConstantsFunctional>(tof1)));
    // The result depends on which side is asked. Swapping the operands turns false into true, so
    // keep the order when changing these two lines.
    EXPECT_TRUE(tof1->IsEqual(Functional(base)));
}

TEST(FunctionalTOF1Compensated, CopiesOwnTheirLaw) {
    auto source = Make(1.0, 2.0e6, 0.25, {20.0}, {7.0}, 1);
    // Set after creation because Make has no argument for it. A value other than -1 shows that the
    // copies carry it along.
    Law(source)->SetCalibMode(4);
    CVUKPtr<Compensation> clone = source.Clone();
    ASSERT_TRUE(clone);
    EXPECT_TRUE(Functional(clone)->IsEqual(Functional(source)));
    // Checked on its own because IsEqual does not look at the factors.
    EXPECT_EQ(clone->GetCorrectionFactors(), Doubles{7.0});
    EXPECT_EQ(TextOf(clone), TextOf(source));
    // The clone must have a law of its own; with a shared one, this write would also turn the
    // source's D0 into 3.
    Law(clone)->SetD0(3.0);
    EXPECT_EQ(Law(source)->GetD0(), 1.0);

    // Built from other compensated constants: the same values in plain TOF1 constants of its own,
    // so its text is that of a single object and reads back.
    CalibrationConstantsFunctionalTOF1TemperatureCompensation fromSource(source);
    EXPECT_EQ(fromSource.GetD1(), 2.0e6);
    EXPECT_EQ(fromSource.GetCalibMode(), 4);
    std::string text;
    fromSource.Serialize(text);
    EXPECT_EQ(text, TextOf(source));
    // The temperatures were copied at construction, so a later change of the source does not reach
    // the new object.
    source->SetTemperatures({30.0});
    EXPECT_EQ(fromSource.GetTemperatures(), Doubles{20.0});

    // An empty source is refused with an error during construction, so no object without a law
    // comes into being.
    const QelTest::CaughtVukError e = QelTest::CatchVukError(
        [] { CalibrationConstantsFunctionalTOF1TemperatureCompensation(CVUKPtr<Compensation>()); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.line, 67);
    EXPECT_EQ(e.message, "tof1Consts");
}

TEST(FunctionalTOF1Compensated, CreateWithArgumentsByCountAndKind) {
    // Passes the boxes on unchanged, so wrong counts and kinds reach the class; a refusal comes
    // back as an empty pointer.
    const auto create = [](std::vector<CVUKPtr<IObject>> args) {
        return CVUKPtr<Compensation>(Veln::VUK::CreateVUKObjectWithArgs(
            GetCalibrationConstantsFunctionalTOF1TemperatureCompensationGuid(), kLibraryVersion,
            args));
    };
    // The arrays have two and one elements, so swapped temperatures and factors could not go
    // unnoticed.
    const CVUKPtr<IObject> r(MakeReal64(1.5)), i(MakeInt32(3)), a(MakeReal64Array({20.0, 21.0})),
        f(MakeReal64Array({0.5}));
    // A single argument is told apart by its kind: an array of doubles is taken as the
    // temperatures of an otherwise default object.
    auto temperaturesOnly = create({a});
    ASSERT_TRUE(temperaturesOnly);
    EXPECT_EQ(temperaturesOnly->GetTemperatures(), (Doubles{20.0, 21.0}));
    EXPECT_EQ(temperaturesOnly->GetCompensationMode(), 2);

    auto source = Make(1.0, 2.0e6, 0.25, {20.0}, {7.0}, 3);
    // The other kind of single argument is a compensated object, whose values are copied. The
    // result must be equal to the source and yet a different object.
    auto fromSource = create({CVUKPtr<IObject>(source)});
    ASSERT_TRUE(fromSource);
    EXPECT_TRUE(Functional(fromSource)->IsEqual(Functional(source)));
    EXPECT_FALSE(fromSource.IsSameObject(source));

    auto four = create({r, r, r, a});
    ASSERT_TRUE(four);
    EXPECT_EQ(four->GetCompensationMode(), 2);
    EXPECT_EQ(Law(four)->GetCalibMode(), -1);
    // The fifth of five arguments is the compensation mode and not the factors. Factors come in
    // only with six, where they stand before the mode.
    auto five = create({r, r, r, a, i});
    ASSERT_TRUE(five);
    EXPECT_EQ(five->GetCompensationMode(), 3);
    EXPECT_TRUE(five->GetCorrectionFactors().empty());
    auto six = create({r, r, r, a, f, i});
    ASSERT_TRUE(six);
    EXPECT_EQ(six->GetCorrectionFactors(), Doubles{0.5});
    EXPECT_EQ(Law(six)->GetD2(), 1.5);

    EXPECT_TRUE(create({}));
    EXPECT_FALSE(create({r})); // neither array nor source
    // Plain TOF1 constants are not accepted as a source, although they hold a law.
    EXPECT_FALSE(create({CVUKPtr<IObject>(CreateCalibrationConstantsFunctionalTOF1())}));
    EXPECT_FALSE(create({CVUKPtr<IObject>()}));
    EXPECT_FALSE(create({r, r, r}));
    EXPECT_FALSE(create({r, r, r, r}));    // a double for the array
    EXPECT_FALSE(create({r, r, r, a, r})); // a double for the mode
    EXPECT_FALSE(create({r, r, r, a, f, i, i}));
}

// Text of (1.5, 2e6 -> c1 0.5, 0.25, temperatures {20, 21.5}, factors {}, mode 2): the TOF1 text,
// the mode, two placeholder zeros, the two vectors, then c0 c1 c2 and the digit 0.
TEST(FunctionalTOF1Compensated, TextIsTheLawThenTheTemperatureData) {
    // The default law ends the text as c0 c1 c2 = 0 1 0, followed by the digit, while the same law
    // opens it as D1 = 1000000.
    EXPECT_EQ(TextOf(Default()), "0 1000000 0 -1 2 V1.0VectorDouble 0 V1.0VectorDouble 0 "
                                 "V1.0VectorDouble 0 0 1 0 0 ");
    auto tc = Make(1.5, 2.0e6, 0.25, {20.0, 21.5});
    const std::string text = TextOf(tc);
    // The placeholder vector has as many zeros as there are temperatures: two here, none in the
    // default text.
    EXPECT_EQ(text, "1.5 2000000 0.25 -1 2 V1.0VectorDouble 2 0 0 V1.0VectorDouble 2 20 21.5 "
                    "V1.0VectorDouble 0 1.5 0.5 0.25 0 ");
    std::string appended = "x";
    CVUKDynPtr<ICalibrationSerializationConstants>(tc)->Serialize(appended);
    EXPECT_EQ(appended, "x" + text);

    auto back = Default();
    // Reading ends after the correction factors. The law comes from the four numbers at the front,
    // so its second copy at the end is returned as the rest.
    EXPECT_EQ(Read(back, text), " 1.5 0.5 0.25 0 ");
    EXPECT_TRUE(Functional(back)->IsEqual(Functional(tc)));
    EXPECT_EQ(back->GetTemperatures(), (Doubles{20.0, 21.5}));
}

TEST(FunctionalTOF1Compensated, TextReadsBackExactly) {
    const double third = 1.0 / 3.0;
    // Values that a careless writer or reader would lose: fractions without a finite binary form,
    // a negative zero, and very small and very large numbers. Three temperatures with two factors
    // show that each vector carries its own count.
    auto tc = Make(0.1, third * 1.0e6, -0.0, {0.1, -40.25, 1e-300}, {third, 1e300}, 7);
    Law(tc)->SetCalibMode(5);
    auto back = Default();
    Read(back, TextOf(tc));
    EXPECT_TRUE(Functional(back)->IsEqual(Functional(tc)));
    EXPECT_EQ(back->GetCompensationMode(), 7); // stored as read, not through SetTemperatures
    EXPECT_EQ(back->GetTemperatures(), tc->GetTemperatures());
    EXPECT_EQ(back->GetCorrectionFactors(), tc->GetCorrectionFactors());
    EXPECT_EQ(Law(back)->GetCalibMode(), 5);
    const double d1 = Law(back)->GetD1(), expected = third * 1.0e6;
    // Compares the bits, since IsEqual allows a small relative difference in the law and would not
    // notice a last digit lost.
    EXPECT_EQ(std::memcmp(&d1, &expected, sizeof d1), 0);
    // 0.0 == -0.0 is true, so only the sign bit shows that the minus survived the text.
    EXPECT_TRUE(std::signbit(Law(back)->GetD2()));
}

TEST(FunctionalTOF1Compensated, DamagedTextsRaiseTheVectorError) {
    // Each text breaks off or goes wrong at a different stage. In the last one the law stops at x,
    // and this too surfaces as the vector error.
    const char* texts[] = {
        "",           // nothing
        "1 2 3 -1",   // no temperature data
        "1 2 3 -1 2", // no placeholder
        "1 2 3 -1 x V1.0VectorDouble 0 V1.0VectorDouble 0 V1.0VectorDouble 0", // mode no number
        "1 2 3 -1 2 V1.0VectorDouble 1 0 V1.0VectorDouble 1",                  // temperatures cut
        "1 2 3 -1 2 V1.0VectorDouble 0 V1.0VectorDouble 0", // no correction factors
        "1 2 3 -1 2 V1.0VectorDouble 2000000000 0",         // a count beyond the text
        "1 2 x -1 2 V1.0VectorDouble 0 V1.0VectorDouble 0 V1.0VectorDouble 0", // law damaged
    };
    for (const char* text : texts) {
        auto tc = Default();
        const QelTest::CaughtVukError e = QelTest::CatchVukError([&] { Read(tc, text); });
        EXPECT_TRUE(e.thrown) << text;
        // All of these texts end in the same error at the same line, so the error does not tell
        // which part was damaged.
        EXPECT_EQ(e.line, 205) << text;
        EXPECT_EQ(e.message, "vector deserialization") << text;
    }
    // The trailing coefficients and digit are not read: a text cut there reads completely.
    auto tc = Default();
    // The text holds the law 1 2 3 -1, mode 1, one placeholder zero, the temperature 20 and no
    // factors. Nothing follows, so the rest is empty.
    EXPECT_EQ(Read(tc, "1 2 3 -1 1 V1.0VectorDouble 1 0 V1.0VectorDouble 1 20 V1.0VectorDouble 0"),
              "");
    // The mode stays 1 as read, although SetTemperatures would have put it to 2.
    EXPECT_EQ(tc->GetCompensationMode(), 1);
    EXPECT_EQ(tc->GetTemperatures(), Doubles{20.0});
}

} // namespace
