// Golden blobs of the TOF2, Tessara, Linear and FTMS calibrations, worked out by hand from the
// record layouts (GoldenBlobs.h gives the doubles already used there; further ones:
//   9.5367431640625e-07 = 2^-20 -> 0x3EB0000000000000 -> 00 00 00 00 00 00 B0 3E
//   1000.0 = 1.953125 * 2^9     -> 0x408F400000000000 -> 00 00 00 00 00 40 8F 40
//    1.5 = 0x3FF8000000000000 -> 00 .. F8 3F; 0.25 = 0x3FD0000000000000 -> 00 .. D0 3F).
// Each calibration is written exactly and reads back to the same text and conversions.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "Transformation/Utilities/Serialization/CalibrationRecordMapping.h"
#include "blob/BlobTestSupport.h"
#include "blob/GoldenBlobs.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalFTMS.h"
#include "interfaces/QEL/ICalibrationConstantsPhysicalFTMS.h"
#include "registry/TypedCreationHelpers.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using BlobTest::Bytes;
using GoldenBlobs::Concat;

namespace {

const Bytes kZero(8, 0);
const Bytes k0_25 = {0, 0, 0, 0, 0, 0, 0xD0, 0x3F};
const Bytes k0_5 = {0, 0, 0, 0, 0, 0, 0xE0, 0x3F};
const Bytes k1_5 = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
const Bytes k2 = {0, 0, 0, 0, 0, 0, 0, 0x40};
const Bytes k10 = {0, 0, 0, 0, 0, 0, 0x24, 0x40};
const Bytes k1000 = {0, 0, 0, 0, 0, 0x40, 0x8F, 0x40};
const Bytes kTwoToMinus20 = {0, 0, 0, 0, 0, 0, 0xB0, 0x3E};

/// Extension container with the calibration mode `mode` and innermost 0.
Bytes Extension(unsigned char mode) {
    Bytes container = GoldenBlobs::kExtensionMode1;
    container[4] = mode;
    return container;
}

using TransformatorPtr = CVUKPtr<ICalibrationTransformator>;

TransformatorPtr Built(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                       const CVUKPtr<ICalibrationConstantsPhysical>& physical, int mode) {
    const auto transformator =
        CreateCalibrationTransformatorFactory()->CreateTransformator(functional, physical);
    transformator->SetCalibMode(mode);
    return transformator;
}

// TOF2: offset 10, step 2, d0 0, d1 2000, d2 0, d3 2^-20, shift 0.25; mode 1.
TransformatorPtr TOF2() {
    return Built(
        CVUKPtr<ICalibrationConstantsFunctional>(
            CreateCalibrationConstantsFunctionalTOF2(0.0, 2000.0, 0.0, 9.5367431640625e-07, 0.25)),
        CVUKPtr<ICalibrationConstantsPhysical>(CreateCalibrationConstantsPhysicalTOF(10.0, 2.0)),
        1);
}

// Tessara: q0 0.5, q1 2, q2 0; offset 10, scale 0.25; mode 1.
TransformatorPtr Tessara() {
    return Built(CVUKPtr<ICalibrationConstantsFunctional>(
                     CreateCalibrationConstantsFunctionalTessara(0.5, 2.0)),
                 CVUKPtr<ICalibrationConstantsPhysical>(
                     CreateCalibrationConstantsPhysicalTessara(10.0, 0.25)),
                 1);
}

// Linear: c0 10, c1 2 over default physical constants; mode 1.
TransformatorPtr Linear() {
    const auto functional = CreateCalibrationConstantsFunctionalLinear(10.0, 2.0);
    const TransformatorPtr transformator = CreateCalibrationTransformatorLinear(
        functional, CreateCalibrationConstantsPhysicalLinear());
    transformator->SetCalibMode(1);
    return transformator;
}

CVUKPtr<ICalibrationConstantsPhysical> FTMSPhysical() {
    const auto physical = CreateCalibrationConstantsPhysicalFTMS();
    physical->SetPointCount(1024);
    physical->SetRawOffset(0.0);
    physical->SetRawSpan(1000.0);
    return CVUKPtr<ICalibrationConstantsPhysical>(physical);
}

// FTMS mode 4: A 2, B 0.5; 1024 points, raw offset 0, raw span 1000.
TransformatorPtr FTMS4() {
    return Built(CVUKPtr<ICalibrationConstantsFunctional>(
                     CreateCalibrationConstantsFunctionalFTMS04(2.0, 0.5, 4)),
                 FTMSPhysical(), 4);
}

// The same with space-charge constants: parameter 1 0.5, parameter 0 0.25, coefficients {2} and
// {1.5, 10}.
TransformatorPtr FTMS4SpaceCharge() {
    const auto constants = CreateCalibrationConstantsFunctionalFTMSSC4();
    const CVUKDynPtr<IAdditionalParameterFTMSSC> spaceCharge(constants);
    spaceCharge->SetDecorateeConsts(CVUKPtr<ICalibrationConstantsFunctionalFTMS>(
        CreateCalibrationConstantsFunctionalFTMS04(2.0, 0.5, 4)));
    spaceCharge->SetSCCParameter1(0.5);
    spaceCharge->SetSCCParameter0(0.25);
    spaceCharge->SetSCCCoefficients0({2.0});
    spaceCharge->SetSCCCoefficients1({1.5, 10.0});
    spaceCharge->SetSCCMode(4);
    return Built(CVUKDynPtr<ICalibrationConstantsFunctional>(constants), FTMSPhysical(), 4);
}

const Bytes kTOF2Record = Concat({GoldenBlobs::kTOFLinearRecord, kTwoToMinus20, k0_25});
// Mode 4, 0, A 2, B 0.5, root flag 0, 1024 points (00 04 00 00), the ignore-raw-offset flag,
// raw offset 0, raw span 1000.
Bytes FTMS4Part(unsigned char ignoreRawOffset) {
    return Concat({{0x04, 0x00, 0x00, 0x00},
                   kZero,
                   k2,
                   k0_5,
                   {0, 0, 0, 0, 0x00, 0x04, 0x00, 0x00, ignoreRawOffset, 0, 0, 0},
                   kZero,
                   k1000});
}

struct FamilyCase {
    const char* name;
    std::function<TransformatorPtr()> build;
    Bytes blob;
};

void PrintTo(const FamilyCase& c, std::ostream* out) {
    *out << c.name;
}

const FamilyCase kCases[] = {
    // Type 9: the TOF2 part.
    {"TOF2", TOF2, Concat({{0x09, 0x00, 0x00, 0x00}, kTOF2Record, Extension(1)})},
    // Type 4098: C0, C1.
    {"Linear", Linear, Concat({{0x02, 0x10, 0x00, 0x00}, k10, k2, Extension(1)})},
    // Type 257, mode 4, ignore-raw-offset flag 0.
    {"FTMS4", FTMS4, Concat({{0x01, 0x01, 0x00, 0x00}, FTMS4Part(0), Extension(4)})},
    // Type 258: the FTMS part (the space-charge constants of mode 4 report the flag as 4),
    // parameter 1, parameter 0, offsets 84 (0x54) and 92 (0x5C), counts 1 and 2, then the
    // coefficients.
    {"FTMS4SpaceCharge", FTMS4SpaceCharge,
     Concat({{0x02, 0x01, 0x00, 0x00},
             FTMS4Part(4),
             k0_5,
             k0_25,
             {0x54, 0x00, 0x00, 0x00, 0x5C, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00},
             k2,
             k1_5,
             k10,
             Extension(4)})},
    // Type 4097 (01 10): Q0, Q1, Q2, Offset, Scale.
    {"Tessara", Tessara,
     Concat({{0x01, 0x10, 0x00, 0x00}, k0_5, k2, kZero, k10, k0_25, Extension(1)})},
};

class FamilyBlob : public testing::TestWithParam<FamilyCase> {};

TEST_P(FamilyBlob, IsWrittenExactly) {
    Bytes blob;
    BlobTest::Serializer()->SerializeToBlob(GetParam().build(), blob);
    EXPECT_EQ(blob, GetParam().blob);
}

TEST_P(FamilyBlob, ReadsBackToTheSameCalibration) {
    const auto serializer = BlobTest::Serializer();
    const TransformatorPtr original = GetParam().build();
    const CVUKDynPtr<ICalibrationTransformator> restored(
        serializer->DeserializeFromBlob(GetParam().blob));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->GetType()->GetGuid(), original->GetType()->GetGuid());
    EXPECT_TRUE(original->IsEqual(restored));
    EXPECT_EQ(restored->GetCalibMode(), original->GetCalibMode());
    // The same text, for the calibrations that have one (space-charge constants have none).
    std::string before;
    if (!QelTest::CatchVukError([&] { serializer->SerializeToString(original, before); }).thrown) {
        std::string after;
        serializer->SerializeToString(restored, after);
        EXPECT_EQ(after, before);
    }
    for (int index : {1, 100, 1000})
        EXPECT_EQ(restored->IndexToMass(index), original->IndexToMass(index)) << index;
}

