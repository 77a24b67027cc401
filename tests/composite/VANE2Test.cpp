// The VANE2 polynomial, the VANE2 layer over an identity transformator (raw = index), and the
// VANE2 calibration text (strategy 10).
//
// Layer fixture: one collection item for the target value itself (Parameter0 = Value0 = 100, so
// the rescaling factor is 1) with coefficients {0, 10} on [0, 100]: rawFunction(s) = 10 s.
// Polynomial0 with Parameter0 100 and coefficients {0, 1.01} on [0, 1e4]: massFunction(m) =
// 1.01 m. Offset 1000, IntValue0 3 (no blending), range extension on (search range [0, 100]):
//   MassToRaw(400)  = 10 sqrt(404) + 1000
//   RawToMass of it = 404 with calibration mode 0 (the squared root of the first search), and 400
//   with any other mode (massFunction inverted on 404 -+ massSearchWidth);
//   massSearchWidth = 4 max |0.01 x| for x = 0, 10, ..., 10000 (below 100^2 + 10) = 400.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Transformation/CalibrationTransformatorVANE2Impl.h"
#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "registry/TypedCreationHelpers.h"
#include "serialization/CalibrationTexts.h"
#include "support/AffineTransformator.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using QelTest::AffineTransformator;

namespace {

// p0 becomes Parameter0, the value the coefficients belong to; p1 and p2 become Parameter1 and
// Parameter2, the ends of the range.
CVUKPtr<ICalibrationPolynomialSimple> Simple(std::vector<double> c, double p0, double p1,
                                             double p2) {
    return CreateCalibrationPolynomialSimple(c, p0, p1, p2);
}

CVUKPtr<ICalibrationPolynomialVANE2>
WithItems(std::vector<CVUKPtr<ICalibrationPolynomialSimple>> items, double value0, int intValue0) {
    auto p = CreateCalibrationPolynomialVANE2();
    auto collection = CreateObjectCollection();
    // Items keep the order given, ascending by Parameter0 where a test passes two, because
    // blending works with a neighbouring item. ComputePolynomialCoefficients is not called here;
    // the polynomial tests do that themselves after any further setters.
    for (const auto& item : items)
        collection->Add(CVUKPtr<IObject>(item));
    p->SetPolynomialCollection(collection);
    p->SetValue0(value0);
    p->SetIntValue0(intValue0);
    return p;
}

// rawRangeEnd is the upper end of the item's range and so of the layer's search range; the
// widening test passes 0.5, 1e9 and infinity.
CVUKPtr<ICalibrationPolynomialVANE2> LayerPolynomial(double rawRangeEnd = 100.0) {
    auto p = WithItems({Simple({0.0, 10.0}, 100.0, 0.0, rawRangeEnd)}, 100.0, 3);
    p->SetPolynomial0(Simple({0.0, 1.01}, 100.0, 0.0, 1e4));
    p->SetOffset(1000.0);
    p->SetExtendRange(_Bool(true));
    p->SetFirstIndex(1000);
    p->SetLastIndex(2000);
    return p;
}

CVUKPtr<ICalibrationTransformatorVANE> Layer(CVUKPtr<ICalibrationPolynomialVANE2> polynomial,
                                             CVUKPtr<ICalibrationTransformator> decoratee = {}) {
    return CreateCalibrationTransformatorVANE2(polynomial,
                                               decoratee ? decoratee : AffineTransformator::Make());
}

// The search range and the mass search width are read from the implementation class. The cast to a
// reference throws std::bad_cast for a layer of another class instead of giving a null pointer.
CalibrationTransformatorVANE2& Impl(const CVUKPtr<ICalibrationTransformatorVANE>& layer) {
    return dynamic_cast<CalibrationTransformatorVANE2&>(*layer);
}

CVUKPtr<ICalibrationTransformatorFactorySerialization> Serializer() {
    return CreateComponent<ICalibrationTransformatorFactorySerialization>(
        kCalibrationTransformatorFactorySerializationGuid);
}

// In the text the physical constants 10 and 2 come first and the functional ones 0, 2000, 0, 1
// after them, as kTOFPart shows, although the factory takes them the other way round.
CVUKPtr<ICalibrationTransformator> TOF() {
    auto functional = CreateCalibrationConstantsFunctionalTOF1(0.0, 2000.0, 0.0, 1);
    auto physical = CreateCalibrationConstantsPhysicalTOF(10.0, 2.0);
    return CreateCalibrationTransformatorFactory()->CreateTransformator(functional, physical);
}

std::string Write(const CVUKPtr<ICalibrationTransformator>& calibration) {
    std::string text;
    Serializer()->SerializeToString(calibration, text);
    return text;
}

const std::string kTOFPart = "V3.0CTOFCalibrationConstants 10 2 0 2000 0 1 ";
// A coefficient count of 0 and then the three parameters, all 0. The trailing blank matters, as
// the expected texts are joined without separators.
const std::string kEmptySimple = "V1.0CCalibPolynomial V1.0VectorDouble 0 0 0 0 ";

} // namespace

