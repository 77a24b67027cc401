// The space-charge constants FTMSSC4 and FTMSSC56: corrected coefficients per space-charge mode
// (worked out in the comments), the wrapped constants' checks and isolation, copies, equality.
#include "support/FrameworkEnvironment.h"
#include "support/VukErrorCapture.h"

#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/Boxing.h"
#include "registry/TypedCreationHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

using FTMS = CVUKPtr<ICalibrationConstantsFunctionalFTMS>;
using Functional = CVUKPtr<ICalibrationConstantsFunctional>;

// Covers two kinds of constants that wrap plain FTMS constants and add a space-charge correction,
// s times an entry of the list k, to the coefficients they report. The uncorrected values stay
// readable through the class interface, while the corrected ones come from the coefficient getters
// and depend on the space-charge mode. Wrapped constants are checked for type and mode when they
// are set, and copied both on the way in and on the way out. Such an object must therefore be
// changed through its own setters, never through the object it was filled from.
CVUKPtr<ICalibrationConstantsFunctionalFTMSSC4> MakeSC4(double a, double b, double s,
                                                        std::vector<double> k, int sccMode) {
    return CreateComponentWithArgs<ICalibrationConstantsFunctionalFTMSSC4>(
        GetCalibrationConstantsFunctionalFTMSSC4Guid(), a, b, s, k, sccMode);
}

// FTMSSC56 over FTMS1356 constants q0 = 2, q1 = 3, q2 = 1e-9 in mode 5.
CVUKPtr<ICalibrationConstantsFunctionalFTMSSC56> MakeSC56(double s, std::vector<double> k,
                                                          int sccMode) {
    // This kind has no creation by values, so the default object is filled step by step.
    auto sc = CreateCalibrationConstantsFunctionalFTMSSC56();
    // The helper takes q2 first, then q0, q1 and the mode.
    sc->SetDecorateeConsts(FTMS(CreateCalibrationConstantsFunctionalFTMS1356(1e-9, 2, 3, 5)));
    sc->SetSCCParameter0(s);
    sc->SetSCCCoefficients0(k);
    sc->SetSCCMode(sccMode);
    return sc;
}

TEST(SpaceCharge, DefaultObjects) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    auto sc4 = CreateCalibrationConstantsFunctionalFTMSSC4();
    ASSERT_TRUE(sc4);
    EXPECT_EQ(sc4->GetCalibMode(), 4);
    EXPECT_EQ(sc4->GetIgnoreRawOffset(), 4);
    EXPECT_EQ(sc4->GetCalibrationStrategy(), 11);
    EXPECT_TRUE(sc4->IsSCC());
    EXPECT_EQ(sc4->GetSCCMode(), 0);
    EXPECT_TRUE(sc4->GetSCCCoefficients0().empty());
    EXPECT_TRUE(sc4->GetSCCCoefficients1().empty());
    CVUKDynPtr<ICalibrationConstantsFunctionalComputationLinear> view(sc4);
    EXPECT_EQ(view->GetCoefficient0(), 0.0);
    // The default slope is 1, not 0.
    EXPECT_EQ(view->GetCoefficient1(), 1.0);
    // Neither kind offers the text interface, so the query gives an empty pointer.
    EXPECT_FALSE(CVUKDynPtr<ICalibrationSerializationConstants>(sc4));

    auto sc56 = CreateCalibrationConstantsFunctionalFTMSSC56();
    ASSERT_TRUE(sc56);
    EXPECT_EQ(sc56->GetCalibMode(), 5);
    EXPECT_FALSE(sc56->GetRootFlag());
    EXPECT_EQ(sc56->GetCalibrationStrategy(), 11);
    EXPECT_TRUE(sc56->IsSCC());
    EXPECT_FALSE(CVUKDynPtr<ICalibrationSerializationConstants>(sc56));
    // Only the default creation: any argument list gives nothing.
    std::vector<CVUKPtr<IObject>> one{CVUKPtr<IObject>(MakeInt32(1))};
    EXPECT_FALSE(Veln::VUK::CreateVUKObjectWithArgs(GetCalibrationConstantsFunctionalFTMSSC56Guid(),
                                                    "2.1.73.0", one));
}

