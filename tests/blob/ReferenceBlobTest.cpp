// Blobs of TOF calibrations with reference keys and temperature compensation: the reference
// records (types 2 and 4), the compensated records (types 2 and 3), both temperature blocks of the
// extension, and the keys handed out by CreateRefCalibKey. Golden bytes are worked out by hand
// (GoldenBlobs.h gives the TOF record and the doubles used below; further doubles:
//   25.0 = 1.5625 * 2^4   -> 0x4039000000000000 -> 00 00 00 00 00 00 39 40
//   30.0 = 1.875 * 2^4    -> 0x403E000000000000 -> 00 00 00 00 00 00 3E 40
//   35.0 = 1.09375 * 2^5  -> 0x4041800000000000 -> 00 00 00 00 00 80 41 40
//    1.5 = 0x3FF8000000000000                   -> 00 00 00 00 00 00 F8 3F).
#include <gtest/gtest.h>

#include <stdexcept>

#include "blob/BlobTestSupport.h"
#include "blob/GoldenBlobs.h"
#include "interfaces/HRV/IRefCalibKeyFactory.h"
#include "interfaces/QEL/IAdditionalParameter.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "registry/TypedCreationHelpers.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using BlobTest::Bytes;
using GoldenBlobs::Concat;

namespace {

const Bytes k25 = {0, 0, 0, 0, 0, 0, 0x39, 0x40};
const Bytes k30 = {0, 0, 0, 0, 0, 0, 0x3E, 0x40};
const Bytes k35 = {0, 0, 0, 0, 0, 0x80, 0x41, 0x40};
const Bytes k1_5 = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
const Bytes k2 = {0, 0, 0, 0, 0, 0, 0, 0x40};

/// Reference container: magic, reserved, mode 1, innermost FF FF FF FF, reserved.
const Bytes kRefExtensionMode1 = {0xAC, 0xBF, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                  0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,
                                  0,    0,    0,    0,    0,    0,    0,    0};

CVUKPtr<ICalibrationTransformator> PlainTOF() {
    return BlobTest::Serializer()->DeserializeFromString(GoldenBlobs::kTOFLinearText);
}

// The linear TOF calibration of the goldens with temperature-compensated constants.
CVUKPtr<ICalibrationTransformator> CompensatedTOF(const std::vector<double>& temperatures,
                                                  const std::vector<double>& factors, int mode) {
    const auto functional = CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(
        0.0, 2000.0, 0.0, temperatures, factors, mode);
    const auto transformator = CreateCalibrationTransformatorFactory()->CreateTransformator(
        CVUKPtr<ICalibrationConstantsFunctional>(functional),
        CVUKPtr<ICalibrationConstantsPhysical>(CreateCalibrationConstantsPhysicalTOF(10.0, 2.0)));
    transformator->SetCalibMode(1);
    return transformator;
}

Bytes BlobOf(const CVUKPtr<ICalibrationTransformator>& transformator) {
    Bytes blob;
    BlobTest::Serializer()->SerializeToBlob(transformator, blob);
    return blob;
}

Bytes RefBlobOf(const CVUKPtr<ICalibrationTransformator>& transformator, unsigned char k0,
                unsigned char k1, unsigned char k2, unsigned char k3) {
    Bytes blob;
    BlobTest::Serializer()->SerializeRefToBlob(transformator, blob, k0, k1, k2, k3);
    return blob;
}

CVUKPtr<ICalibrationTransformator> FromBlob(const Bytes& blob) {
    return CVUKDynPtr<ICalibrationTransformator>(BlobTest::Serializer()->DeserializeFromBlob(blob));
}

CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation>
Compensated(const CVUKPtr<ICalibrationTransformator>& transformator) {
    return CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation>(
        transformator->GetFunctionalConstants());
}

TEST(ReferenceBlob, TOFWithKeysIsType4AndReadsBackItsKeys) {
    const auto tof = PlainTOF();
    const Bytes blob = RefBlobOf(tof, 1, 2, 3, 4);
    // Type 4, the TOF record, the keys in the order key0, key1, key3, key2, reference container.
    const Bytes expected = Concat({{0x04, 0x00, 0x00, 0x00},
                                   GoldenBlobs::kTOFLinearRecord,
                                   {0x01, 0x02, 0x04, 0x03},
                                   kRefExtensionMode1});
    EXPECT_EQ(blob, expected);
    // The caller's transformator keeps no key, so it still writes a normal blob.
    EXPECT_FALSE(tof->GetAdditionalParameter());
    EXPECT_EQ(BlobOf(tof), GoldenBlobs::kTOFLinear);

    const auto restored = FromBlob(blob);
    const CVUKDynPtr<IAdditionalParameterReferenceInfo> info(restored->GetAdditionalParameter());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetKey0(), 1);
    EXPECT_EQ(info->GetKey1(), 2);
    EXPECT_EQ(info->GetKey2(), 3);
    EXPECT_EQ(info->GetKey3(), 4);
    EXPECT_EQ(restored->IndexToMass(100), tof->IndexToMass(100));
    // A transformator with reference information is not written as a normal blob.
    Bytes normal{9};
    EXPECT_THROW(BlobTest::Serializer()->SerializeToBlob(restored, normal), std::logic_error);
    EXPECT_TRUE(normal.empty());
}

