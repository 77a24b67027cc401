// Golden blobs of TOF calibrations (GoldenBlobs.h gives the bytes and their derivation): the
// serializer writes them exactly and reads them back as the calibration they describe.
#include <gtest/gtest.h>

#include "blob/BlobTestSupport.h"
#include "blob/GoldenBlobs.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "registry/ClassGuids.h"

using namespace Veln::QEL;
using BlobTest::Bytes;

namespace {

// The calibration is parsed from text, so the blob writer is tested on an object the blob reader
// had no part in building.
CVUKPtr<ICalibrationTransformator> FromText(const std::string& text) {
    return BlobTest::Serializer()->DeserializeFromString(text);
}

Bytes BlobOf(const CVUKPtr<ICalibrationTransformator>& transformator) {
    Bytes blob{0x55}; // replaced, not appended to
    BlobTest::Serializer()->SerializeToBlob(transformator, blob);
    return blob;
}

CVUKPtr<ICalibrationTransformator> FromBlob(const Bytes& blob) {
    return CVUKDynPtr<ICalibrationTransformator>(BlobTest::Serializer()->DeserializeFromBlob(blob));
}

// The text and bytes are held by reference and must outlive the case. The namespace-scope
// constants of GoldenBlobs do; a temporary string or vector passed here would dangle.
struct GoldenCase {
    const char* name;
    const std::string& text;
    const Bytes& blob;
};

// GoogleTest finds this overload by argument lookup and prints the case name; without it a failure
// would dump the raw bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* out) {
    *out << c.name;
}

class GoldenBlob : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenBlob, IsWrittenExactly) {
    EXPECT_EQ(BlobOf(FromText(GetParam().text)), GetParam().blob);
}

// The text is compared first, which covers the stored constants, mode and HPC data; the
// conversions then show that the restored object also computes with them.
TEST_P(GoldenBlob, ReadsBackToTheSameCalibration) {
    const auto restored = FromBlob(GetParam().blob);
    ASSERT_TRUE(restored);
    std::string text;
    BlobTest::Serializer()->SerializeToString(restored, text);
    EXPECT_EQ(text, GetParam().text);
    const auto original = FromText(GetParam().text);
    // The masses are compared exactly, not within a tolerance: the constants are stored as full
    // doubles, so both objects must compute from identical bits.
    for (int index : {0, 1, 100, 4095})
        EXPECT_EQ(restored->IndexToMass(index), original->IndexToMass(index)) << index;
}

// The last argument turns the case name into the test name, so the names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(TOF, GoldenBlob,
                         testing::Values(GoldenCase{"Linear", GoldenBlobs::kTOFLinearText,
                                                    GoldenBlobs::kTOFLinear},
                                         GoldenCase{"Quadratic", GoldenBlobs::kTOFQuadraticText,
                                                    GoldenBlobs::kTOFQuadratic},
                                         GoldenCase{"LinearWithHpc", GoldenBlobs::kTOFLinearHpcText,
                                                    GoldenBlobs::kTOFLinearHpc}),
                         [](const auto& info) { return info.param.name; });

TEST(GoldenBlob, RestoresTheClassesOfTheStack) {
    const auto linear = FromBlob(GoldenBlobs::kTOFLinear);
    EXPECT_EQ(linear->GetType()->GetGuid(),
              Transformation::GetCalibrationTransformatorTOFLinearGuid());
    const auto quadratic = FromBlob(GoldenBlobs::kTOFQuadratic);
    EXPECT_EQ(quadratic->GetType()->GetGuid(),
              Transformation::GetCalibrationTransformatorTOFQuadraticGuid());
    // The cast to the HPC interface gives an empty pointer when the outermost object is not an HPC
    // layer, so the assertion below must come before any use of it.
    const CVUKDynPtr<ICalibrationTransformatorHPC> layer(FromBlob(GoldenBlobs::kTOFLinearHpc));
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->GetUse());
    EXPECT_EQ(layer->GetDecoratee()->GetType()->GetGuid(),
              Transformation::GetCalibrationTransformatorTOFLinearGuid());
    const auto polynomial = layer->GetHPCPolynomial();
    EXPECT_EQ(polynomial->GetCoefficients(), (std::vector<double>{0.5, 0.25}));
    EXPECT_EQ(polynomial->GetMinMass(), 100.0);
    EXPECT_EQ(polynomial->GetMaxMass(), 300.0);
}

