// The VANE1 and VANE3 layers over an identity transformator (raw = index), and the search range
// they share.
//
// VANE1 fixture: stored coefficients {0, 2} with p = q = 1 (effective = stored), domain [0, 10000],
// offset 100, index range [104, 5000]: F(t) = 2 sqrt(t) (exponents 0 and 1/2), so
//   RawToMass(500) = F(400) = 40 and MassToRaw(40) = 400 + 100 = 500;
//   outside the domain F continues with the end slope F'(10000) = 1 / sqrt(10000) = 0.01:
//   RawToMass(10200) = F(10100) = 200 + 100 * 0.01 = 201;
//   search range [104 - 100 - 1, 5000 - 100 + 1] = [3, 4901].
// VANE3 fixture: coefficients {10, 2} on [0, 100] (F(u) = 10 + 2u), offset 1000:
//   MassToRaw(400) = 10 + 2 * 20 + 1000 = 1050 and RawToMass(1050) = 20^2 = 400.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Transformation/CalibrationTransformatorVANE1Impl.h"
#include "Transformation/CalibrationTransformatorVANE3Impl.h"
#include "registry/TypedCreationHelpers.h"
#include "support/AffineTransformator.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using QelTest::AffineTransformator;

namespace {

CVUKPtr<ICalibrationPolynomialVANE1> VANE1Polynomial(bool extend, int first = 104,
                                                     int last = 5000) {
    auto p = CreateCalibrationPolynomialVANE1();
    p->SetPolynomialCoefficients({0.0, 2.0});
    p->SetValue0(1.0);
    p->SetParameter0(1.0);
    p->SetValue1(0.0);
    p->SetValue2(10000.0);
    p->SetOffset(100.0);
    p->SetFirstIndex(first);
    p->SetLastIndex(last);
    p->SetExtendRange(_Bool(extend));
    return p;
}

CVUKPtr<ICalibrationTransformatorVANE> VANE1Layer(bool extend, int first = 104, int last = 5000) {
    return CreateCalibrationTransformatorVANE1(VANE1Polynomial(extend, first, last),
                                               AffineTransformator::Make());
}

const VANESearchRange& RangeOf(const CVUKPtr<ICalibrationTransformatorVANE>& layer) {
    if (auto* vane1 = dynamic_cast<CalibrationTransformatorVANE1*>(layer.Get()))
        return vane1->GetSearchRange();
    return dynamic_cast<CalibrationTransformatorVANE3&>(*layer).GetSearchRange();
}

CVUKPtr<ICalibrationPolynomialVANE3> VANE3Polynomial(bool extend, double upper = 100.0) {
    auto p = CreateCalibrationPolynomialVANE3();
    p->SetParameter1(0.0);
    p->SetParameter2(upper);
    p->SetCoefficients({10.0, 2.0});
    p->SetOffset(1000.0);
    p->SetFirstIndex(1010);
    p->SetLastIndex(1050);
    p->SetExtendRange(_Bool(extend));
    return p;
}

CVUKPtr<ICalibrationTransformatorVANE> VANE3Layer(CVUKPtr<ICalibrationPolynomialVANE3> polynomial) {
    return CreateComponentWithArgs<ICalibrationTransformatorVANE>(
        GetCalibrationTransformatorVANE3Guid(), polynomial, AffineTransformator::Make());
}

} // namespace

// The range [low, high] widened for target y; the evaluations of the widening into `evaluations`.
template <class Function>
VANEBracket WidenedFor(double low, double high, double y, const Function& f, double limit,
                       double step, int* evaluations = nullptr) {
    const VANESearchRange range(low, high);
    int count = 0;
    const VANEBracket bracket =
        VANESearchRange::Widened(range.Bracket(f), y, f, limit, step, count);
    if (evaluations)
        *evaluations = count;
    EXPECT_EQ(range.Low(), low) << "the range itself stays";
    return bracket;
}

