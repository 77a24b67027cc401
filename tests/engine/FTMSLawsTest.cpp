// The FTMS transformators: the four laws in both directions (worked out by hand in the comments),
// the index clamp and its nearest indices, how the physical constants follow the functional ones,
// and the object operations particular to FTMS.
#include "EngineFixtures.h"
#include "FTMSFixtures.h"
#include "support/VukErrorCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace {

using namespace EngineTest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kComplex =
    "complex valued solution in computation due to invalid calibration constants/value range";

TEST(FTMSLaws, QuadraticLawsBothDirections) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    // c0 = 10, c1 = 2, c2 = 0.5, P(u) = (2u + 10) + 0.5 u^2.
    // FTMS15: R(1) = P(1) = 12.5; M(12.5): d = -2.5, D = 4 + 5 = 9, t = (3 + 2) * -0.5 = -2.5,
    // near root u = d / t = 1, far root u = t / c2 = -5; R(-1) = P(-1) = 8.5; M(8.5): d = 1.5,
    // D = 4 - 3 = 1, t = -1.5, u = -1.
    auto near15 = MakeFTMS15(10, 2, 0.5, true);
    ASSERT_TRUE(near15);
    EXPECT_EQ(near15->MassToRaw(1.0), 12.5);
    EXPECT_EQ(near15->RawToMass(12.5), 1.0);
    EXPECT_EQ(near15->MassToRaw(-1.0), 8.5);
    EXPECT_EQ(near15->RawToMass(8.5), -1.0);
    EXPECT_EQ(MakeFTMS15(10, 2, 0.5, false)->RawToMass(12.5), 1.0 / -5.0);
    // FTMS36 uses the same polynomial from raw to mass.
    auto near36 = MakeFTMS36(10, 2, 0.5, true);
    EXPECT_EQ(near36->RawToMass(1.0), 12.5);
    EXPECT_EQ(near36->MassToRaw(12.5), 1.0);
    EXPECT_EQ(near36->RawToMass(-1.0), 8.5);
    EXPECT_EQ(near36->MassToRaw(8.5), -1.0);
    EXPECT_EQ(MakeFTMS36(10, 2, 0.5, false)->MassToRaw(12.5), -0.2);
    // Negative c1 takes the sign: c0 = 0, c1 = -2, c2 = 0.5: R(1) = -1.5; M(-1.5): d = 1.5,
    // D = 4 - 3 = 1, t = (1 * -1 - 2) * -0.5 = 1.5, u = 1.
    EXPECT_EQ(MakeFTMS15(0, -2, 0.5, true)->RawToMass(-1.5), 1.0);
}

TEST(FTMSLaws, DefaultObjects) {
    auto ftms04 =
        CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorFTMS04Guid());
    auto ftms2 = CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorFTMS2Guid());
    auto ftms15 =
        CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorFTMS15Guid());
    auto ftms36 =
        CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorFTMS36Guid());
    ASSERT_TRUE(ftms04 && ftms2 && ftms15 && ftms36);
    // FTMS04: raw = 1 / m; FTMS2: raw = m.
    EXPECT_EQ(ftms04->MassToRaw(2.0), 0.5);
    EXPECT_EQ(ftms04->RawToMass(0.25), 4.0);
    EXPECT_EQ(ftms2->MassToRaw(2.0), 2.0);
    // c0 = 0, c1 = 1, c2 = 0, far root: FTMS15 R(m) = 1/m + (1/m^2) * 0, so R(0) = inf + inf * 0
    // = NaN; M(f): d = -f, D = 1, t = -1, u = t / 0 = -inf, mass = 1 / -inf = -0.0.
    EXPECT_EQ(ftms15->MassToRaw(4.0), 0.25);
    EXPECT_TRUE(std::isnan(ftms15->MassToRaw(0.0)));
    for (double raw : {-3.0, 0.5, 1e6}) {
        EXPECT_EQ(ftms15->RawToMass(raw), 0.0);
        EXPECT_TRUE(std::signbit(ftms15->RawToMass(raw))) << raw;
        EXPECT_TRUE(std::signbit(ftms36->MassToRaw(raw))) << raw;
    }
    EXPECT_EQ(ftms36->RawToMass(4.0), 0.25);
    EXPECT_EQ(ftms15->GetCalibMode(), 1);
    EXPECT_EQ(ftms36->GetCalibMode(), 3); // so that its text reads back as FTMS36
    EXPECT_EQ(ftms04->GetCalibMode(), 0);
    EXPECT_EQ(ftms2->GetCalibMode(), 2);
    for (const auto& t : {ftms04, ftms2, ftms15, ftms36}) {
        EXPECT_EQ(t->GetCalibrationStrategy(), 3);
        EXPECT_EQ(CVUKDynPtr<ICalibrationSerializationTransformators>(t)->GetSerializationType(),
                  257);
        EXPECT_EQ(CVUKDynPtr<ICalibrationSerializationTransformators>(t)->GetPrefix(),
                  "V3.0CICRCalibrationConstants");
    }
}