// The sizes are 4 + 40 = 44 bytes for the plain blob and 4 + 40 + 56 = 100 for the one with HPC;
// the 24-byte container is optional in both.
TEST(GoldenBlob, WithoutExtensionReadsBack) {
    // Blobs that end right after the payload or after the HPC coefficients.
    const Bytes plain =
        GoldenBlobs::Concat({GoldenBlobs::kHeaderTOF, GoldenBlobs::kTOFLinearRecord});
    const auto restored = FromBlob(plain);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->IndexToMass(100), FromText(GoldenBlobs::kTOFLinearText)->IndexToMass(100));
    const Bytes hpc = GoldenBlobs::Concat(
        {GoldenBlobs::kHeaderTOFWithHpc, GoldenBlobs::kTOFLinearRecord, GoldenBlobs::kHpcRecord});
    EXPECT_TRUE(CVUKDynPtr<ICalibrationTransformatorHPC>(FromBlob(hpc)));
}

TEST(GoldenBlob, ExtensionRestoresTheCalibrationMode) {
    Bytes blob = GoldenBlobs::kTOFLinear;
    // The container starts at byte 44, after the 4-byte header and the 40-byte TOF record, so this
    // changes byte 48. The golden mode is 1, so a 7 can come only from here.
    blob[4 + 40 + 4] = 7; // container byte 4: the mode
    EXPECT_EQ(FromBlob(blob)->GetCalibMode(), 7);
}

TEST(GoldenBlob, HpcUseFlagOffReadsBackOff) {
    Bytes blob = GoldenBlobs::kTOFLinearHpc;
    // The HPC record also starts at byte 44, and its four leading doubles take 32 bytes, which
    // puts the flag at byte 76.
    blob[4 + 40 + 32] = 0; // HPC record byte 32: Use
    const CVUKDynPtr<ICalibrationTransformatorHPC> layer(FromBlob(blob));
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->GetUse());
    // And a layer whose flag is off writes 0 there.
    EXPECT_EQ(BlobOf(CVUKPtr<ICalibrationTransformator>(layer)), blob);
}

// Format losses: the blob has no place for bounds checkers and the index offset.
TEST(GoldenBlob, BoundsCheckerAndIndexOffsetAreNotStored) {
    const auto checked = FromText(GoldenBlobs::kTOFLinearHpcBoundsText);
    ASSERT_TRUE(CVUKDynPtr<ICalibrationTransformatorIndexBoundsChecker>(checked));
    // The container's innermost mode looks one layer down, through the checker to the HPC layer,
    // which answers with the TOF transformator's mode 1.
    Bytes expected = GoldenBlobs::kTOFLinearHpc;
    // The container starts at 4 + 40 + 56 = 100 and its innermost mode is byte 8 of it, so byte
    // 108 is the one difference from the golden blob without the checker.
    expected[4 + 40 + 56 + 8] = 1;
    EXPECT_EQ(BlobOf(checked), expected);
    const auto restored = FromBlob(GoldenBlobs::kTOFLinearHpc);
    EXPECT_FALSE(CVUKDynPtr<ICalibrationTransformatorIndexBoundsChecker>(restored));
    // The text had index offset 3, so a calibration stored with one converts differently after a
    // restore.
    EXPECT_EQ(restored->GetIndexOffset(), 0.0);
}

TEST(EmptyBlob, EmptyTransformatorIsFourFFBytes) {
    EXPECT_EQ(BlobOf({}), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    // The two old bytes must be gone afterwards, and the four keys leave no trace when there is no
    // transformator.
    Bytes blob{1, 2};
    BlobTest::Serializer()->SerializeRefToBlob({}, blob, 1, 2, 3, 4);
    EXPECT_EQ(blob, (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(EmptyBlob, NoTransformatorReadsAsEmptyPointer) {
    const Bytes blobs[] = {
        {},
        {0xFF, 0xFF, 0xFF, 0xFF},
        {0xFF, 0xFF, 0x07, 0x00, 0x01, 0x02}, // 0xFFFF, then anything
        {0x05, 0x00, 0x09, 0x00},             // unassigned ids 5, 300, 0, 13, 4099
        {0x2C, 0x01, 0x00, 0x00, 0x01},
        {0x00, 0x00, 0x00, 0x00},
        {0x0D, 0x00, 0x00, 0x00},
        {0x03, 0x10, 0x00, 0x00},
    };
    // An unknown type id is not an error: the reader returns an empty pointer and raises nothing.
    // The id is the low 16 bits, lowest byte first, so 2C 01 is 0x012C = 300.
    for (const Bytes& blob : blobs)
        EXPECT_FALSE(BlobTest::Serializer()->DeserializeFromBlob(blob)) << blob.size();
}

} // namespace