TEST(VANESearchRange, WideningSteps) {
    const auto identity = [](double x) { return x; };
    // Upper end 0.5: + 1000 once, then doubling until the function reaches the target.
    const VANEBracket up = WidenedFor(3.0, 0.5, 5000.0, identity, 1e20, 1000.0);
    EXPECT_EQ(up.high, 8004.0); // 1000.5, 2001, 4002, 8004
    EXPECT_EQ(up.fHigh, 8004.0);
    EXPECT_EQ(up.low, 3.0);
    // Lower end 3: halved while the function keeps falling above the target, then 0.
    EXPECT_EQ(WidenedFor(3.0, 8004.0, 0.1, identity, 1e20, 1000.0).low, 0.0); // 1.5, 0.75, 0
    // A function that stops rising stops the widening at once.
    EXPECT_EQ(WidenedFor(
                  0.0, 10.0, 100.0, [](double x) { return x > 10.0 ? 5.0 : x; }, 1e10, 10.0)
                  .high,
              10.0);
    // NaN ends the loops.
    EXPECT_EQ(WidenedFor(
                  0.0, 10.0, 100.0, [](double) { return std::nan(""); }, 1e10, 10.0)
                  .high,
              10.0);
}

TEST(VANESearchRange, StoredEndsFarOutEndInFewSteps) {
    // An end of -1e15 would take 1e12 additive steps; the widening jumps after a fixed number and
    // its evaluation count shows it ends.
    const auto identity = [](double x) { return x; };
    int evaluations = 0;
    EXPECT_GE(WidenedFor(0.0, -1e15, 1e6, identity, 1e20, 1000.0, &evaluations).high, 1e6);
    EXPECT_LT(evaluations, 200);
    // Huge ends: doubling stops at the limit; halving from the largest double ends as well.
    WidenedFor(1.7e308, 1e19, std::numeric_limits<double>::infinity(), identity, 1e20, 1000.0,
               &evaluations);
    EXPECT_LT(evaluations, 200);
    EXPECT_EQ(WidenedFor(1.7e308, 1e19, -1.0, identity, 1e20, 1000.0, &evaluations).low, 0.0);
    EXPECT_LT(evaluations, 1200);
}

TEST(VANE1Polynomial, RescalingAndCopies) {
    auto p = CreateCalibrationPolynomialVANE1();
    p->SetPolynomialCoefficients({1, 1, 1, 1, 1, 1});
    p->SetParameter0(16.0);
    p->SetValue0(1.0);
    p->ComputePolynomialCoefficients();
    EXPECT_EQ(p->GetCoefficients(), (std::vector<double>{16, 8, 4, 2, 1, 0.5}));
    EXPECT_EQ(p->GetCoefficientCount(), 6);
    // Below the threshold nothing changes, an existing effective list neither.
    for (double bad : {1e-12, -2.0, std::nan("")}) {
        p->SetParameter0(bad);
        p->ComputePolynomialCoefficients();
        EXPECT_EQ(p->GetCoefficients().size(), 6u) << bad;
    }
    p->SetParameter0(16.0);
    // A copy keeps the effective coefficients and compares equal; they are not compared.
    auto copy = CVUKPtr<ICalibrationPolynomialVANE1>(p.Clone());
    EXPECT_EQ(copy->GetCoefficients(), p->GetCoefficients());
    EXPECT_TRUE(copy->IsEqual(p));
    copy->SetCoefficients({});
    EXPECT_TRUE(copy->IsEqual(p));
    copy->SetOffset(1.0);
    EXPECT_FALSE(copy->IsEqual(p));
    // Parameter1/2 are Value1/2.
    p->SetParameter1(3.5);
    EXPECT_EQ(p->GetValue1(), 3.5);
    p->SetValue2(7.0);
    EXPECT_EQ(p->GetParameter2(), 7.0);
    // A Simple polynomial with the same values equals it in the Simple polynomial's comparison.
    auto simple =
        CreateCalibrationPolynomialSimple(p->GetCoefficients(), p->GetParameter0(), 3.5, 7.0);
    EXPECT_TRUE(simple->IsEqual(p));
}