TEST(ReferenceBlob, KeyBytesInRecordOrder) {
    // Record bytes 10, 20, 40, 30 stand for keys 10, 20, 30, 40.
    const Bytes blob = RefBlobOf(PlainTOF(), 10, 20, 30, 40);
    EXPECT_EQ(Bytes(blob.begin() + 44, blob.begin() + 48), (Bytes{10, 20, 40, 30}));
}

TEST(ReferenceBlob, CreateRefCalibKeyCopiesTheRestoredKey) {
    const auto serializer = BlobTest::Serializer();
    auto* keys = dynamic_cast<VELN::HRV::IRefCalibKeyFactory*>(serializer.operator->());
    ASSERT_NE(keys, nullptr);
    VELN::HRV::IRefCalibKey* key = keys->CreateRefCalibKey(RefBlobOf(PlainTOF(), 1, 2, 3, 4));
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->IsValid());
    EXPECT_EQ(key->GetKey0(), 1);
    EXPECT_EQ(key->GetKey3(), 4);
    keys->DestroyRefCalibKey(key);
    // One key byte 255: the key is not valid.
    key = keys->CreateRefCalibKey(RefBlobOf(PlainTOF(), 1, 255, 3, 4));
    EXPECT_FALSE(key->IsValid());
    EXPECT_EQ(key->GetKey1(), 255);
    keys->DestroyRefCalibKey(key);
}

TEST(ReferenceBlob, KeyReachesTheTOFLayerThroughAnIndexBoundsChecker) {
    const auto checked = BlobTest::Serializer()->DeserializeFromString(
        "V3.0CCalibrator 1 1 0 1 10 500 " + GoldenBlobs::kEmptyHPCText +
        "V3.0CTOFCalibrationConstants 10 2 0 2000 0 1  ");
    ASSERT_TRUE(CVUKDynPtr<ICalibrationTransformatorIndexBoundsChecker>(checked));
    const Bytes blob = RefBlobOf(checked, 1, 2, 3, 4);
    // Header and payload agree: type 4 with its key bytes (the checker is not stored).
    EXPECT_EQ(blob, RefBlobOf(PlainTOF(), 1, 2, 3, 4));
    EXPECT_TRUE(
        CVUKDynPtr<IAdditionalParameterReferenceInfo>(FromBlob(blob)->GetAdditionalParameter()));
}

