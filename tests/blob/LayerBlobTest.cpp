// Blobs of the correction layers (PSD with either polynomial, VANE1, VANE2; under an HPC layer and
// inside a bounds checker) and of the temperature-compensated TOF2 calibrations: each golden blob
// of LayerGoldenBlobs.h is written exactly, reads back to the same text and conversions, and
// survives every truncation and byte flip; then the fillers' rules and refusals.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Transformation/Utilities/Serialization/CalibrationRecordMapping.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "blob/BlobTestSupport.h"
#include "blob/LayerGoldenBlobs.h"
#include "interfaces/QEL/IAdditionalParameter.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreationHelpers.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using namespace LayerGoldenBlobs;
using BlobTest::Bytes;

namespace {

using TransformatorPtr = CVUKPtr<ICalibrationTransformator>;

// The layers wrap the calibration of the golden TOF texts: offset 10, step 2, d1 2000, mode 1.
TransformatorPtr TOF() {
    return BlobTest::Serializer()->DeserializeFromString(GoldenBlobs::kTOFLinearText);
}

// The PSD creator takes the wrapped calibration first and the polynomial second; the VANE creators
// below take them the other way round.
TransformatorPtr PSDLayer(CVUKPtr<ICalibrationPolynomialPSD> polynomial) {
    return TransformatorPtr(CreateCalibrationTransformatorPSD(TOF(), polynomial));
}

// The last two arguments are the index range, which the record stores as integers. Whole numbers
// are needed here: 100.5 would come back as 101 and the text comparison would fail.
TransformatorPtr PSDClassic() {
    return PSDLayer(
        CreateCalibrationPolynomialPSDClassic({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0, 100.0, 4000.0));
}

// The two coefficient lists have equal length but different values, so a reader that swapped them
// would be noticed. The range 200 to 3000 is whole because this polynomial's range is cut to
// integers.
TransformatorPtr PSDSpcOcp() {
    return PSDLayer(CreateCalibrationPolynomialPSDTORV({1.0, 0.5, 0.25}, {0.5, 0.125, 0.0}, 3.0,
                                                       0.75, 2.0, 1.5, 200.0, 3000.0));
}

// An HPC layer around a PSD layer around the TOF calibration; the HPC values are those of the
// golden TOF blob with HPC.
TransformatorPtr PSDClassicHpc() {
    return TransformatorPtr(CreateCalibrationTransformatorHPC(
        PSDClassic(), CreateCalibrationPolynomialHPC({0.5, 0.25}, 0.0, 0.0, 100.0, 300.0)));
}

// The polynomial is returned on its own so that a test can empty a part of it before it goes into
// a layer. ExtendRange is off here and on in the VANE2 polynomial, so both values of the flag are
// written.
CVUKPtr<ICalibrationPolynomialVANE1> VANE1Polynomial() {
    auto p = CreateCalibrationPolynomialVANE1();
    p->SetPolynomialCoefficients({0.0, 2.0});
    p->SetValue0(1.0);
    p->SetParameter0(1.0);
    p->SetValue2(10000.0);
    p->SetOffset(100.0);
    p->SetFirstIndex(100);
    p->SetLastIndex(5000);
    p->SetExtendRange(_Bool(false));
    return p;
}

TransformatorPtr VANE1() {
    return TransformatorPtr(CreateCalibrationTransformatorVANE1(VANE1Polynomial(), TOF()));
}

// Coefficients sit in three places: the polynomials of the collection, polynomial 0 and the
// layer's own list. Tests below empty the first and the last one to see what the record then
// holds.
CVUKPtr<ICalibrationPolynomialVANE2> VANE2Polynomial() {
    auto p = CreateCalibrationPolynomialVANE2();
    auto collection = CreateObjectCollection();
    // The collection stores plain IObject pointers, hence the conversion of the polynomial.
    collection->Add(
        CVUKPtr<IObject>(CreateCalibrationPolynomialSimple({0.0, 10.0}, 100.0, 0.0, 100.0)));
    p->SetPolynomialCollection(collection);
    p->SetValue0(100.0);
    p->SetIntValue0(3);
    p->SetPolynomial0(CreateCalibrationPolynomialSimple({0.0, 1.5}, 100.0, 0.0, 10000.0));
    p->SetPolynomialCoefficients({0.5, 0.25});
    p->SetOffset(1000.0);
    p->SetExtendRange(_Bool(true));
    p->SetFirstIndex(1000);
    p->SetLastIndex(2000);
    return p;
}

TransformatorPtr VANE2() {
    const TransformatorPtr layer(CreateCalibrationTransformatorVANE2(VANE2Polynomial(), TOF()));
    // The mode is set on the outer layer. It travels in the extension container, and
    // EveryTypeEightRecordReadsBackAsVANE2Layer relies on this value 1.
    layer->SetCalibMode(1);
    return layer;
}

// Temperature-compensated TOF2 over the TOF2 law of the family tests (d3 2^-20, shift 0.25).
TransformatorPtr
TOF2Compensated(CVUKPtr<ICalibrationConstantsFunctionalTemperatureCompensation> c) {
    // The factory picks the transformator class from the functional constants, so the same call
    // serves constants with and without correction factors.
    const auto transformator = CreateCalibrationTransformatorFactory()->CreateTransformator(
        CVUKPtr<ICalibrationConstantsFunctional>(c),
        CVUKPtr<ICalibrationConstantsPhysical>(CreateCalibrationConstantsPhysicalTOF(10.0, 2.0)));
    transformator->SetCalibMode(1);
    return transformator;
}

// 9.5367431640625e-07 is exactly 2^-20, so the decimal literal loses nothing when it becomes a
// double.
TransformatorPtr TOF2WithTemperatures() {
    return TOF2Compensated(CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(
        0.0, 2000.0, 0.0, 9.5367431640625e-07, 0.25, {25.0, 30.0, 35.0}, 1));
}

// Two temperatures but three factors: with unequal lengths, a count or offset used for the wrong
// array changes what is read back.
TransformatorPtr TOF2WithCorrectionFactors() {
    return TOF2Compensated(CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(
        0.0, 2000.0, 0.0, 9.5367431640625e-07, 0.25, {25.0, 30.0}, {1.0, 1.5, 2.0}, 1));
}

// Writes without reference keys; the reference case has to call SerializeRefToBlob itself.
Bytes BlobOf(const TransformatorPtr& transformator) {
    Bytes blob;
    BlobTest::Serializer()->SerializeToBlob(transformator, blob);
    return blob;
}

TransformatorPtr FromBlob(const Bytes& blob) {
    return CVUKDynPtr<ICalibrationTransformator>(BlobTest::Serializer()->DeserializeFromBlob(blob));
}

std::string TextOf(const TransformatorPtr& transformator) {
    std::string text;
    BlobTest::Serializer()->SerializeToString(transformator, text);
    return text;
}

// The calibration is held as a function and the blob as an address, so filling the table builds no
// calibration and copies no bytes. Each test run builds its own object, and changes to it cannot
// leak into another test.
struct LayerCase {
    const char* name;
    std::function<TransformatorPtr()> build;
    const Bytes* blob;
    bool reference; // written by SerializeRefToBlob with keys 1, 2, 3, 4
};

void PrintTo(const LayerCase& c, std::ostream* out) {
    *out << c.name;
}

const LayerCase kCases[] = {
    {"PSDClassic", PSDClassic, &kPSDClassic, false},
    {"PSDSpcOcp", PSDSpcOcp, &kPSDSpcOcp, false},
    {"PSDClassicUnderHpc", PSDClassicHpc, &kPSDClassicHpc, false},
    {"VANE1", VANE1, &kVANE1, false},
    {"VANE2", VANE2, &kVANE2, false},
    {"TOF2Compensated", TOF2WithTemperatures, &kTOF2Compensated, false},
    {"TOF2CompensatedReference", TOF2WithCorrectionFactors, &kTOF2CompensatedReference, true},
};

class LayerBlob : public testing::TestWithParam<LayerCase> {};

// The four keys of the reference case are all different, so two keys written in the wrong order
// change the bytes.
TEST_P(LayerBlob, IsWrittenExactly) {
    const TransformatorPtr calibration = GetParam().build();
    ASSERT_TRUE(calibration);
    Bytes blob;
    if (GetParam().reference)
        BlobTest::Serializer()->SerializeRefToBlob(calibration, blob, 1, 2, 3, 4);
    else
        blob = BlobOf(calibration);
    EXPECT_EQ(blob, *GetParam().blob);
}

// The restored object is checked in steps: class, strategy and mode, then text, then conversions
// in both directions, and last the bytes it writes. An earlier mismatch helps explain the later
// ones.
TEST_P(LayerBlob, ReadsBackToTheSameTextAndConversions) {
    const TransformatorPtr original = GetParam().build();
    const TransformatorPtr restored = FromBlob(*GetParam().blob);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->GetType()->GetGuid(), original->GetType()->GetGuid());
    EXPECT_EQ(restored->GetCalibrationStrategy(), original->GetCalibrationStrategy());
    EXPECT_EQ(restored->GetCalibMode(), original->GetCalibMode());
    if (!GetParam().reference) { // a reference calibration has no text of its own
        EXPECT_EQ(TextOf(restored), TextOf(original));
    }
    for (int index : {0, 150, 1000, 4000}) {
        // The original's mass is fed to both objects, so a difference in MassToIndex is not caused
        // by a difference in IndexToMass. The comparison is exact, and a NaN would fail it.
        const double mass = original->IndexToMass(index);
        EXPECT_EQ(restored->IndexToMass(index), mass) << index;
        EXPECT_EQ(restored->MassToIndex(mass), original->MassToIndex(mass)) << index;
    }
    // And the restored calibration writes the same blob again.
    if (!GetParam().reference) {
        // BlobOf writes no keys, so a reference calibration would not give its golden blob back
        // here and is left out.
        EXPECT_EQ(BlobOf(restored), *GetParam().blob);
    }
}

// A blob of n bytes is read 4n times: n truncations of length 0 to n - 1, and three changed copies
// for each position. A blob of 100 bytes means 400 reads.
TEST_P(LayerBlob, EveryTruncationAndByteFlip) {
    BlobTest::SweepTruncationsAndFlips(*GetParam().blob);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerBlob, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// Returns the message so that a test can compare the exact refusal. A call that raises nothing
// yields a text no refusal uses, so the comparison fails; an exception of another type passes
// through and fails the test.
template <class Call> std::string InvalidArgumentOf(Call&& call) {
    try {
        call();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "(nothing raised)";
}

// ---- PSD ------------------------------------------------------------------------------------

TEST(PSDBlob, IndexRangeRoundedForClassicTruncatedForSpcOcp) {
    // Parameters 2.5 and 3.49: the classic polynomial stores floor(x + 0.5) = 3 and 3, the SPC/OCP
    // polynomial (int)x = 2 and 3.
    PSDBlobRecord classic;
    // The filler is called directly, without a serializer, so the stored integers can be read from
    // the record.
    MapQEL2KZF(classic,
               CVUKDynPtr<ICalibrationTransformatorPSD>(PSDLayer(
                   CreateCalibrationPolynomialPSDClassic({1.0}, 1.0, 1.0, 1.0, 2.5, 3.49))));
    EXPECT_EQ(classic.parameter1, 3);
    EXPECT_EQ(classic.parameter2, 3);
    PSDBlobRecord spcOcp;
    MapQEL2KZF(spcOcp,
               CVUKDynPtr<ICalibrationTransformatorPSD>(PSDLayer(CreateCalibrationPolynomialPSDTORV(
                   {1.0}, {1.0}, 1.0, 1.0, 1.0, 0.0, 2.5, 3.49))));
    EXPECT_EQ(spcOcp.parameter1, 2);
    EXPECT_EQ(spcOcp.parameter2, 3);
}

TEST(PSDBlob, ClassicIndexRangeRoundsHalfUpOnBothSidesOfZero) {
    // floor(x + 0.5): whole numbers stay, negative ones too.
    const struct {
        double parameter;
        // Worked through floor(x + 0.5): -2.5 gives floor(-2.0) = -2, -2.6 gives floor(-2.1) = -3,
        // and -0.4 gives floor(0.1) = 0. Halves move up, not away from zero.
        int stored;
    } cases[] = {{-5.0, -5}, {-2.5, -2}, {-2.6, -3}, {-0.5, 0}, {-0.4, 0}, {7.0, 7}};
    for (const auto& c : cases) {
        PSDBlobRecord record;
        MapQEL2KZF(record, CVUKDynPtr<ICalibrationTransformatorPSD>(
                               PSDLayer(CreateCalibrationPolynomialPSDClassic(
                                   {1.0}, 1.0, 1.0, 1.0, c.parameter, c.parameter))));
        EXPECT_EQ(record.parameter1, c.stored) << c.parameter;
        EXPECT_EQ(record.parameter2, c.stored) << c.parameter;
    }
}

// Cutting x + 0.5 to an int instead of taking the floor would turn -5 into (int)-4.5 = -4, then
// -3, then -2, one step on each trip. Three trips make such a drift visible.
TEST(PSDBlob, NegativeIndexRangeSurvivesRepeatedRoundTrips) {
    const TransformatorPtr layer =
        PSDLayer(CreateCalibrationPolynomialPSDClassic({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0, -5.0, -5.0));
    const Bytes first = BlobOf(layer);
    TransformatorPtr restored = layer;
    for (int trip = 1; trip <= 3; ++trip) {
        // Each trip starts from the result of the one before, so errors would add up instead of
        // being reset.
        restored = FromBlob(BlobOf(restored));
        const CVUKDynPtr<ICalibrationPolynomialPSDClassic> polynomial(
            CVUKDynPtr<ICalibrationTransformatorPSD>(restored)->GetPSDPolynomial());
        ASSERT_TRUE(polynomial);
        EXPECT_EQ(polynomial->GetParameter1(), -5.0) << trip;
        EXPECT_EQ(polynomial->GetParameter2(), -5.0) << trip;
        EXPECT_EQ(BlobOf(restored), first) << trip;
    }
}

TEST(PSDBlob, IndexRangeBeyondTheIntRangeSaturates) {
    // A range end no i32 holds is stored as the nearest one, NaN as the smallest.
    PSDBlobRecord record;
    // The range must be limited before the conversion: in C++, converting a double to an int that
    // cannot hold it, or converting NaN, is undefined behaviour.
    MapQEL2KZF(record, CVUKDynPtr<ICalibrationTransformatorPSD>(
                           PSDLayer(CreateCalibrationPolynomialPSDClassic({1.0}, 0.0, 1.0, 1.0,
                                                                          -1e300, std::nan("")))));
    EXPECT_EQ(record.parameter1, INT_MIN);
    EXPECT_EQ(record.parameter2, INT_MIN);
    // The record is reused, so its second range end has to change from INT_MIN to INT_MAX; a
    // filler that left the field alone would fail.
    MapQEL2KZF(record,
               CVUKDynPtr<ICalibrationTransformatorPSD>(PSDLayer(
                   CreateCalibrationPolynomialPSDClassic({1.0}, 0.0, 1.0, 1.0, 0.0, 1e300))));
    EXPECT_EQ(record.parameter2, INT_MAX);
}

TEST(PSDBlob, LayerWithoutPolynomialIsRefusedAndAppendsNothing) {
    // The component is created with the wrapped calibration alone. Without a polynomial it reports
    // mode 3, which the writer has no record form for.
    const auto bare = CreateComponentWithArgs<ICalibrationTransformatorPSD>(
        GetCalibrationTransformatorPSDGuid(), TOF());
    ASSERT_TRUE(bare);
    ASSERT_EQ(bare->GetPSDMode(), 3);
    Bytes blob{0x5A, 0xA5};
    EXPECT_EQ(InvalidArgumentOf(
                  [&] { BlobTest::Serializer()->SerializeToBlob(TransformatorPtr(bare), blob); }),
              "Invalid PSD Mode: MODE_PSD or SPCOCP are valid");
    // A successful write replaces the caller's vector, but a refused one must leave it untouched,
    // so the two marker bytes have to survive.
    EXPECT_EQ(blob, (Bytes{0x5A, 0xA5})) << "the caller's blob as it was";
}

TEST(PSDBlob, RecordOfAnotherModeGivesLayerWithoutPolynomial) {
    // Kept as the format has it: PSDMode 3 raises nothing and gives a layer without polynomial.
    Bytes blob = kPSDClassic;
    // This is the low byte of the mode, 80 bytes into the record. The type id in the header is
    // unchanged, so the blob is still read as a PSD layer and its TOF part is restored.
    blob[4 + 80] = 3;
    const CVUKDynPtr<ICalibrationTransformatorPSD> layer(FromBlob(blob));
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->GetPSDPolynomial());
    EXPECT_TRUE(layer->GetDecoratee()->IsEqual(TOF()));
}

TEST(PSDBlob, LayerModeIsKeptThroughTheExtensionOnly) {
    // The record has no place for the layer's mode: a blob without extension restores mode -1.
    auto layer = PSDClassic();
    layer->SetCalibMode(4);
    const Bytes blob = BlobOf(layer);
    EXPECT_EQ(FromBlob(blob)->GetCalibMode(), 4);
    // The extension container is the last 24 bytes. Cutting it off leaves a valid blob, but the
    // mode 4 is lost with it.
    const Bytes withoutExtension(blob.begin(), blob.end() - 24);
    EXPECT_EQ(FromBlob(withoutExtension)->GetCalibMode(), -1);
}

// A PSD layer can be created over a linear calibration, but its record has fields for a TOF
// calibration underneath, so the refusal comes when the record is filled.
TEST(PSDBlob, DecorateeThatIsNoTOFCalibrationIsRefused) {
    const auto linear =
        CreateCalibrationTransformatorLinear(CreateCalibrationConstantsFunctionalLinear(10.0, 2.0),
                                             CreateCalibrationConstantsPhysicalLinear());
    const auto layer = CreateCalibrationTransformatorPSD(
        linear, CreateCalibrationPolynomialPSDClassic({1.0}, 0.0, 1.0, 1.0, 1.0, 2.0));
    ASSERT_TRUE(layer);
    PSDBlobRecord record;
    EXPECT_EQ(InvalidArgumentOf([&] { MapQEL2KZF(record, layer); }), "not a TOF transformator");
}

// ---- VANE -----------------------------------------------------------------------------------

TEST(VANEBlob, VANE1WithoutCoefficientsKeepsItsOffset) {
    auto p = VANE1Polynomial();
    p->SetPolynomialCoefficients({});
    // With an empty list the offset still names the end of the 104-byte fixed part, 0x68, although
    // nothing follows there. The VANE2 record writes 0 in the same situation.
    const Bytes blob = BlobOf(TransformatorPtr(CreateCalibrationTransformatorVANE1(p, TOF())));
    // Offset 104 and count 0, and nothing between the record and the extension.
    ASSERT_EQ(blob.size(), 4u + 104u + 24u);
    EXPECT_EQ(Bytes(blob.begin() + 4 + 98, blob.begin() + 4 + 104),
              (Bytes{0x68, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(VANEBlob, VANE2WithoutListAndOwnCoefficientsHasZeroOffsets) {
    auto p = VANE2Polynomial();
    p->SetPolynomialCollection(CreateObjectCollection());
    p->SetPolynomialCoefficients({});
    VANE2BlobRecord record;
    MapQEL2KZF(record, CreateCalibrationTransformatorVANE2(p, TOF()));
    Bytes payload;
    AppendPayload(record, payload);
    // 132 + 8 * 2 bytes: the fixed part and polynomial 0 with its two coefficients.
    ASSERT_EQ(payload.size(), 148u);
    // The slice starts with the list count. Its one nonzero field is 0x64 = 100, the byte right
    // after the slice, where the 48 bytes of polynomial 0 begin: 32 fixed and 16 of coefficients.
    EXPECT_EQ(Bytes(payload.begin() + 84, payload.begin() + 100),
              (Bytes{0, 0, 0, 0, 0x64, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Reading the payload back must use up all 148 bytes, which shows that reader and writer agree
    // on the length when the optional arrays are absent.
    BlobReader reader(payload);
    VANE2BlobRecord back;
    ReadPayload(reader, back);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(back.polynomials.empty());
    EXPECT_EQ(back.polynomial0.coefficients, (std::vector<double>{0.0, 1.5}));
}

TEST(VANEBlob, VANE3LayerIsRefusedAndAppendsNothing) {
    // A type 8 record would restore a VANE2 layer, another law: nothing is written for VANE3.
    auto p = CreateCalibrationPolynomialVANE3();
    p->SetParameter1(0.0);
    p->SetParameter2(100.0);
    p->SetCoefficients({10.0, 2.0});
    p->SetOffset(1000.0);
    const auto layer = CreateComponentWithArgs<ICalibrationTransformatorVANE>(
        GetCalibrationTransformatorVANE3Guid(), p, TOF());
    ASSERT_TRUE(layer);
    Bytes blob{0x5A, 0xA5};
    EXPECT_EQ(InvalidArgumentOf(
                  [&] { BlobTest::Serializer()->SerializeToBlob(TransformatorPtr(layer), blob); }),
              "a VANE3 calibration cannot be stored: no reader restores it");
    EXPECT_EQ(blob, (Bytes{0x5A, 0xA5})) << "the caller's blob as it was";
    // The filler refuses it as well.
    VANE2BlobRecord record;
    // Calling the filler directly shows that the refusal does not depend on the serializer's own
    // path.
    EXPECT_EQ(InvalidArgumentOf([&] { MapQEL2KZF(record, layer); }),
              "a VANE3 calibration cannot be stored: no reader restores it");
}

TEST(VANEBlob, VANE2WorkingPolynomialsWithoutCollectionAreRefused) {
    // With an empty collection nothing rebuilds the working polynomials: the layer converts with
    // the ones it was given, which the record has no place for, so a restored layer would convert
    // with new (empty) ones.
    auto p = VANE2Polynomial();
    p->SetPolynomialCollection(CreateObjectCollection());
    // These polynomials are set by hand and, with the collection empty, stay in use. The first one
    // gives 10 * sqrt(m): for mass 400 that is 10 * 20 = 200, plus the offset 1000.
    p->SetPolynomial1(CreateCalibrationPolynomialSimple({0.0, 10.0}, 0.0, 0.0, 100.0));
    p->SetPolynomial2(CreateCalibrationPolynomialSimple({0.0, 1.0}, 0.0, 0.0, 10000.0));
    const TransformatorPtr layer(CreateCalibrationTransformatorVANE2(p, TOF()));
    // raw = 10 * sqrt(400) + offset 1000.
    ASSERT_EQ(layer->MassToRaw(400.0), 1200.0);
    Bytes blob{0x5A, 0xA5};
    EXPECT_EQ(InvalidArgumentOf([&] { BlobTest::Serializer()->SerializeToBlob(layer, blob); }),
              "a VANE2 calibration with an empty polynomial collection cannot be stored as a "
              "blob: its working polynomials have no place in the record");
    EXPECT_EQ(blob, (Bytes{0x5A, 0xA5})) << "the caller's blob as it was";
    // The text holds them.
    std::string text;
    BlobTest::Serializer()->SerializeToString(layer, text);
    // The text form keeps the working polynomials, so the same mass gives 1200 again. A
    // calibration refused as a blob can therefore still be saved as text.
    EXPECT_EQ(BlobTest::Serializer()->DeserializeFromString(text)->MassToRaw(400.0), 1200.0);
    // With the working polynomials a restore gives (new ones), the layer is written.
    auto plain = VANE2Polynomial();
    // An empty collection alone is no reason to refuse; only working polynomials that a restore
    // could not recreate are. The write succeeds and replaces the marker bytes with type id 8.
    plain->SetPolynomialCollection(CreateObjectCollection());
    BlobTest::Serializer()->SerializeToBlob(
        TransformatorPtr(CreateCalibrationTransformatorVANE2(plain, TOF())), blob);
    ASSERT_GE(blob.size(), 4u);
    EXPECT_EQ(Bytes(blob.begin(), blob.begin() + 4), (Bytes{8, 0, 0, 0}));
}

TEST(VANEBlob, LayersWithoutPolynomialAreRefused) {
    // A VANE1 layer made without a polynomial holds none (a refused one changes nothing); the
    // writers refuse such a layer. A VANE2 layer always holds one: its default, or the last taken.
    for (const auto& guid :
         {GetCalibrationTransformatorVANE1Guid(), GetCalibrationTransformatorVANE2Guid()}) {
        const auto layer = CreateComponent<ICalibrationTransformatorVANE>(guid);
        ASSERT_TRUE(layer);
        // The wrapped calibration is set so that the missing polynomial is the one thing left for
        // the writer to refuse.
        layer->SetDecoratee(TOF());
        const auto before = layer->GetVANEPolynomial();
        EXPECT_TRUE(QelTest::CatchVukError([&] {
                        layer->SetVANEPolynomial(CVUKPtr<ICalibrationPolynomialVANE>());
                    }).thrown);
        // The raw pointers are compared, so the layer must hold the very same object as before,
        // not an equal one.
        EXPECT_EQ(layer->GetVANEPolynomial().Get(), before.Get());
        // A VANE2 layer still has its default polynomial at this point, so the refusal below
        // applies to VANE1.
        if (before)
            continue;
        Bytes blob{0x5A};
        EXPECT_EQ(InvalidArgumentOf([&] {
                      BlobTest::Serializer()->SerializeToBlob(TransformatorPtr(layer), blob);
                  }),
                  "VANE layer holds no polynomial");
        EXPECT_EQ(blob, Bytes{0x5A});
    }
}

// The counts are 16-bit fields, so 65535 is the largest that fits and 65536 would wrap to 0. The
// lists are checked before the first byte is appended, which keeps the payload empty through all
// three refusals.
TEST(VANEBlob, VANE2ListsBeyondTheirCountsAreRefusedBeforeAnythingIsAppended) {
    VANE2BlobRecord record;
    record.polynomials.resize(65536);
    Bytes payload;
    EXPECT_EQ(InvalidArgumentOf([&] { AppendPayload(record, payload); }),
              "polynomial list too long for the blob format: more than 65535 polynomials");
    // One list is made too long at a time: the polynomial list shrinks to one entry before its
    // coefficients grow, and those are cleared before the layer's own list grows.
    record.polynomials.resize(1);
    record.polynomials[0].coefficients.resize(65536);
    EXPECT_EQ(InvalidArgumentOf([&] { AppendPayload(record, payload); }),
              "array too long for the blob format: more than 65535 values");
    record.polynomials[0].coefficients.clear();
    record.coefficients.resize(65536);
    EXPECT_EQ(InvalidArgumentOf([&] { AppendPayload(record, payload); }),
              "array too long for the blob format: more than 65535 values");
    EXPECT_TRUE(payload.empty());
}

TEST(VANEBlob, VANE2ListCountTheBlobDoesNotHoldIsAShortRead) {
    // A list count of 65535 in a blob that holds one polynomial: 1106 after the records there are.
    Bytes blob = kVANE2;
    // The count is two bytes, lowest first, at byte 84 of the record; FF FF makes it 65535.
    blob[4 + 84] = 0xFF;
    blob[4 + 85] = 0xFF;
    EXPECT_EQ(BlobTest::HRVCodeOf([&] { FromBlob(blob); }), 1106u);
}

TEST(VANEBlob, EveryTypeEightRecordReadsBackAsVANE2Layer) {
    const TransformatorPtr restored = FromBlob(kVANE2);
    EXPECT_EQ(restored->GetType()->GetGuid(), GetCalibrationTransformatorVANE2Guid());
    // The record's CalibMode is not read; the extension's mode is applied.
    Bytes blob = kVANE2;
    // The record's own mode field is at byte 68. Setting it to 7 must not matter, because the
    // extension still says 1.
    blob[4 + 68] = 7;
    EXPECT_EQ(FromBlob(blob)->GetCalibMode(), 1);
}

TEST(VANEBlob, BoundsCheckerIsNotStored) {
    const auto checker = CreateCalibrationTransformatorIndexBoundsChecker();
    checker->SetDecoratee(VANE1());
    checker->SetLowerBound(10.0);
    checker->SetUpperBound(500.0);
    // The checker reports and writes the layer it wraps; it is not restored.
    EXPECT_EQ(BlobOf(CVUKDynPtr<ICalibrationTransformator>(checker)), kVANE1);
}

TEST(VANEBlob, UnderAnHpcLayerReadBackWithTheirHpcRecord) {
    const auto hpc = [](TransformatorPtr layer) {
        return TransformatorPtr(CreateCalibrationTransformatorHPC(
            layer, CreateCalibrationPolynomialHPC({0.5, 0.25}, 0.0, 0.0, 100.0, 300.0)));
    };
    for (const TransformatorPtr& original : {hpc(VANE1()), hpc(VANE2())}) {
        const Bytes blob = BlobOf(original);
        // Byte 2 of the header says whether an HPC record is present; the reader needs it to tell
        // that record from the extension container.
        EXPECT_EQ(blob[2], 1) << "HasHpc";
        const TransformatorPtr restored = FromBlob(blob);
        ASSERT_TRUE(CVUKDynPtr<ICalibrationTransformatorHPC>(restored));
        EXPECT_EQ(TextOf(restored), TextOf(original));
        EXPECT_EQ(BlobOf(restored), blob);
        for (int index : {0, 150, 1000, 4000})
            EXPECT_EQ(restored->IndexToMass(index), original->IndexToMass(index)) << index;
    }
}

// ---- Temperature-compensated TOF2 -----------------------------------------------------------

TEST(CompensatedTOF2Blob, KeepsEveryTemperatureAndFactor) {
    // Reaches the temperature interface through the functional constants; the result is empty if a
    // blob restored plain TOF2 constants.
    const auto compensated = [](const TransformatorPtr& t) {
        return CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation>(
            t->GetFunctionalConstants());
    };
    const auto plain = compensated(FromBlob(kTOF2Compensated));
    EXPECT_EQ(plain->GetTemperatures(), (std::vector<double>{25.0, 30.0, 35.0}));
    EXPECT_EQ(plain->GetCompensationMode(), 1);
    const TransformatorPtr reference = FromBlob(kTOF2CompensatedReference);
    const auto withFactors = compensated(reference);
    EXPECT_EQ(withFactors->GetTemperatures(), (std::vector<double>{25.0, 30.0}));
    EXPECT_EQ(withFactors->GetCorrectionFactors(), (std::vector<double>{1.0, 1.5, 2.0}));
    const CVUKDynPtr<IAdditionalParameterReferenceInfo> keys(reference->GetAdditionalParameter());
    ASSERT_TRUE(keys);
    // Keys 2 and 3 are checked because the TOF2 reference record stores key 3 before key 2; a
    // reader that ignored that order would swap them.
    EXPECT_EQ(keys->GetKey2(), 3);
    EXPECT_EQ(keys->GetKey3(), 4);
}

TEST(CompensatedTOF2Blob, WithoutTemperaturesHasNoArray) {
    const Bytes blob =
        BlobOf(TOF2Compensated(CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(
            0.0, 2000.0, 0.0, 9.5367431640625e-07, 0.25, {}, 1)));
    // Type 10, 68 bytes with offset and count 0, then the extension.
    ASSERT_EQ(blob.size(), 4u + 68u + 24u);
    EXPECT_EQ(blob[0], 0x0A);
    EXPECT_EQ(Bytes(blob.begin() + 4 + 60, blob.begin() + 4 + 68), Bytes(8, 0));
}

} // namespace