TEST(VANE2Polynomial, NearestItemAndPolynomial0Rescaled) {
    // Item 400 on [2, 8] with {1, 2, 3}, target 100: r = 0.5, u = 2: {0.5, 2, 6} on [1, 4].
    auto p = WithItems({Simple({1.0, 2.0, 3.0}, 400.0, 2.0, 8.0)}, 100.0, 1);
    // Polynomial0 at 50 with {1, 1, 1}: linear ratio 2, step 0.5: {2, 1, 0.5}, ends doubled.
    p->SetPolynomial0(Simple({1.0, 1.0, 1.0}, 50.0, 3.0, 5.0));
    p->ComputePolynomialCoefficients();
    auto first = p->GetPolynomial1();
    EXPECT_EQ(first->GetParameter0(), 100.0);
    EXPECT_EQ(first->GetParameter1(), 1.0);
    EXPECT_EQ(first->GetParameter2(), 4.0);
    // r is the square root of 100 / 400 and u its inverse. Coefficient k is multiplied by r * u^k,
    // so the last one is 3 * 0.5 * 4 = 6, while the range ends are multiplied by r alone: 8
    // becomes 4.
    EXPECT_EQ(first->GetCoefficients(), (std::vector<double>{0.5, 2.0, 6.0}));
    auto second = p->GetPolynomial2();
    // Polynomial0 scales with the plain ratio 100 / 50 and not with its root: coefficient k is
    // multiplied by 2 * 0.5^k, and the range [3, 5] becomes [6, 10].
    EXPECT_EQ(second->GetCoefficients(), (std::vector<double>{2.0, 1.0, 0.5}));
    EXPECT_EQ(second->GetParameter0(), 100.0);
    EXPECT_EQ(second->GetParameter1(), 6.0);
    EXPECT_EQ(second->GetParameter2(), 10.0);
}

TEST(VANE2Polynomial, ConstantTermAndBlending) {
    // a = {3, 2}, V = 4: A = 3 + 2 * 2 = 7 replaces the constant term, unless IntValue0 is 3.
    for (int intValue0 : {1, 3}) {
        // The item's value equals the target, so the rescaling factor is 1 and only the constant
        // term can change.
        auto p = WithItems({Simple({1.0, 2.0}, 4.0, 0.0, 1.0)}, 4.0, intValue0);
        p->SetPolynomialCoefficients({3.0, 2.0});
        p->ComputePolynomialCoefficients();
        EXPECT_EQ(p->GetPolynomial1()->GetCoefficients()[0], intValue0 == 3 ? 1.0 : 7.0);
    }
    // Items at 100 and 200, target 150: item 0 wins the tie, its neighbour is item 1, t = 0.5.
    auto p = WithItems({Simple({1.0, 0.0}, 100.0, 0.0, 1.0), Simple({3.0, 0.0}, 200.0, 0.0, 1.0)},
                       150.0, 0);
    p->ComputePolynomialCoefficients();
    // Each coefficient is rescaled to the target before it is weighted: 0.5 * 1.2247 + 0.5 *
    // 2.5981 is about 1.9114. The comparison is exact, so the order of operations in this
    // expression matters.
    const double blended =
        (1.0 - 0.5) * (std::sqrt(150.0 / 100.0) * 1.0) + 0.5 * (std::sqrt(150.0 / 200.0) * 3.0);
    EXPECT_EQ(p->GetPolynomial1()->GetCoefficients()[0], blended);
    // The last item with the target above it: no blending.
    auto last =
        WithItems({Simple({1.0}, 100.0, 0.0, 1.0), Simple({3.0}, 200.0, 0.0, 1.0)}, 250.0, 0);
    // 250 is nearest to 200 and no item follows, so that item's coefficient is rescaled alone, to
    // about 3.354.
    last->ComputePolynomialCoefficients();
    EXPECT_EQ(last->GetPolynomial1()->GetCoefficients()[0], std::sqrt(250.0 / 200.0) * 3.0);
    // No items: nothing changes, Polynomial2 neither.
    auto empty = WithItems({}, 100.0, 0);
    empty->SetPolynomial0(Simple({1.0}, 50.0, 1.0, 2.0));
    empty->ComputePolynomialCoefficients();
    // Polynomial0 would give Polynomial2 its coefficients if there were items; an empty collection
    // ends the computation before that step.
    EXPECT_TRUE(empty->GetPolynomial2()->GetCoefficients().empty());
    // A foreign item is refused.
    auto foreign = CreateCalibrationPolynomialVANE2();
    // The collection accepts the object without complaint; its type matters only once the
    // coefficients are computed.
    foreign->GetPolynomialCollection()->Add(
        CreateComponent<IObject>(GetCalibrationPolynomialHPCGuid()));
    EXPECT_TRUE(QelTest::CatchVukError([&] { foreign->ComputePolynomialCoefficients(); }).thrown);
}