TEST(SpaceCharge, SC4CorrectsTheConstantCoefficientInModeOne) {
    // a = 2, b = 3, s = 0.5, k = {4}: c0 = -2 + 0.5 * 4 = 0 in mode 1, else -2; c1 = 3.
    auto sc = MakeSC4(2, 3, 0.5, {4.0}, 1);
    ASSERT_TRUE(sc);
    CVUKDynPtr<ICalibrationConstantsFunctionalComputationLinear> view(sc);
    const struct {
        int sccMode;
        double c0;
    } cases[] = {{1, 0.0}, {0, -2.0}, {2, -2.0}, {-1, -2.0}};
    // One object runs through the modes, so the correction is worked out at each read from the
    // uncorrected a and is not added up. Any mode other than 1 gives -2.
    for (const auto& c : cases) {
        sc->SetSCCMode(c.sccMode);
        EXPECT_EQ(view->GetCoefficient0(), c.c0) << c.sccMode;
        EXPECT_EQ(view->GetCoefficient1(), 3.0);
        EXPECT_EQ(sc->GetA(), 2.0); // the class interface is uncorrected
    }
    // Mode 1 with no coefficient: bounds-checked.
    sc->SetSCCCoefficients0({});
    // The loop above left the mode at -1, in which the empty list is not looked at and nothing
    // would be thrown.
    sc->SetSCCMode(1);
    EXPECT_THROW(view->GetCoefficient0(), std::out_of_range);
    // Setters of the mode, the flag and the view do nothing.
    view->SetCoefficient0(9.0);
    sc->SetCalibMode(0);
    sc->SetIgnoreRawOffset(1);
    sc->AssimilateIndexOffset(3.0);
    EXPECT_EQ(sc->GetA(), 2.0);
    EXPECT_EQ(sc->GetCalibMode(), 4);
    EXPECT_EQ(sc->GetIgnoreRawOffset(), 4);
}

TEST(SpaceCharge, SC56CorrectsPerMode) {
    // q0 = 2, q1 = 3, q2 = 1e-9, s = 0.5, k = {4, 6}: mode 2: c0 = 2 + 2 = 4, c1 = 3 + 3 = 6;
    // mode 1: c0 = 4, c1 = 3; mode 0: 2 and 3. c2 is never corrected.
    const struct {
        int sccMode;
        double c0, c1;
    } cases[] = {{2, 4, 6}, {1, 4, 3}, {0, 2, 3}, {3, 2, 3}};
    for (const auto& c : cases) {
        auto sc = MakeSC56(0.5, {4.0, 6.0}, c.sccMode);
        EXPECT_EQ(sc->GetCoefficient0(), c.c0) << c.sccMode;
        EXPECT_EQ(sc->GetCoefficient1(), c.c1) << c.sccMode;
        // The square is taken from the corrected value: 6 * 6 = 36 in mode 2, 9 in the other rows.
        EXPECT_EQ(sc->GetCoefficient1Squared(), c.c1 * c.c1) << c.sccMode;
        EXPECT_EQ(sc->GetCoefficient2(), 1e-9);
        EXPECT_EQ(sc->GetQ0(), 2.0);
    }
    // The length of the list is not checked when it is set. In mode 2 c0 needs the first entry and
    // works, 2 + 0.5 * 4 = 4, while c1 needs a second one and throws.
    auto short56 = MakeSC56(0.5, {4.0}, 2);
    EXPECT_EQ(short56->GetCoefficient0(), 4.0);
    EXPECT_THROW(short56->GetCoefficient1(), std::out_of_range);
    EXPECT_THROW(short56->GetCoefficient1Squared(), std::out_of_range);
    // Mode, flag and root flag pass to the wrapped constants.
    short56->SetCalibMode(3);
    EXPECT_EQ(short56->GetCalibMode(), 3);
    short56->SetIgnoreRawOffset(1);
    EXPECT_EQ(short56->GetIgnoreRawOffset(), 1);
    short56->AssimilateIndexOffset(2.0);
    // The assimilation reaches the wrapped constants and clears the flag set above, unlike the
    // FTMSSC4 object, which ignores the call.
    EXPECT_EQ(short56->GetIgnoreRawOffset(), 0);
    // Mode 0 is not one the wrapped FTMS1356 constants accept, and their error comes through.
    EXPECT_TRUE(QelTest::CatchVukError([&] { short56->SetCalibMode(0); }).thrown);
}