TEST(FTMSLaws, NoRealRootRaises) {
    // c0 = 0, c1 = 1, c2 = 1: M(-1): d = 1, D = 1 - 4 = -3.
    auto t = MakeFTMS15(0, 1, 1, true);
    try {
        t->RawToMass(-1.0);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), kComplex);
    }
    EXPECT_THROW(MakeFTMS36(0, 1, 1, true)->MassToRaw(-1.0), std::logic_error);
    EXPECT_TRUE(std::isnan(MakeFTMS15(0, 1, kNaN, true)->RawToMass(-1.0))); // NaN D passes
    for (std::size_t n : {99u, 100u}) {
        std::vector<double> raws(n, -1.0);
        try {
            t->RawToMass(raws);
            FAIL() << n;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), n == 99 ? kComplex
                                           : "a transformation failed, most likely due to bad "
                                             "calibration constants")
                << n;
        }
    }
}

TEST(FTMSLaws, FTMS04OnAnIndexAxis) {
    // x = 1e5, y = 9e5, n = 1000, mode 0: A0 = 1e6, A1 = -9e5 / 999 = -900.9009009009009;
    // A = 0, B = 1e8: raw = 1e8 / m.
    auto t = MakeFTMS04(0, 1e8, 0, 1e5, 9e5, 1000);
    EXPECT_EQ(t->IndexToMass(0), 100.0);     // raw 1e6
    EXPECT_EQ(t->IndexToMass(999), 1000.0);  // raw 1e5
    EXPECT_EQ(t->IndexToMass(1500), 1000.0); // clamped to 999
    EXPECT_EQ(t->MassToIndex(500.0), 888.0); // raw 2e5: -8e5 / A1 = 888
    EXPECT_EQ(t->MassToNearestIndex(500.0), 888);
    EXPECT_EQ(t->MassToIndex(50.0), 0.0);     // -1110, clamped
    EXPECT_EQ(t->MassToIndex(2000.0), 999.0); // 1054.5, clamped
    EXPECT_EQ(t->MassToNearestIndex(2000.0), 999);
    // Mode 4: A1 = -9e5 / 1000 = -900; raw(999) = 100900; m = 1e8 / 100900.
    auto four = MakeFTMS04(0, 1e8, 4, 1e5, 9e5, 1000);
    EXPECT_EQ(four->IndexToMass(999), 1.0 / (100900.0 / 1e8));
}

TEST(FTMSLaws, IndexClampAndNearestIndex) {
    // FTMS2 in mode 2 over N = 1000 points: raw is the clamped index.
    auto t = MakeFTMS2(1000);
    const struct {
        double raw, index;
        int nearest;
    } cases[] = {
        {999.7, 999.7, 999}, // kept, and capped at the last sample
        {999.4, 999.4, 999}, {999.6, 999.6, 999}, {1000, 999, 999},
        {1500, 999, 999},    {-3, 0, 0},          {499.5, 499.5, 500},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t->RawToIndex(c.raw), c.index) << c.raw;
        EXPECT_EQ(t->RawToNearestIndex(c.raw), c.nearest) << c.raw;
        EXPECT_EQ(t->MassToNearestIndex(c.raw), c.nearest) << c.raw;
    }
    EXPECT_TRUE(std::isnan(t->RawToIndex(kNaN)));
    EXPECT_EQ(t->IndexToRaw(1500.0), 999.0);
    EXPECT_EQ(t->IndexToRaw(-2), 0.0);
    EXPECT_EQ(t->IndexToRaw(500.5), 500.5);
    // The vector forms clamp alike.
    std::vector<int> nearest;
    t->RawToNearestIndex(std::vector<double>(150, 999.6), nearest);
    EXPECT_EQ(nearest, std::vector<int>(150, 999));
    std::vector<double> masses;
    t->IndexToMass(998, 1005, masses);
    EXPECT_EQ(masses, (std::vector<double>{998, 999, 999, 999, 999, 999, 999, 999}));

    // N = 0 clamps every index but NaN to 0.
    auto empty = MakeFTMS2(0);
    empty->SetIndexOffset(3.0);
    EXPECT_EQ(empty->RawToIndex(5.0), 0.0);
    EXPECT_EQ(empty->RawToIndex(-5.0), 0.0);
    EXPECT_EQ(empty->IndexToRaw(7.0), 3.0); // (0 + 3) * 1 + 0
    EXPECT_EQ(empty->RawToNearestIndex(5.0), 0);
}

