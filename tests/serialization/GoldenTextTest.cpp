// Golden calibration texts of TOF calibrations, worked out from the format by hand:
//
//   header  "V3.0CCalibrator " strategy " 1 " floor(indexOffset + 0.5) " " useBounds " " lower " "
//           upper " "   (no bounds checker: 0 -2147483648 2147483647)
//   HPC     " V1.0CHPCData " " Order " n-1 " vCoeff " vector " c2 " c2 " c0 " c0 " minMass " min
//           " maxMass " max " bUse " 0|1 " endCHPCData "; without a layer the fixed empty block
//   TOF     "V3.0CTOFCalibrationConstants " offset " " step " " d0 " " d1 " " d2 " " mode " " " "
//           (physical text, functional text, then the transformator's own blank)
// with doubles as printf's %.18g: 0.1 -> 0.100000000000000006, -0.00125 ->
// -0.00125000000000000003, 2.5e-9 -> 2.50000000000000005e-09, and 10, 2, 2000, 0.5 as written.
//
// Constants of all four: physical offset 10, step 2; TOF1 d0 0, d1 2000, mode 1; d2 0 gives the
// linear law, d2 0.5 the quadratic one.
#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <thread>
#include <vector>

#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreationHelpers.h"
#include "serialization/CalibrationTexts.h"
#include "support/CommaLocale.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

const std::string& kNoHPC = CalibrationTexts::kEmptyHPC;
const std::string kLinearPart = "V3.0CTOFCalibrationConstants 10 2 0 2000 0 1  ";
const std::string kQuadraticPart = "V3.0CTOFCalibrationConstants 10 2 0 2000 0.5 1  ";

const std::string kTOFLinear =
    "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647 " + kNoHPC + kLinearPart;
const std::string kTOFQuadratic =
    "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647 " + kNoHPC + kQuadraticPart;
const std::string kTOFLinearHPCBounds = "V3.0CCalibrator 1 1 3 1 10 500  V1.0CHPCData  Order 1 "
                                        "vCoeff V1.0VectorDouble 2 0.5 0.25  c2 0 "
                                        "c0 0 minMass 100 maxMass 300 bUse 1 endCHPCData " +
                                        kLinearPart;
const std::string kTOFQuadraticHPCBounds =
    "V3.0CCalibrator 1 1 7 1 0 8191  V1.0CHPCData  Order 2 vCoeff V1.0VectorDouble 3 "
    "0.100000000000000006 -0.00125000000000000003 2.50000000000000005e-09  c2 -0.125 c0 0.25 "
    "minMass 150.5 maxMass 2500 bUse 0 endCHPCData " +
    kQuadraticPart;

CVUKPtr<ICalibrationTransformatorFactorySerialization> Serializer() {
    return CreateComponent<ICalibrationTransformatorFactorySerialization>(
        kCalibrationTransformatorFactorySerializationGuid);
}

CVUKPtr<ICalibrationTransformator> TOF(double d2, double indexOffset = 0.0) {
    auto functional = CreateCalibrationConstantsFunctionalTOF1(0.0, 2000.0, d2, 1);
    auto physical = CreateCalibrationConstantsPhysicalTOF(10.0, 2.0);
    auto factory = CreateCalibrationTransformatorFactory();
    auto tof = factory->CreateTransformator(functional, physical);
    tof->SetIndexOffset(indexOffset);
    return tof;
}

CVUKPtr<ICalibrationTransformator> WithHPCAndBounds(CVUKPtr<ICalibrationTransformator> inner,
                                                    std::vector<double> coefficients, double c0,
                                                    double c2, double minMass, double maxMass,
                                                    bool use, double lower, double upper) {
    auto polynomial = CreateCalibrationPolynomialHPC(coefficients, c0, c2, minMass, maxMass);
    auto layer = CreateComponentWithArgs<ICalibrationTransformatorHPC>(
        GetCalibrationTransformatorHPCGuid(), inner, polynomial);
    layer->SetUse(use);
    return CVUKDynPtr<ICalibrationTransformator>(CreateComponentWithArgs<IObject>(
        GetCalibrationTransformatorIndexBoundsCheckerGuid(), layer, lower, upper));
}

struct Golden {
    const char* name;
    std::string text;
    CVUKPtr<ICalibrationTransformator> calibration;
};