TEST(SpaceCharge, WrappedConstantsAreCheckedAndNeverShared) {
    const auto error = [](auto&& sc, FTMS constants) {
        return QelTest::CatchVukError([&] { sc->SetDecorateeConsts(constants); });
    };
    auto sc4 = MakeSC4(2, 3, 0.5, {4.0}, 1);
    // The type is checked before the mode. FTMS04 constants in mode 0 have the right type and fail
    // at the second check, while FTMS1356 constants and an empty pointer fail at the first. The
    // message is the same for both, so the line field tells them apart.
    const struct {
        FTMS constants;
        int line;
    } sc4Cases[] = {
        {FTMS(CreateCalibrationConstantsFunctionalFTMS04(1, 2, 0)), 89},
        {FTMS(CreateCalibrationConstantsFunctionalFTMS1356(0, 1, 2, 5)), 83},
        {FTMS(), 83},
    };
    for (const auto& c : sc4Cases) {
        const QelTest::CaughtVukError e = error(sc4, c.constants);
        EXPECT_TRUE(e.thrown);
        EXPECT_EQ(e.line, c.line);
        EXPECT_EQ(e.message, "invalid calibration constants: icr mode invalid");
        EXPECT_EQ(e.source, R"(.\CalibrationConstantsFunctionalFTMSSC4Impl)");
        // A refused object leaves the earlier wrapped constants in place.
        EXPECT_EQ(sc4->GetA(), 2.0);
    }
    auto sc56 = CreateCalibrationConstantsFunctionalFTMSSC56();
    EXPECT_EQ(error(sc56, FTMS(CreateCalibrationConstantsFunctionalFTMS04(1, 2, 4))).line, 59);
    // FTMS1356 constants can be created in mode 1, but this kind refuses to wrap them in it; modes
    // 5 and 6 are accepted.
    EXPECT_EQ(error(sc56, FTMS(CreateCalibrationConstantsFunctionalFTMS1356(0, 1, 2, 1))).line, 64);
    auto six = CreateCalibrationConstantsFunctionalFTMS1356(0, 1, 2, 6);
    sc56->SetDecorateeConsts(FTMS(six));
    EXPECT_EQ(sc56->GetCalibMode(), 6);
    // Changing the caller's object, or the copy handed out, does not reach the wrapped one.
    six->SetQ0(42.0);
    EXPECT_EQ(sc56->GetQ0(), 1.0);
    FTMS handedOut = sc56->GetDecorateeConsts();
    // The copy handed out is equal to what was set, so the change that follows tests separation
    // and not a wrong value.
    EXPECT_TRUE(
        handedOut->IsEqual(Functional(CreateCalibrationConstantsFunctionalFTMS1356(0, 1, 2, 6))));
    CVUKDynPtr<ICalibrationConstantsFunctionalFTMS1356>(handedOut)->SetQ0(7.0);
    EXPECT_EQ(sc56->GetQ0(), 1.0);

    // The four-element creation wraps a copy and raises for anything but FTMS04 constants.
    auto ftms04 = CreateCalibrationConstantsFunctionalFTMS04(5, 6, 4);
    // The elements are constants, s, k and the space-charge mode. Leaving out the constants, as in
    // the last check of this test, gives an empty pointer.
    auto wrapped = CreateComponentWithArgs<ICalibrationConstantsFunctionalFTMSSC4>(
        GetCalibrationConstantsFunctionalFTMSSC4Guid(), ftms04, 0.5, std::vector<double>{1.0}, 1);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->GetA(), 5.0);
    // The creation applies the same type check as SetDecorateeConsts, so it raises here with the
    // same line field and does not return an empty pointer.
    EXPECT_EQ(QelTest::CatchVukError([&] {
                  CreateComponentWithArgs<ICalibrationConstantsFunctionalFTMSSC4>(
                      GetCalibrationConstantsFunctionalFTMSSC4Guid(),
                      CreateCalibrationConstantsFunctionalFTMS1356(0, 1, 2, 5), 0.5,
                      std::vector<double>{1.0}, 1);
              }).line,
              83);
    EXPECT_FALSE(CreateComponentWithArgs<ICalibrationConstantsFunctionalFTMSSC4>(
        GetCalibrationConstantsFunctionalFTMSSC4Guid(), 0.5, std::vector<double>{1.0}, 1));
}