TEST(FTMSLaws, PhysicalConstantsFollowTheFunctionalOnes) {
    // x = 100, y = 900, n = 10: mode 0 gives A1 = -100, mode 4 A1 = -90.
    auto t = MakeFTMS04(0, 1, 0, 100, 900, 10);
    auto ftms = CVUKDynPtr<ICalibrationTransformatorFTMS>(t);
    EXPECT_EQ(t->IndexToRaw(1.0), 900.0);
    // New functional constants in mode 4: the physical mode changes and the axis follows at once,
    // as in a copy of the object.
    t->SetFunctionalConstants(CVUKPtr<ICalibrationConstantsFunctional>(
        CreateCalibrationConstantsFunctionalFTMS04(0, 1, 4)));
    EXPECT_EQ(
        CVUKDynPtr<ICalibrationConstantsPhysicalFTMS>(t->GetPhysicalConstants())->GetIcrMode(), 4);
    EXPECT_EQ(t->IndexToRaw(1.0), 910.0);
    EXPECT_EQ(CVUKDynPtr<ICalibrationTransformator>(t.Clone())->IndexToRaw(1.0), 910.0);
    // SetCalibMode and SetIgnoreRawOffset likewise.
    t->SetCalibMode(0);
    EXPECT_EQ(t->IndexToRaw(1.0), 900.0);
    ftms->SetIgnoreRawOffset(1);
    EXPECT_EQ(ftms->GetIgnoreRawOffset(), 1);
    EXPECT_EQ(t->IndexToRaw(1.0), 800.0); // A0 = y = 900
    EXPECT_EQ(CVUKDynPtr<ICalibrationConstantsPhysicalFTMS>(t->GetPhysicalConstants())
                  ->GetIgnoreRawOffset(),
              1);
}