std::vector<Golden> Goldens() {
    return {
        {"TOF linear", kTOFLinear, TOF(0.0)},
        {"TOF quadratic", kTOFQuadratic, TOF(0.5)},
        {"TOF linear, HPC, bounds", kTOFLinearHPCBounds,
         WithHPCAndBounds(TOF(0.0, 3.0), {0.5, 0.25}, 0.0, 0.0, 100.0, 300.0, true, 10.0, 500.0)},
        {"TOF quadratic, disabled HPC, bounds", kTOFQuadraticHPCBounds,
         WithHPCAndBounds(TOF(0.5, 7.0), {0.1, -0.00125, 2.5e-9}, 0.25, -0.125, 150.5, 2500.0,
                          false, 0.0, 8191.0)},
    };
}

std::string TypeName(const CVUKPtr<ICalibrationTransformator>& t) {
    return t->GetType()->GetName();
}

} // namespace

TEST(GoldenText, WrittenByteForByte) {
    const auto serializer = Serializer();
    for (const Golden& g : Goldens()) {
        ASSERT_TRUE(g.calibration) << g.name;
        std::string text;
        serializer->SerializeToString(g.calibration, text);
        EXPECT_EQ(text, g.text) << g.name;
    }
}

TEST(GoldenText, ReadBackEqualAndConvertingEveryIndexAlike) {
    const auto serializer = Serializer();
    for (const Golden& g : Goldens()) {
        const auto restored = serializer->DeserializeFromString(g.text);
        ASSERT_TRUE(restored) << g.name;
        EXPECT_TRUE(restored->IsEqual(g.calibration)) << g.name;
        EXPECT_TRUE(g.calibration->IsEqual(restored)) << g.name;
        std::vector<double> expected, actual;
        g.calibration->IndexToMass(0, 8191, expected);
        restored->IndexToMass(0, 8191, actual);
        EXPECT_EQ(actual, expected) << g.name;
        std::string again;
        serializer->SerializeToString(restored, again);
        EXPECT_EQ(again, g.text) << g.name;
    }
}

TEST(GoldenText, RestoredStacksHaveTheLayersTheTextNames) {
    const auto serializer = Serializer();
    EXPECT_EQ(TypeName(serializer->DeserializeFromString(kTOFLinear)),
              "Veln.QEL.Transformation.CalibrationTransformatorTOFLinear");
    EXPECT_EQ(TypeName(serializer->DeserializeFromString(kTOFQuadratic)),
              "Veln.QEL.Transformation.CalibrationTransformatorTOFQuadratic");

    const auto stack = serializer->DeserializeFromString(kTOFQuadraticHPCBounds);
    CVUKDynPtr<ICalibrationTransformatorIndexBoundsChecker> checker(stack);
    ASSERT_TRUE(checker);
    EXPECT_EQ(checker->GetLowerBound(), 0.0);
    EXPECT_EQ(checker->GetUpperBound(), 8191.0);
    CVUKDynPtr<ICalibrationTransformatorHPC> layer(checker->GetDecoratee());
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->GetUse());
    EXPECT_EQ(layer->GetHPCPolynomial()->GetCoefficients(),
              (std::vector<double>{0.1, -0.00125, 2.5e-9}));
    EXPECT_EQ(layer->GetHPCPolynomial()->GetC0(), 0.25);
    EXPECT_EQ(layer->GetHPCPolynomial()->GetC2(), -0.125);
    EXPECT_EQ(TypeName(layer->GetDecoratee()),
              "Veln.QEL.Transformation.CalibrationTransformatorTOFQuadratic");
    EXPECT_EQ(stack->GetIndexOffset(), 7.0);
    EXPECT_EQ(stack->GetCalibMode(), 1);
}

TEST(GoldenText, OlderHeadersAndTrailingTextRead) {
    const auto serializer = Serializer();
    const auto plain = TOF(0.0);
    // Version 1 holds only strategy and marker; version 2 reads like version 3.
    const auto v1 =
        serializer->DeserializeFromString("V1.0CCalibrator 1 109" + kNoHPC + kLinearPart);
    EXPECT_TRUE(v1->IsEqual(plain));
    EXPECT_EQ(v1->GetIndexOffset(), 0.0);
    const auto v2 = serializer->DeserializeFromString(
        "V2.0CCalibrator 1 100 0 2 5 9" + kNoHPC + "V1.0CTOFCalibrationConstants 10 2 0 2000 0 1");
    EXPECT_TRUE(v2->IsEqual(plain)) << "a bounds flag other than 1 gives no checker";
    const auto trailing = serializer->DeserializeFromString(kTOFLinear + kLinearPart + " anything");
    EXPECT_TRUE(trailing->IsEqual(plain));
    // The mode is read as an int: "2.0" gives 2, the rest of the token is not looked at.
    const auto mode = serializer->DeserializeFromString(
        "V3.0CCalibrator 1 1 0 0 0 0" + kNoHPC + "V3.0CTOFCalibrationConstants 10 2 0 2000 0 2.0");
    EXPECT_EQ(mode->GetCalibMode(), 2);
}