TEST(VANE1Transformator, ConversionsThroughF) {
    auto layer = VANE1Layer(false);
    ASSERT_TRUE(layer);
    EXPECT_DOUBLE_EQ(layer->RawToMass(500.0), 40.0);
    EXPECT_NEAR(layer->MassToRaw(40.0), 500.0, 1e-9);
    EXPECT_NEAR(layer->RawToMass(10200.0), 201.0, 1e-12);
    EXPECT_EQ(RangeOf(layer).Low(), 3.0);
    EXPECT_EQ(RangeOf(layer).High(), 4901.0);
    // Index conversions compose with the decoratee (raw = index here).
    EXPECT_DOUBLE_EQ(layer->IndexToMass(500.0), 40.0);
    EXPECT_NEAR(layer->MassToIndex(40.0), 500.0, 1e-9);
    EXPECT_EQ(layer->MassToNearestIndex(40.0), 500);
    EXPECT_EQ(layer->IndexToMass(-3), layer->IndexToMass(-2.0)) << "rounded toward zero";
    EXPECT_EQ(layer->IndexToMass(5), layer->IndexToMass(5.0));
    // A mass whose root lies outside the range: 0.
    EXPECT_EQ(layer->MassToRaw(150.0), 0.0);
    EXPECT_EQ(layer->GetCalibrationStrategy(), 7);
    CVUKDynPtr<ICalibrationSerializationTransformators> serialization(layer);
    EXPECT_EQ(serialization->GetSerializationType(), 7);
    EXPECT_EQ(serialization->GetPrefix(), "V3.0CVANECalibrationConstants");
}

TEST(VANE1Transformator, ExtensionWidensForEachConversion) {
    auto layer = VANE1Layer(true);
    // 150 = F(5625): the upper end doubles once (F(9802) > 150) and the root is found.
    EXPECT_NEAR(layer->MassToRaw(150.0), 5725.0, 1e-6);
    // 1 = F(0.25): the lower end goes 3, 1.5, 0.75, 0.
    EXPECT_NEAR(layer->MassToRaw(1.0), 100.25, 1e-9);
    // The layer's own range stays, in copies too.
    EXPECT_EQ(RangeOf(layer).Low(), 3.0);
    EXPECT_EQ(RangeOf(layer).High(), 4901.0);
    auto clone = CVUKPtr<ICalibrationTransformatorVANE>(layer.Clone());
    EXPECT_EQ(RangeOf(clone).High(), 4901.0);
    EXPECT_TRUE(clone->IsEqual(layer));
    EXPECT_NE(clone->GetVANEPolynomial().Get(), layer->GetVANEPolynomial().Get());
    EXPECT_FALSE(layer->IsEqual(VANE1Layer(true, 104, 6000)));
    EXPECT_FALSE(layer->IsEqual(AffineTransformator::Make()));
}

TEST(VANE1Transformator, ResultsDependOnlyOnTheMass) {
    // Search range [3, 11] with extension: masses up to 150 = F(5625) widen it, each conversion for
    // its own mass, and Newton's last bits depend on the bracket. Converting the same masses again,
    // one by one in reverse order on a fresh layer, or on one thread gives the same bits.
    auto layer = VANE1Layer(true, 104, 110);
    std::vector<double> masses(100000);
    for (std::size_t i = 0; i < masses.size(); ++i)
        masses[i] = 1.0 + 0.00149 * static_cast<double>(i);
    std::vector<double> first;
    layer->MassToRaw(masses, first);
    std::vector<double> second;
    layer->MassToRaw(masses, second);
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
    std::vector<double> single;
    VANE1Layer(true, 104, 110)->MassToRaw(masses, single);
    omp_set_num_threads(threads);
    auto fresh = VANE1Layer(true, 104, 110);
    std::size_t differing = 0;
    for (std::size_t k = masses.size(); k-- > 0;) {
        const double scalar = fresh->MassToRaw(masses[k]);
        differing += std::memcmp(&scalar, &first[k], sizeof scalar) != 0 ||
                     std::memcmp(&scalar, &second[k], sizeof scalar) != 0 ||
                     std::memcmp(&scalar, &single[k], sizeof scalar) != 0;
    }
    EXPECT_EQ(differing, 0u);
    // MassToRaw(m) = (m / 2)^2 + 100.
    EXPECT_NEAR(first[60000], std::pow(masses[60000] / 2.0, 2) + 100.0, 1e-9);
}