TEST(VANE2Polynomial, EqualityAndCopies) {
    EXPECT_TRUE(CreateCalibrationPolynomialVANE2()->IsEqual(CreateCalibrationPolynomialVANE2()));
    auto p = LayerPolynomial();
    auto copy = CVUKPtr<ICalibrationPolynomialVANE2>(p.Clone());
    EXPECT_TRUE(copy->IsEqual(p));
    // Equality is by value, so the different addresses are what shows that the nested polynomial
    // was copied too.
    EXPECT_NE(copy->GetPolynomial0().Get(), p->GetPolynomial0().Get());
    copy->GetPolynomialCollection()->Add(CVUKPtr<IObject>(Simple({1.0}, 1.0, 0.0, 1.0)));
    EXPECT_FALSE(copy->IsEqual(p));
    EXPECT_EQ(p->GetPolynomialCollection()->GetCount(), 1) << "deep copy";
}

TEST(VANE2Transformator, ConversionsAndTheSecondSearch) {
    auto layer = Layer(LayerPolynomial());
    ASSERT_TRUE(layer);
    // massFunction turns 400 into 404, whose root is about 20.1; times 10 plus the offset this is
    // about 1200.998.
    const double raw = 10.0 * std::sqrt(404.0) + 1000.0;
    EXPECT_DOUBLE_EQ(layer->MassToRaw(400.0), raw);
    // The largest deviation lies at x = 10000, where 1.01 x is 100 too high. The product is
    // spelled out because the comparison is exact and a plain 400 could differ in the last bits.
    EXPECT_EQ(Impl(layer).GetMassSearchWidth(), 4.0 * (1.01 * 10000.0 - 10000.0));
    EXPECT_NEAR(layer->RawToMass(raw), 404.0, 1e-9);
    // Mode 0 stops at the squared root, 404. With mode 1 the layer goes on to solve 1.01 m = 404,
    // which gives back 400; switching needs no new layer.
    layer->SetCalibMode(1);
    EXPECT_NEAR(layer->RawToMass(raw), 400.0, 1e-9);
    EXPECT_NEAR(layer->IndexToMass(raw), 400.0, 1e-9);
    // A negative index is treated as index 0; -1 picks the int overload and 0.0 the double one.
    EXPECT_EQ(layer->IndexToMass(-1), layer->IndexToMass(0.0));
    std::vector<double> range;
    layer->IndexToMass(1100, 1106, range);
    std::vector<double> parallel;
    // The ranges hold seven and eight values, both ends included. The length must not influence
    // the values, so the shared seven are compared exactly.
    layer->IndexToMass(1100, 1107, parallel);
    ASSERT_EQ(range.size(), 7u);
    for (std::size_t i = 0; i < range.size(); ++i)
        EXPECT_EQ(range[i], parallel[i]) << i;
    EXPECT_EQ(layer->GetCalibrationStrategy(), 10);
    // Equal whatever the modes; SetDecoratee rebuilds nothing.
    auto other = Layer(LayerPolynomial());
    EXPECT_TRUE(other->IsEqual(layer));
    const double width = Impl(other).GetMassSearchWidth();
    // The width depends on the polynomial and not on the decoratee, so a new mass per raw leaves
    // it unchanged.
    other->SetDecoratee(AffineTransformator::Make(2.0));
    EXPECT_EQ(Impl(other).GetMassSearchWidth(), width);
}