TEST_P(FamilyBlob, EveryTruncationAndByteFlip) {
    BlobTest::SweepTruncationsAndFlips(GetParam().blob);
}

INSTANTIATE_TEST_SUITE_P(Families, FamilyBlob, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(FamilyBlob, TOF2ReferenceRecordCarriesTheKeys) {
    Bytes blob;
    BlobTest::Serializer()->SerializeRefToBlob(TOF2(), blob, 1, 2, 3, 4);
    // Type 11: the TOF2 part and the key bytes (key 3 before key 2), then the reference container.
    Bytes container = GoldenBlobs::kExtensionMode1;
    std::fill(container.begin() + 8, container.begin() + 12, 0xFF);
    EXPECT_EQ(blob, Concat({{0x0B, 0x00, 0x00, 0x00}, kTOF2Record, {1, 2, 4, 3}, container}));
    const CVUKDynPtr<ICalibrationTransformator> restored(
        BlobTest::Serializer()->DeserializeFromBlob(blob));
    const CVUKDynPtr<IAdditionalParameterReferenceInfo> info(restored->GetAdditionalParameter());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetKey2(), 3);
    EXPECT_EQ(info->GetKey3(), 4);
}

TEST(FamilyBlob, LinearPhysicalConstantsAreNotStored) {
    const auto physical = CreateCalibrationConstantsPhysicalLinear();
    physical->SetRawRange(5.0, 9.0);
    const TransformatorPtr shifted = CreateCalibrationTransformatorLinear(
        CreateCalibrationConstantsFunctionalLinear(10.0, 2.0), physical);
    shifted->SetCalibMode(1);
    Bytes blob;
    BlobTest::Serializer()->SerializeToBlob(shifted, blob);
    EXPECT_EQ(blob, kCases[1].blob);
    const CVUKDynPtr<ICalibrationTransformator> restored(
        BlobTest::Serializer()->DeserializeFromBlob(blob));
    EXPECT_TRUE(restored->GetPhysicalConstants()->IsEqual(
        CVUKPtr<ICalibrationConstantsPhysical>(CreateCalibrationConstantsPhysicalLinear())));
}