TEST(VANE1Transformator, RefusedPolynomialsAndCreationForms) {
    auto layer = VANE1Layer(false);
    const auto e = QelTest::CatchVukError([&] {
        layer->SetVANEPolynomial(CVUKPtr<ICalibrationPolynomialVANE>(VANE3Polynomial(false)));
    });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "type casting problem");
    EXPECT_EQ(e.source, "CalibrationTransformatorVANE1Impl");
    // The refusal leaves the layer as it was.
    EXPECT_TRUE(layer->GetVANEPolynomial());
    EXPECT_EQ(layer->RawToMass(500.0), 40.0);
    // No polynomial: every conversion gives 0, and the text writer refuses.
    layer = CreateComponent<ICalibrationTransformatorVANE>(GetCalibrationTransformatorVANE1Guid());
    layer->SetDecoratee(AffineTransformator::Make());
    EXPECT_FALSE(layer->GetVANEPolynomial());
    EXPECT_EQ(layer->RawToMass(500.0), 0.0);
    EXPECT_EQ(layer->MassToRaw(40.0), 0.0);
    std::string text;
    EXPECT_TRUE(
        QelTest::CatchVukError([&] {
            CVUKDynPtr<ICalibrationSerializationTransformators>(layer)->SerializeDataToString(text);
        }).thrown);
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(QelTest::CatchVukError([&] {
                    layer->SetAdditionalParameter(CVUKPtr<IAdditionalParameter>());
                }).thrown);
    const auto guid = GetCalibrationTransformatorVANE1Guid();
    EXPECT_FALSE(CreateComponentWithArgs<IObject>(guid, VANE1Polynomial(false)));
    EXPECT_TRUE(CreateComponentWithArgs<IObject>(guid));
    EXPECT_TRUE(QelTest::CatchVukError([&] {
                    CreateComponentWithArgs<IObject>(guid, VANE3Polynomial(false),
                                                     AffineTransformator::Make());
                }).thrown);
    // The layer's own mode.
    auto fresh = VANE1Layer(false);
    fresh->SetCalibMode(4);
    EXPECT_EQ(fresh->GetCalibMode(), 4);
    EXPECT_EQ(fresh->GetDecoratee()->GetCalibMode(), 0);
}

TEST(VANE1Transformator, VectorFormsAndConcurrentWidening) {
    // Several host threads convert masses with one extending layer at once; the range only grows,
    // so every thread's results equal those of a layer widened beforehand (run under tsan too).
    auto layer = VANE1Layer(true);
    std::vector<double> masses(40000);
    for (std::size_t i = 0; i < masses.size(); ++i)
        masses[i] = 1.0 + 0.004 * static_cast<double>(i); // F(0.25) .. F(~6400)
    std::vector<std::vector<double>> raws(4);
    std::vector<std::thread> threads;
    for (auto& out : raws)
        threads.emplace_back([&layer, &masses, &out] { layer->MassToRaw(masses, out); });
    for (auto& t : threads)
        t.join();
    for (const auto& out : raws) {
        ASSERT_EQ(out.size(), masses.size());
        for (std::size_t i = 0; i < masses.size(); i += 997)
            EXPECT_NEAR(layer->RawToMass(out[i]), masses[i], 1e-9 * masses[i]) << i;
    }
    for (std::size_t n : {std::size_t(99), std::size_t(100)}) {
        std::vector<double> in(masses.begin(), masses.begin() + n), out, inPlace = in;
        layer->MassToRaw(in, out);
        layer->MassToRaw(inPlace);
        EXPECT_EQ(out, inPlace) << n;
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(out[i], layer->MassToRaw(in[i])) << n;
    }
    std::vector<double> range;
    layer->IndexToMass(200, 207, range);
    ASSERT_EQ(range.size(), 8u);
    EXPECT_EQ(range[0], layer->IndexToMass(200.0));
    EXPECT_TRUE(QelTest::CatchVukError([&] { layer->IndexToMass(5, 4, range); }).thrown);
}