TEST(GoldenText, HPCBlockOrderDecidesWhetherALayerIsBuilt) {
    const auto serializer = Serializer();
    // Order 0 stands for no layer whatever the block holds: a stored text with a one-coefficient
    // polynomial under order 0 reads without a layer.
    const auto orderZero =
        serializer->DeserializeFromString("V3.0CCalibrator 1 1 0 0 0 0  V1.0CHPCData  Order 0 "
                                          "vCoeff V1.0VectorDouble 1 0.5  c2 0 c0 0 "
                                          "minMass 100 maxMass 300 bUse 1 endCHPCData " +
                                          kLinearPart);
    EXPECT_FALSE(CVUKDynPtr<ICalibrationTransformatorHPC>(orderZero));
    // A layer whose polynomial has no coefficients is written with order -1 and reads back as a
    // layer that converts like the transformator beneath it.
    auto empty = WithHPCAndBounds(TOF(0.5), {}, 0.0, 0.0, 100.0, 300.0, true, 0.0, 100.0);
    std::string text;
    serializer->SerializeToString(empty, text);
    EXPECT_NE(text.find("Order -1 vCoeff V1.0VectorDouble 0 "), std::string::npos) << text;
    const auto restored = serializer->DeserializeFromString(text);
    EXPECT_TRUE(restored->IsEqual(empty));
    std::vector<double> expected, actual;
    empty->IndexToMass(0, 100, expected);
    restored->IndexToMass(0, 100, actual);
    EXPECT_EQ(actual, expected);
}

TEST(GoldenText, HostLocaleChangesNeitherWritingNorReading) {
    const QelTest::ScopedCommaLocale comma;
    const auto serializer = Serializer();
    for (const Golden& g : Goldens()) {
        std::string text;
        serializer->SerializeToString(g.calibration, text);
        EXPECT_EQ(text, g.text) << g.name;
        EXPECT_TRUE(serializer->DeserializeFromString(g.text)->IsEqual(g.calibration)) << g.name;
    }
}

// Every prefix of every golden text restores a calibration or raises a framework error: no crash,
// no other exception, no hang (this suite also runs under the asan preset).
TEST(GoldenText, EveryTruncationEndsInAnErrorOrACalibration) {
    const auto serializer = Serializer();
    for (const Golden& g : Goldens()) {
        int restored = 0;
        for (std::size_t length = 0; length <= g.text.size(); ++length) {
            const std::string prefix = g.text.substr(0, length);
            bool ok = false;
            const auto e = QelTest::CatchVukError([&] {
                const auto calibration = serializer->DeserializeFromString(prefix);
                ok = static_cast<bool>(calibration);
                calibration->IndexToMass(100);
            });
            EXPECT_TRUE(e.thrown || ok) << g.name << " cut at " << length;
            restored += ok ? 1 : 0;
        }
        // Only the cuts after the mode's digit, before or inside the two trailing blanks, restore.
        EXPECT_EQ(restored, 3) << g.name;
    }
}

TEST(GoldenText, PrefixAndConstantsOfAnEmbeddedTOFPart) {
    // The form the PSD and VANE layers embed: prefix, blank, physical and functional texts, and no
    // blank of the transformator's own.
    std::ostringstream out;
    SerializePraefixAndConstants(TOF(0.5), out);
    EXPECT_EQ(out.str(), "V3.0CTOFCalibrationConstants 10 2 0 2000 0.5 1 ");
}

TEST(GoldenText, ConcurrentRestoresShareNothing) {
    // One serializer, several threads restoring and writing at once (run under the tsan preset
    // too).
    const auto serializer = Serializer();
    const std::string text = kTOFQuadraticHPCBounds;
    std::vector<std::string> written(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < written.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int k = 0; k < 20; ++k) {
                const auto calibration = serializer->DeserializeFromString(text);
                serializer->SerializeToString(calibration, written[t]);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (const std::string& w : written)
        EXPECT_EQ(w, text);
}