TEST(SpaceCharge, CopiesOwnTheirWrappedConstants) {
    auto sc4 = MakeSC4(2, 3, 0.5, {4.0}, 1);
    // Parameter 1 and coefficients 1 take no part in IsEqual, so their copying has to be checked
    // field by field.
    sc4->SetSCCParameter1(7.0);
    sc4->SetSCCCoefficients1({8.0});
    auto copy = CVUKDynPtr<ICalibrationConstantsFunctionalFTMSSC4>(sc4.Clone());
    EXPECT_EQ(copy->GetSCCParameter0(), 0.5);
    EXPECT_EQ(copy->GetSCCParameter1(), 7.0);
    EXPECT_EQ(copy->GetSCCCoefficients0(), std::vector<double>{4.0});
    EXPECT_EQ(copy->GetSCCCoefficients1(), std::vector<double>{8.0});
    EXPECT_EQ(copy->GetSCCMode(), 1);
    EXPECT_TRUE(copy->IsEqual(sc4));
    // SetA writes to the wrapped constants. If the copy shared them with the original, a would
    // change there too.
    copy->SetA(9.0);
    EXPECT_EQ(sc4->GetA(), 2.0);
    auto sc56 = MakeSC56(0.5, {4.0, 6.0}, 2);
    auto copy56 = CVUKDynPtr<ICalibrationConstantsFunctionalFTMSSC56>(sc56.Clone());
    copy56->SetQ0(9.0);
    EXPECT_EQ(sc56->GetQ0(), 2.0);
}

TEST(SpaceCharge, Equality) {
    // About 8.9e-16 above 4.0. FTMSSC4 compares its list exactly and sees a difference, while
    // FTMSSC56 applies a tolerance and does not.
    const double oneUlpAbove4 = std::nextafter(4.0, 5.0);
    auto sc4 = MakeSC4(2, 3, 0.5, {4.0}, 1);
    auto sc4Other = MakeSC4(2, 3, 0.5, {4.0}, 1);
    sc4Other->SetSCCParameter1(1.0);
    sc4Other->SetSCCCoefficients1({1.0});
    EXPECT_TRUE(sc4->IsEqual(sc4Other)); // parameter 1 and coefficients 1 are not compared
    EXPECT_FALSE(sc4->IsEqual(MakeSC4(2, 3, 0.5, {oneUlpAbove4}, 1)));
    EXPECT_FALSE(sc4->IsEqual(MakeSC4(2, 3, 0.5, {4.0}, 2)));
    EXPECT_FALSE(sc4->IsEqual(MakeSC4(2, 3, 0.6, {4.0}, 1)));
    EXPECT_FALSE(sc4->IsEqual(Functional(CreateCalibrationConstantsFunctionalFTMS04(2, 3, 4))));
    EXPECT_TRUE(MakeSC56(0.5, {4.0}, 1)->IsEqual(MakeSC56(0.5, {oneUlpAbove4}, 1)));
    EXPECT_FALSE(MakeSC56(0.5, {4.0}, 1)->IsEqual(MakeSC56(0.5, {4.0, 1.0}, 1)));
    auto otherQ2 = MakeSC56(0.5, {4.0}, 1);
    // The two values are just 1e-9 apart and must still count as different, so the tolerance has
    // to be far finer than that.
    otherQ2->SetQ2(2e-9);
    EXPECT_FALSE(MakeSC56(0.5, {4.0}, 1)->IsEqual(otherQ2));
    auto otherRoot = MakeSC56(0.5, {4.0}, 1);
    otherRoot->SetRootFlag(true);
    EXPECT_TRUE(MakeSC56(0.5, {4.0}, 1)->IsEqual(otherRoot)); // the root flag is not compared
    // Plain FTMS04 constants compare with space-charge ones through the FTMS04 interface, which
    // reports the flag 4.
    EXPECT_FALSE(CreateCalibrationConstantsFunctionalFTMS04(2, 3, 4)->IsEqual(sc4));
    // The same a, b and mode as the constants before, but with the flag given as 4. That matches
    // what the space-charge object reports, and the result turns to equal.
    auto withFour = CreateComponentWithArgs<ICalibrationConstantsFunctionalFTMS04>(
        GetCalibrationConstantsFunctionalFTMS04Guid(), 2.0, 3.0, 4, 4);
    EXPECT_TRUE(withFour->IsEqual(sc4));
}

} // namespace