TEST(VANE3Polynomial, NearestItemRescaledIntoPolynomial0) {
    auto p = CreateCalibrationPolynomialVANE3();
    p->SetValue0(100.0);
    p->ComputePolynomialCoefficients(); // no collection: nothing happens
    EXPECT_TRUE(p->GetPolynomial0()->GetCoefficients().empty());
    auto collection = CreateObjectCollection();
    collection->Add(CreateCalibrationPolynomialSimple({9.0}, 50.0, 1.0, 2.0));
    collection->Add(CreateCalibrationPolynomialSimple({1.0, 2.0, 3.0}, 400.0, 2.0, 8.0));
    collection->Add(CreateCalibrationPolynomialSimple({7.0}, 1000.0, 1.0, 2.0));
    p->SetPolynomialCollection(collection);
    p->SetValue0(300.0); // 400 is nearest (100 away, 50 is 250 away)
    p->ComputePolynomialCoefficients();
    // r = sqrt(300 / 400), u = 1 / r.
    const double r = std::sqrt(300.0 / 400.0);
    const double u = std::sqrt(400.0 / 300.0);
    auto p0 = p->GetPolynomial0();
    EXPECT_EQ(p0->GetParameter0(), 300.0);
    EXPECT_EQ(p0->GetParameter1(), 2.0 * r);
    EXPECT_EQ(p0->GetCoefficients(), (std::vector<double>{r * 1.0, r * u * 2.0, r * u * u * 3.0}));
    // With one item at 400 and target 100: r = 0.5, u = 2: {0.5, 2, 6} on [1, 4].
    auto single = CreateObjectCollection();
    single->Add(CreateCalibrationPolynomialSimple({1.0, 2.0, 3.0}, 400.0, 2.0, 8.0));
    p->SetPolynomialCollection(single);
    p->SetValue0(100.0);
    p->ComputePolynomialCoefficients();
    EXPECT_EQ(p0->GetCoefficients(), (std::vector<double>{0.5, 2.0, 6.0}));
    EXPECT_EQ(p0->GetParameter2(), 4.0);
    // A foreign item is refused.
    auto foreign = CreateObjectCollection();
    foreign->Add(CreateCalibrationPolynomialVANE1());
    foreign->Add(CreateComponent<IObject>(GetCalibrationPolynomialHPCGuid()));
    p->SetPolynomialCollection(foreign);
    EXPECT_TRUE(QelTest::CatchVukError([&] { p->ComputePolynomialCoefficients(); }).thrown);
}

TEST(VANE3Polynomial, ExactEqualityOfThePlainFields) {
    auto a = VANE3Polynomial(false);
    auto b = CVUKPtr<ICalibrationPolynomialVANE3>(a.Clone());
    EXPECT_TRUE(a->IsEqual(b));
    b->GetPolynomial0()->SetCoefficients({1.0});
    EXPECT_TRUE(a->IsEqual(b)) << "Polynomial0 is not compared";
    EXPECT_EQ(a->GetPolynomial0()->GetCoefficients().size(), 0u) << "deep copy";
    b->SetOffset(std::nextafter(1000.0, 2000.0));
    EXPECT_FALSE(a->IsEqual(b));
}