TEST(CompensatedBlob, OneTemperatureIsType3WithoutBlock) {
    const auto tof = CompensatedTOF({25.0}, {}, 1);
    const Bytes blob = BlobOf(tof);
    // Type 3, the TOF record, CompensationFlag 1 (mode 1), the first temperature, the container.
    const Bytes expected = Concat({{0x03, 0x00, 0x00, 0x00},
                                   GoldenBlobs::kTOFLinearRecord,
                                   {0x01, 0x00, 0x00, 0x00},
                                   k25,
                                   GoldenBlobs::kExtensionMode1});
    EXPECT_EQ(blob, expected);
    const auto restored = FromBlob(blob);
    EXPECT_EQ(Compensated(restored)->GetTemperatures(), std::vector<double>{25.0});
    EXPECT_EQ(Compensated(restored)->GetCompensationMode(), 1);
    EXPECT_EQ(restored->IndexToMass(100), tof->IndexToMass(100));
}

TEST(CompensatedBlob, CompensationFlagCoding) {
    // Written flag and the mode it reads back as: 1 and 3 -> 1 -> 1, 2 -> 0 -> 2, 7 -> 255 -> 0.
    const struct {
        int mode;
        unsigned char flag;
        int readBack;
    } cases[] = {{1, 1, 1}, {3, 1, 1}, {2, 0, 2}, {7, 255, 0}};
    for (const auto& c : cases) {
        const Bytes blob = BlobOf(CompensatedTOF({25.0}, {}, c.mode));
        EXPECT_EQ(blob[4 + 40], c.flag) << c.mode;
        EXPECT_EQ(Compensated(FromBlob(blob))->GetCompensationMode(), c.readBack) << c.mode;
    }
}

TEST(CompensatedBlob, WithoutTemperaturesReadsBackOneTemperatureZero) {
    const Bytes blob = BlobOf(CompensatedTOF({}, {}, 2));
    EXPECT_EQ(Bytes(blob.begin() + 48, blob.begin() + 56), Bytes(8, 0));
    EXPECT_EQ(Compensated(FromBlob(blob))->GetTemperatures(), std::vector<double>{0.0});
}

TEST(CompensatedBlob, SeveralTemperaturesGoIntoTheBlock) {
    const auto tof = CompensatedTOF({25.0, 30.0, 35.0}, {1.5}, 3);
    const Bytes blob = BlobOf(tof);
    // 0xCFA0 block: size 20 + 24 = 44, compensation mode 3, offset 20, n = 3, the temperatures.
    const Bytes block = Concat({{0xA0, 0xCF, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x03, 0x00,
                                 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00},
                                k25,
                                k30,
                                k35});
    const Bytes expected = Concat({{0x03, 0x00, 0x00, 0x00},
                                   GoldenBlobs::kTOFLinearRecord,
                                   {0x01, 0x00, 0x00, 0x00},
                                   k25,
                                   GoldenBlobs::kExtensionMode1,
                                   block});
    EXPECT_EQ(blob, expected);
    const auto restored = FromBlob(blob);
    EXPECT_EQ(Compensated(restored)->GetTemperatures(), (std::vector<double>{25.0, 30.0, 35.0}));
    // Format losses: the block's mode is not applied (new temperatures give mode 2), and the
    // correction factors of a normal blob are not stored.
    EXPECT_EQ(Compensated(restored)->GetCompensationMode(), 2);
    EXPECT_TRUE(Compensated(restored)->GetCorrectionFactors().empty());
}

TEST(CompensatedBlob, ALongerBlockIsSkippedToItsSize) {
    Bytes blob = BlobOf(CompensatedTOF({25.0, 30.0}, {}, 3));
    // Grow the block by 8 bytes a newer writer might append, and say so in its size field.
    const std::size_t blockAt = 4 + 52 + 24;
    blob[blockAt + 4] = static_cast<unsigned char>(blob[blockAt + 4] + 8);
    blob.insert(blob.end(), 8, 0xEE);
    EXPECT_EQ(Compensated(FromBlob(blob))->GetTemperatures(), (std::vector<double>{25.0, 30.0}));
    blob.push_back(0); // a byte beyond the block
    EXPECT_TRUE(QelTest::CatchVukError([&] { FromBlob(blob); }).thrown);
}