TEST(VANE2Transformator, DefaultObjectAndRefusedPolynomials) {
    auto layer =
        CreateComponent<ICalibrationTransformatorVANE>(GetCalibrationTransformatorVANE2Guid());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->MassToRaw(400.0), 0.0);
    EXPECT_EQ(layer->RawToMass(1400.0), 0.0);
    const auto e = QelTest::CatchVukError([&] {
        // A VANE1 polynomial fits the parameter type, so only a cast at run time can refuse it.
        layer->SetVANEPolynomial(
            CVUKPtr<ICalibrationPolynomialVANE>(CreateCalibrationPolynomialVANE1()));
    });
    EXPECT_EQ(e.message, "type casting problem");
    EXPECT_TRUE(layer->GetVANEPolynomial()) << "the default polynomial stays";
    EXPECT_EQ(layer->MassToRaw(400.0), 0.0);
}

TEST(VANE2Transformator, RefusedPolynomialLeavesTheLayerAsItWas) {
    // A polynomial whose coefficients cannot be computed (no Polynomial1) is refused; the layer
    // keeps its polynomial, its text and its conversions.
    auto layer = Layer(LayerPolynomial(), TOF());
    // Kept to compare addresses below: the layer has to hold the same object afterwards, not
    // merely an equal one.
    const auto held = layer->GetVANEPolynomial();
    std::string before;
    CVUKDynPtr<ICalibrationSerializationTransformators>(layer)->SerializeDataToString(before);
    const double raw = layer->MassToRaw(400.0);
    auto refused = LayerPolynomial();
    refused->SetPolynomial1(CVUKPtr<ICalibrationPolynomialSimple>());
    // The different offset makes a partial takeover visible: with 5 in place of 1000, mass 400
    // would lie near raw 206 and the text would change as well.
    refused->SetOffset(5.0);
    EXPECT_TRUE(QelTest::CatchVukError([&] {
                    layer->SetVANEPolynomial(CVUKPtr<ICalibrationPolynomialVANE>(refused));
                }).thrown);
    EXPECT_EQ(layer->GetVANEPolynomial().Get(), held.Get());
    std::string after;
    CVUKDynPtr<ICalibrationSerializationTransformators>(layer)->SerializeDataToString(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(layer->MassToRaw(400.0), raw);
}

TEST(VANE2Transformator, WideningAndTheWidthScanEnd) {
    // The upper end 0.5 widens to 10.5, 21, 42, ... while rawFunction keeps rising, for this
    // conversion alone: the layer's range stays.
    auto small = Layer(LayerPolynomial(0.5));
    // Raw 1300 less the offset is 300, which needs s = 30; the end has to widen to 42 to enclose
    // it. Mode 0 then returns s squared.
    EXPECT_NEAR(small->RawToMass(1000.0 + 10.0 * 30.0), 900.0, 1e-9); // s = 30
    EXPECT_EQ(Impl(small).GetSearchRange().High(), 0.5);
    // A huge or infinite search range: the width scan ends (sampled evenly or skipped).
    auto huge = Layer(LayerPolynomial(1e9));
    // Steps of 10 up to the square of 1e9 would take about 1e17 evaluations, so the number of
    // samples has to be limited.
    EXPECT_GT(Impl(huge).GetMassSearchWidth(), 0.0);
    EXPECT_TRUE(std::isfinite(Impl(huge).GetMassSearchWidth()));
    auto open = Layer(LayerPolynomial(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(Impl(open).GetMassSearchWidth(), 0.0);
    // A copy has the same range.
    auto clone = CVUKPtr<ICalibrationTransformatorVANE>(small.Clone());
    EXPECT_EQ(Impl(clone).GetSearchRange().High(), 0.5);
}

TEST(VANE2Text, DefaultPolynomialWritten) {
    auto layer = Layer(CreateCalibrationPolynomialVANE2(), TOF());
    ASSERT_TRUE(layer);
    layer->SetCalibMode(2);
    std::string text;
    CVUKDynPtr<ICalibrationSerializationTransformators>(layer)->SerializeDataToString(text);
    // The 0 after the TOF part is the item count. The last six fields are the first and last
    // index, the extension flag, two further fields and the mode, here 2.
    EXPECT_EQ(text, "V1.0CVane2CalibrationConstants " + kTOFPart + "0 " + kEmptySimple +
                        "V1.0VectorDouble 0 0 2 0 0 0 " + kEmptySimple + kEmptySimple +
                        "0 0 0 1 1 2 ");
}

TEST(VANE2Text, RoundTripByteForByte) {
    auto polynomial = LayerPolynomial();
    polynomial->SetPolynomialCoefficients({0.25, 0.5});
    polynomial->SetFirstIndex(100);
    polynomial->SetLastIndex(20000);
    auto layer = Layer(polynomial, TOF());
    layer->SetCalibMode(1);
    const std::string text = Write(layer);
    EXPECT_NE(text.find(" 100 20000 1 1 1 1 "), std::string::npos);
    const auto restored = Serializer()->DeserializeFromString(text);
    ASSERT_TRUE(restored);
    // The mode is checked by itself because IsEqual ignores it.
    EXPECT_EQ(restored->GetCalibMode(), 1);
    EXPECT_TRUE(restored->IsEqual(layer));
    EXPECT_EQ(Write(restored), text);
    std::vector<double> expected, actual;
    layer->IndexToMass(0, 8191, expected);
    restored->IndexToMass(0, 8191, actual);
    EXPECT_EQ(actual, expected);
    // The mode of the last field counts; whatever follows is left unread.
    std::string changed = text;
    // The text ends with the mode's digit and a blank, so the digit stands at size() - 2.
    changed.replace(changed.size() - 2, 1, "5");
    EXPECT_EQ(Serializer()->DeserializeFromString(changed + "more")->GetCalibMode(), 5);
}

TEST(VANE2Text, MalformedTypePartsRaise) {
    const std::string frame = CalibrationTexts::Header("10") + CalibrationTexts::kEmptyHPC;
    const std::string head = "V1.0CVane2CalibrationConstants " + kTOFPart;
    // The item count is left out because the cases vary it. Cutting six characters from the end
    // removes "1 1 2 " and stops right after the extension flag.
    const std::string body = kEmptySimple + "V1.0VectorDouble 0 0 2 0 0 0 " + kEmptySimple +
                             kEmptySimple + "0 0 0 1 1 2 ";
    // Several cases share this message, so the error's line field is what tells a refused prefix
    // from refused content.
    const std::string invalid =
        "Invalid calibration string, ignoring. Was data written with newer software?";
    struct Case {
        const char* name;
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {"prefix without its last letter",
         frame + "V1.0CVane2CalibrationConstant " + kTOFPart + "0 " + body, 1434, invalid},
        {"another version", frame + "V2.0CVane2CalibrationConstants " + kTOFPart + "0 " + body,
         1434, invalid},
        {"ends after the extension flag", frame + head + "0 " + body.substr(0, body.size() - 6),
         1425, invalid},
        {"negative count", frame + head + "-1 " + body, 1425, invalid},
        {"huge count, short text", frame + head + "2000000000 " + body, 166,
         "Invalid polynomial string:  was data written with a newer software?"},
        {"cut inside a polynomial", frame + head + "0 V1.0CCalibPolynomial V1.0VectorDouble 1 ",
         205, "vector deserialization"},
    };
    // With the count 2000000000 the body offers one polynomial and then a bare vector, so reading
    // has to fail at the second item instead of running through the count.
    for (const Case& c : cases) {
        const auto e = QelTest::CatchVukError([&] { Serializer()->DeserializeFromString(c.text); });
        EXPECT_TRUE(e.thrown) << c.name;
        EXPECT_EQ(e.line, c.line) << c.name;
        EXPECT_EQ(e.message, c.message) << c.name;
    }
}

TEST(VANE2Text, EveryTruncationEndsInAnErrorOrACalibration) {
    auto layer = Layer(LayerPolynomial(), TOF());
    const std::string text = Write(layer);
    const auto serializer = Serializer();
    int restored = 0;
    for (std::size_t length = 0; length <= text.size(); ++length) {
        bool ok = false;
        const auto e = QelTest::CatchVukError([&] {
            const auto calibration = serializer->DeserializeFromString(text.substr(0, length));
            // Set before the conversion, so it records that a calibration came back even if the
            // conversion then raises an error.
            ok = static_cast<bool>(calibration);
            calibration->IndexToMass(100);
        });
        EXPECT_TRUE(e.thrown || ok) << "cut at " << length;
        restored += ok ? 1 : 0;
    }
    // The text ends with the mode's digit and a blank, so the cut just before the blank and the
    // uncut text both restore. The count of 2 holds only while the mode has a single digit.
    EXPECT_EQ(restored, 2) << "only cuts after the last mode's digit restore";
}