TEST(FamilyBlob, FTMSModesFillTheirConstants) {
    const auto serializer = BlobTest::Serializer();
    // Mode 2: Constant1 A, Constant2 B, Constant3 0 and the constants' N (here equal to the
    // physical point count, which the record does not hold beside it) as the point count.
    const TransformatorPtr mode2 =
        Built(CVUKPtr<ICalibrationConstantsFunctional>(
                  CreateCalibrationConstantsFunctionalFTMS2(2.0, 0.5, 1024)),
              FTMSPhysical(), 2);
    Bytes blob;
    serializer->SerializeToBlob(mode2, blob);
    EXPECT_EQ(Bytes(blob.begin() + 4 + 4, blob.begin() + 4 + 28), Concat({k2, k0_5, kZero}));
    EXPECT_EQ(Bytes(blob.begin() + 4 + 32, blob.begin() + 4 + 36), (Bytes{0x00, 0x04, 0x00, 0x00}));
    const CVUKDynPtr<ICalibrationTransformator> restored(serializer->DeserializeFromBlob(blob));
    EXPECT_TRUE(mode2->IsEqual(restored));
    EXPECT_EQ(CVUKDynPtr<ICalibrationConstantsPhysicalFTMS>(restored->GetPhysicalConstants())
                  ->GetPointCount(),
              1024);
}

TEST(FamilyBlob, SpaceChargeRecordNeedsSpaceChargeConstants) {
    FTMSSpaceChargeBlobRecord record;
    try {
        MapQEL2KZF(record, FTMS4());
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "not a SCC FTMS calibrator");
    }
}

TEST(FamilyBlob, FTMSRecordWithModeAboveSixIsRefused) {
    for (std::int32_t mode : {7, -1}) {
        Bytes blob = kCases[2].blob;
        std::memcpy(blob.data() + 4, &mode, 4);
        try {
            BlobTest::Serializer()->DeserializeFromBlob(blob);
            ADD_FAILURE() << mode;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid FTMS Mode: 0, 1, 2, 3, 4, 5 and 6 are possible");
        }
    }
}

} // namespace