TEST(CompensatedBlob, ReferenceBlobIsType2WithBlock) {
    const auto tof = CompensatedTOF({25.0, 30.0}, {1.5, 2.0}, 3);
    const Bytes blob = RefBlobOf(tof, 1, 2, 3, 4);
    // Type 2: TOF record, flag 1, keys, first temperature, first correction factor; reference
    // container; 0xCFA1 block of 28 + 32 = 60 bytes: valid 1 (mode 3), mode 3, temperatures at 28,
    // factors at 44, t = 2, c = 2.
    const Bytes record = Concat({GoldenBlobs::kTOFLinearRecord,
                                 {0x01, 0x00, 0x00, 0x00},
                                 {0x01, 0x02, 0x04, 0x03},
                                 k25,
                                 k1_5});
    const Bytes block = Concat(
        {{0xA1, 0xCF, 0x00, 0x00, 0x3C, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00,
          0x00, 0x00, 0x1C, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00},
         k25,
         k30,
         k1_5,
         k2});
    EXPECT_EQ(blob, Concat({{0x02, 0x00, 0x00, 0x00}, record, kRefExtensionMode1, block}));
    const auto restored = FromBlob(blob);
    const auto constants = Compensated(restored);
    EXPECT_EQ(constants->GetTemperatures(), (std::vector<double>{25.0, 30.0}));
    EXPECT_EQ(constants->GetCorrectionFactors(), (std::vector<double>{1.5, 2.0}));
    EXPECT_EQ(constants->GetCompensationMode(), 3); // the reference block's mode is applied
    EXPECT_TRUE(CVUKDynPtr<IAdditionalParameterReferenceInfo>(restored->GetAdditionalParameter()));
}

TEST(CompensatedBlob, EveryTruncationAndByteFlip) {
    BlobTest::SweepTruncationsAndFlips(RefBlobOf(PlainTOF(), 1, 2, 3, 4));
    BlobTest::SweepTruncationsAndFlips(BlobOf(CompensatedTOF({25.0, 30.0, 35.0}, {1.5}, 3)));
    BlobTest::SweepTruncationsAndFlips(
        RefBlobOf(CompensatedTOF({25.0, 30.0}, {1.5, 2.0}, 3), 1, 2, 3, 4));
}

TEST(CompensatedBlob, ReferenceExtensionErrors) {
    const Bytes blob = RefBlobOf(CompensatedTOF({25.0, 30.0}, {1.5, 2.0}, 3), 1, 2, 3, 4);
    const std::size_t container = 4 + 64;
    // A normal block in a reference blob.
    Bytes normalBlock = blob;
    normalBlock[container + 24] = 0xA0;
    EXPECT_EQ(BlobTest::HRVCodeOf([&] { FromBlob(normalBlock); }),
              VELN::HRV::kHRVUnknownExtensionMagic);
    // A container of unknown kind; bytes beyond the block.
    Bytes badContainer = blob;
    badContainer[container] = 0xAD;
    const auto unknown = QelTest::CatchVukError([&] { FromBlob(badContainer); });
    EXPECT_EQ(unknown.line, 482);
    EXPECT_EQ(unknown.message, "invalid serialization: id unknown");
    Bytes longer = blob;
    longer.push_back(0);
    const auto trailing = QelTest::CatchVukError([&] { FromBlob(longer); });
    EXPECT_EQ(trailing.line, 496);
}

TEST(CompensatedBlob, ReferenceRecordNeedsTemperaturesAndFactors) {
    const struct {
        std::vector<double> temperatures, factors;
        const char* message;
    } cases[] = {
        {{}, {1.5}, "Invalid reference calibrator: no temperatures"},
        {{25.0}, {}, "Invalid reference calibrator: no correction factors"},
    };
    for (const auto& c : cases) {
        Bytes blob{0x5A, 0xA5};
        try {
            BlobTest::Serializer()->SerializeRefToBlob(CompensatedTOF(c.temperatures, c.factors, 1),
                                                       blob, 1, 2, 3, 4);
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(blob, (Bytes{0x5A, 0xA5})); // the caller's blob as it was
    }
}

} // namespace