TEST(VANE3Transformator, ConversionsAndTheSearchRange) {
    auto layer = VANE3Layer(VANE3Polynomial(true));
    ASSERT_TRUE(layer);
    EXPECT_DOUBLE_EQ(layer->MassToRaw(400.0), 1050.0);
    EXPECT_EQ(layer->MassToRaw(-400.0), layer->MassToRaw(400.0));
    EXPECT_NEAR(layer->RawToMass(1050.0), 400.0, 1e-9);
    EXPECT_NEAR(layer->IndexToMass(1050.0), 400.0, 1e-9);
    EXPECT_EQ(RangeOf(layer).Low(), 0.0);
    EXPECT_EQ(RangeOf(layer).High(), 100.0);
    // Without extension the range is F of the raw-side ends: [F(9), F(51)] = [28, 112]; the root
    // u = 20 lies outside it, so the mass is 0.
    auto fixed = VANE3Layer(VANE3Polynomial(false));
    EXPECT_EQ(RangeOf(fixed).Low(), 28.0);
    EXPECT_EQ(RangeOf(fixed).High(), 112.0);
    EXPECT_EQ(fixed->RawToMass(1050.0), 0.0);
    EXPECT_NEAR(fixed->RawToMass(1010.0 + 2.0 * 50.0), 2500.0, 1e-9);
    EXPECT_EQ(layer->GetCalibrationStrategy(), 10);
    CVUKDynPtr<ICalibrationSerializationTransformators> serialization(layer);
    EXPECT_EQ(serialization->GetSerializationType(), 8);
    EXPECT_EQ(serialization->GetPrefix(), "AffineFake");
}

TEST(VANE3Transformator, WideningAndCopiesThatRebuild) {
    auto layer = VANE3Layer(VANE3Polynomial(true, 0.5));
    // y = 100 above F(0.5) = 11: 10.5, 21, 42, 84 (F(84) = 178 > 100); u = 45. The layer's
    // range stays.
    EXPECT_NEAR(layer->RawToMass(1100.0), 2025.0, 1e-9);
    EXPECT_EQ(RangeOf(layer).High(), 0.5);
    auto clone = CVUKPtr<ICalibrationTransformatorVANE>(layer.Clone());
    EXPECT_EQ(RangeOf(clone).High(), 0.5) << "rebuilt from the polynomial";
    EXPECT_TRUE(clone->IsEqual(layer));
    // Different polynomials over equal decoratees: equal (only decoratees are compared).
    EXPECT_TRUE(layer->IsEqual(VANE3Layer(VANE3Polynomial(false))));
    // A layer without polynomial copies without one.
    auto bare =
        CreateComponent<ICalibrationTransformatorVANE>(GetCalibrationTransformatorVANE3Guid());
    auto bareCopy = CVUKPtr<ICalibrationTransformatorVANE>(bare.Clone());
    ASSERT_TRUE(bareCopy);
    EXPECT_FALSE(bareCopy->GetVANEPolynomial());
    EXPECT_EQ(bareCopy->RawToMass(1.0), 0.0);
    // Another kind of polynomial is refused at line 143.
    const auto e = QelTest::CatchVukError([&] {
        layer->SetVANEPolynomial(CVUKPtr<ICalibrationPolynomialVANE>(VANE1Polynomial(false)));
    });
    EXPECT_EQ(e.line, 143);
    EXPECT_EQ(e.message, "type casting problem");
    EXPECT_TRUE(layer->GetVANEPolynomial()) << "a refusal leaves the layer as it was";
    EXPECT_NEAR(layer->RawToMass(1100.0), 2025.0, 1e-9);
    // SetDecoratee rebuilds nothing.
    auto kept = VANE3Layer(VANE3Polynomial(false));
    kept->SetDecoratee(AffineTransformator::Make(2.0));
    EXPECT_EQ(RangeOf(kept).Low(), 28.0);
}

TEST(VANE3Transformator, NoStoredForm) {
    auto layer = VANE3Layer(VANE3Polynomial(true));
    CVUKDynPtr<ICalibrationSerializationTransformators> serialization(layer);
    std::string text = "kept";
    EXPECT_TRUE(QelTest::CatchVukError([&] { serialization->SerializeDataToString(text); }).thrown);
    EXPECT_TRUE(QelTest::CatchVukError([&] { serialization->SerializeToString(text); }).thrown);
    EXPECT_EQ(text, "kept");
    std::vector<unsigned char> blob;
    EXPECT_THROW(serialization->SerializeDataToBlob(blob), std::invalid_argument);
    EXPECT_TRUE(blob.empty());
}