TEST(FTMSLaws, ModesOfAnotherClassAreRefused) {
    // Each class converts with its own modes only, so that its text reads back as the same class.
    auto t15 = MakeFTMS15(10, 2, 0.5, true);
    const QelTest::CaughtVukError e = QelTest::CatchVukError([&] { t15->SetCalibMode(3); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "invalid calibration constants: icr mode invalid");
    EXPECT_EQ(t15->GetCalibMode(), 5);
    t15->SetCalibMode(1);
    EXPECT_EQ(t15->GetCalibMode(), 1);
    const QelTest::CaughtVukError wrong = QelTest::CatchVukError([&] {
        t15->SetFunctionalConstants(
            CVUKPtr<ICalibrationConstantsFunctional>(MakeFTMS1356(0, 1, 0, 3, true)));
    });
    EXPECT_TRUE(wrong.thrown);
    EXPECT_EQ(t15->MassToRaw(1.0), 12.5);
    auto t04 = MakeFTMS04(0, 1, 4, 0, 1, 10);
    EXPECT_TRUE(QelTest::CatchVukError([&] { t04->SetCalibMode(2); }).thrown);
    // Constants built with a mode no class converts with.
    EXPECT_TRUE(QelTest::CatchVukError([&] { MakeFTMS04(0, 1, 7, 0, 1, 10); }).thrown);
}

TEST(FTMSLaws, ModesAreJudgedByTheConstantsFirst) {
    // A mode the functional constants refuse raises their error; a mode they take but the class
    // does not convert with raises the class's. Either way the object stays as it was.
    const char* kFTMS04 = "Invalid FTMS mode: 0 or 4 are possible";
    const char* kFTMS1356 = "Invalid FTMS Mode: 1, 3, 5 and 6 are valid";
    const char* kClass = "invalid calibration constants: icr mode invalid";
    const struct {
        const char* name;
        std::function<CVUKPtr<ICalibrationTransformator>()> make;
        std::set<int> accepted;
        std::set<int> classRefuses; // taken by the constants, not by the class
        const char* constantsMessage;
        int constantsLine;
        const char* constantsSource;
    } cases[] = {
        {"FTMS04",
         [] { return MakeFTMS04(0, 1e8, 4, 1e5, 9e5, 1000); },
         {0, 4},
         {},
         kFTMS04,
         99,
         R"(.\CalibrationConstantsFunctionalFTMS04Impl)"},
        {"FTMS15",
         [] { return MakeFTMS15(10, 2, 0.5, true, 0, 100, 1024); },
         {1, 5},
         {3, 6},
         kFTMS1356,
         119,
         R"(.\CalibrationConstantsFunctionalFTMS1356Impl)"},
        {"FTMS36",
         [] { return MakeFTMS36(10, 2, 0.5, true, 0, 100, 1024); },
         {3, 6},
         {1, 5},
         kFTMS1356,
         119,
         R"(.\CalibrationConstantsFunctionalFTMS1356Impl)"},
        {"FTMS2",
         [] { return MakeFTMS2(1000); },
         {2},
         {},
         kClass,
         83,
         R"(.\CalibrationConstantsFunctionalFTMS2Impl)"},
    };
    for (const auto& c : cases) {
        for (int mode = -1; mode <= 7; ++mode) {
            if (c.accepted.count(mode))
                continue;
            const auto t = c.make();
            const int before = t->GetCalibMode();
            const double raw = t->IndexToRaw(100.0);
            const QelTest::CaughtVukError e =
                QelTest::CatchVukError([&] { t->SetCalibMode(mode); });
            ASSERT_TRUE(e.thrown) << c.name << " " << mode;
            if (c.classRefuses.count(mode)) {
                EXPECT_EQ(e.message, kClass) << c.name << " " << mode;
                EXPECT_EQ(e.line, 130) << c.name << " " << mode;
                EXPECT_EQ(e.source, R"(.\CalibrationTransformatorFTMSImpl)") << c.name;
            } else {
                EXPECT_EQ(e.message, c.constantsMessage) << c.name << " " << mode;
                EXPECT_EQ(e.line, c.constantsLine) << c.name << " " << mode;
                EXPECT_EQ(e.source, c.constantsSource) << c.name << " " << mode;
            }
            EXPECT_EQ(t->GetCalibMode(), before) << c.name << " " << mode;
            EXPECT_EQ(CVUKDynPtr<ICalibrationConstantsPhysicalFTMS>(t->GetPhysicalConstants())
                          ->GetIcrMode(),
                      before)
                << c.name;
            EXPECT_EQ(t->IndexToRaw(100.0), raw) << c.name << " " << mode;
        }
    }
}

TEST(FTMSLaws, ConstantsOfAnotherFamilyAreRefused) {
    auto t = MakeFTMS04(0, 1e8, 0, 1e5, 9e5, 1000);
    EXPECT_TRUE(QelTest::CatchVukError([&] {
                    t->SetFunctionalConstants(
                        CVUKPtr<ICalibrationConstantsFunctional>(MakeTOF1(0, 1, 0)));
                }).thrown);
    EXPECT_TRUE(QelTest::CatchVukError([&] {
                    t->SetPhysicalConstants(
                        CVUKPtr<ICalibrationConstantsPhysical>(MakePhysicalTOF(0, 1)));
                }).thrown);
    EXPECT_EQ(t->IndexToMass(0), 100.0);
    // Empty pointers change nothing.
    t->SetFunctionalConstants(CVUKPtr<ICalibrationConstantsFunctional>());
    t->SetPhysicalConstants(CVUKPtr<ICalibrationConstantsPhysical>());
    EXPECT_EQ(t->IndexToMass(999), 1000.0);
    // Creation with constants of the wrong kind or count gives nothing.
    EXPECT_FALSE(CreateComponentWithArgs<ICalibrationTransformator>(
        GetCalibrationTransformatorFTMS15Guid(), MakeTOF1(0, 1, 0), MakeFTMSPhysical(0, 1, 2)));
    EXPECT_FALSE(CreateComponentWithArgs<ICalibrationTransformator>(
        GetCalibrationTransformatorFTMS04Guid(), MakeFTMSPhysical(0, 1, 2)));
}

TEST(FTMSLaws, IndexOffsetAssimilation) {
    // FTMS04, mode 0, x = 100, y = 900, n = 10: index offset 2 moves into the raw offset.
    auto t = MakeFTMS04(0, 1, 0, 100, 900, 10);
    t->SetIndexOffset(2.0);
    const double before = t->IndexToRaw(3.0); // (3 + 2) * -100 + 1000 = 500
    EXPECT_EQ(before, 500.0);
    t->AssimilateIndexOffset();
    EXPECT_EQ(t->GetIndexOffset(), 0.0);
    EXPECT_EQ(t->IndexToRaw(3.0), before);
    // FTMS2: raw is the index in mode 2, so the offset stays where it is.
    auto t2 = MakeFTMS2(1000);
    t2->SetIndexOffset(5.0);
    EXPECT_EQ(t2->IndexToRaw(0.0), 5.0);
    t2->AssimilateIndexOffset();
    EXPECT_EQ(t2->GetIndexOffset(), 5.0);
    EXPECT_EQ(t2->IndexToRaw(0.0), 5.0);
}

TEST(FTMSLaws, EqualityAndQuadraticFlag) {
    auto a = MakeFTMS15(10, 2, 0.5, true, 0, 100, 1024);
    auto b = MakeFTMS15(10, 2, 0.5, true, 0, 100, 1024);
    b->SetIndexOffset(3.0);
    EXPECT_TRUE(a->IsEqual(b));
    EXPECT_FALSE(a->IsEqual(MakeFTMS36(10, 2, 0.5, true, 0, 100, 1024)));
    EXPECT_FALSE(a->IsEqual(MakeFTMS15(10, 2, 0.5, true, 0, 100, 1025)));
    EXPECT_FALSE(MakeFTMS2(10)->IsEqual(MakeFTMS04(0, 1, 0, 0, 0, 10)));
    CVUKDynPtr<ICalibrationTransformatorFTMSQuadratic> quadratic(a);
    EXPECT_FALSE(quadratic->GetQuadraticFlag());
    quadratic->SetQuadraticFlag(true);
    EXPECT_TRUE(quadratic->GetQuadraticFlag());
    CVUKDynPtr<ICalibrationTransformatorFTMSQuadratic> copy(a.Clone());
    EXPECT_FALSE(copy->GetQuadraticFlag());
    EXPECT_TRUE(copy->IsEqual(a));
    for (std::size_t count : {1u, 3u}) {
        std::vector<CVUKPtr<IObject>> args(count, CVUKPtr<IObject>(MakeFTMSPhysical(0, 1, 2)));
        EXPECT_FALSE(Veln::VUK::CreateVUKObjectWithArgs(GetCalibrationTransformatorFTMS36Guid(),
                                                        "2.1.73.0", args));
    }
}

TEST(FTMSLaws, SpaceChargeConstants) {
    // FTMSSC4 with A = 2, B = 3, s = 0.5, k = {4}, mode 1: c0 = -2 + 2 = 0, c1 = 3: R(m) = 3 / m.
    auto sc4 = CreateComponentWithArgs<ICalibrationConstantsFunctionalFTMSSC4>(
        GetCalibrationConstantsFunctionalFTMSSC4Guid(), 2.0, 3.0, 0.5, std::vector<double>{4.0}, 1);
    auto t04 =
        AsTransformator(CreateCalibrationTransformatorFTMS04(sc4, MakeFTMSPhysical(0, 1, 2)));
    ASSERT_TRUE(t04);
    EXPECT_EQ(t04->MassToRaw(2.0), 1.5);
    EXPECT_EQ(t04->GetCalibrationStrategy(), 11);
    CVUKDynPtr<ICalibrationSerializationTransformators> serialization(t04);
    EXPECT_EQ(serialization->GetSerializationType(), 258);
    // No text form: an error, and nothing written.
    std::string text = "kept";
    const QelTest::CaughtVukError e =
        QelTest::CatchVukError([&] { serialization->SerializeDataToString(text); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "invalid calibration constants: space-charge constants have no text form");
    EXPECT_EQ(text, "kept");

    // FTMSSC56 over q2 = 0.5, q0 = 10, q1 = 2 (near root), s = 1, k = {1, 1}, mode 2:
    // c0 = 11, c1 = 3: FTMS15 R(1) = (3 + 11) + 0.5 = 14.5.
    auto sc56 = CreateCalibrationConstantsFunctionalFTMSSC56();
    auto wrapped = CreateCalibrationConstantsFunctionalFTMS1356(0.5, 10, 2, 5);
    wrapped->SetRootFlag(true);
    sc56->SetDecorateeConsts(CVUKPtr<ICalibrationConstantsFunctionalFTMS>(wrapped));
    sc56->SetSCCParameter0(1.0);
    sc56->SetSCCCoefficients0({1.0, 1.0});
    sc56->SetSCCMode(2);
    auto t15 =
        AsTransformator(CreateCalibrationTransformatorFTMS15(sc56, MakeFTMSPhysical(0, 1, 2)));
    ASSERT_TRUE(t15);
    EXPECT_EQ(t15->MassToRaw(1.0), 14.5);
    EXPECT_EQ(t15->RawToMass(14.5), 1.0);
    EXPECT_EQ(CVUKDynPtr<ICalibrationSerializationTransformators>(t15)->GetSerializationType(),
              258);
    EXPECT_TRUE(QelTest::CatchVukError([&] {
                    std::string out;
                    CVUKDynPtr<ICalibrationSerializationTransformators>(t15)->SerializeToString(
                        out);
                }).thrown);
}

} // namespace
