// Damaged blobs: each raises its stated error, and no truncation or changed byte of a golden blob
// ends in anything but an error or a calibration (run under the asan preset, this shows that no
// read leaves the blob).
#include <gtest/gtest.h>

#include "blob/BlobTestSupport.h"
#include "blob/GoldenBlobs.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "registry/TypedCreationHelpers.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using BlobTest::Bytes;
using BlobTest::HRVCodeOf;
using GoldenBlobs::Concat;

namespace {

// Parses a whole blob from its first byte. The tests here drop the returned object and look only
// at the error raised on the way, so a blob that parses without error fails their expectations.
CVUKPtr<IObject> Read(const Bytes& blob) {
    return BlobTest::Serializer()->DeserializeFromBlob(blob);
}

// Container magic, reserved, mode 1, innermost 0, reserved.
Bytes Container(std::uint16_t magic = 0xBFAC) {
    // Put writes as many bytes as its argument's type has, so the total is 2 + 2 + 4 + 4 + 12 = 24
    // bytes. The short-container case below relies on this: its 23 bytes are one too few.
    BlobTest::ByteBuilder b;
    b.Put(magic).Zeros(2).Put<std::uint32_t>(1).Put<std::uint32_t>(0).Zeros(12);
    return b.bytes;
}

// A 0xCFA0 block with one temperature.
Bytes TemperatureBlock(std::uint16_t magic = 0xCFA0) {
    BlobTest::ByteBuilder b;
    // The size field, 28, covers the whole block: 20 fixed bytes plus one 8-byte double. The later
    // 20 is the offset of that double, counted from the start of the block. Adding a temperature
    // means changing the size and the count together.
    b.Put(magic).Zeros(2).Put<std::uint32_t>(28).Put<std::uint32_t>(2).Put<std::uint32_t>(20);
    b.Put<std::uint16_t>(1).Zeros(2).Put(25.0);
    return b.bytes;
}

TEST(BlobErrors, ShortBlobsRaiseReadError) {
    const Bytes tofWithHpc =
        Concat({GoldenBlobs::kHeaderTOFWithHpc, GoldenBlobs::kTOFLinearRecord});
    // The cases follow the reading order, each ending inside a later part than the header cuts at
    // the top. The all-zero container and block tails also fix the order of the checks: their
    // magic is 0, yet a short read is expected, so length has to be judged before magic.
    const Bytes cases[] = {
        {0x01},
        {0x01, 0x00},
        {0x01, 0x00, 0x00},                                                           // header
        Bytes(GoldenBlobs::kTOFLinear.begin(), GoldenBlobs::kTOFLinear.begin() + 34), // record
        Concat({tofWithHpc, Bytes(39, 0)}),                                           // HPC record
        Bytes(GoldenBlobs::kTOFLinearHpc.begin(), GoldenBlobs::kTOFLinearHpc.begin() + 4 + 40 + 50),
        Concat({GoldenBlobs::kHeaderTOF, GoldenBlobs::kTOFLinearRecord, Bytes(23, 0)}), // container
        Concat({GoldenBlobs::kTOFLinear, Bytes(19, 0)}),                                // block
        // A block whose size reaches beyond the blob.
        [] {
            Bytes block = TemperatureBlock();
            // Overwrites the low byte of the little-endian size field, so the block claims 60
            // bytes while only 28 are there.
            block[4] = 60;
            return Concat({GoldenBlobs::kTOFLinear, block});
        }(),
    };
    // The blob's size is printed on failure because it is the only hint as to which case failed.
    for (const Bytes& blob : cases)
        EXPECT_EQ(HRVCodeOf([&] { Read(blob); }), VELN::HRV::kHRVReadIncomplete) << blob.size();
}

TEST(BlobErrors, HasHpcOtherThanZeroOrOneAfterAValidPayload) {
    Bytes blob = Concat({GoldenBlobs::kHeaderTOF, GoldenBlobs::kTOFLinearRecord});
    // Byte 2 is the low byte of the header's second 16-bit field; the type in bytes 0 and 1 stays
    // valid.
    blob[2] = 2;
    const auto e = QelTest::CatchVukError([&] { Read(blob); });
    ASSERT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "Invalid serialization: transformator type unknown.");
    // Line, source and function are part of the expected error, so altering any of these reported
    // values breaks this test.
    EXPECT_EQ(e.line, 722);
    EXPECT_EQ(e.source, "CalibrationTransformatorFactorySerializationImpl");
    EXPECT_EQ(e.function,
              "Veln::QEL::Transformation::CalibrationTransformatorFactorySerialization::"
              "DeserializeFromBlob");
    // The payload is read first: with 30 record bytes the short read is reported instead.
    blob.resize(4 + 30);
    EXPECT_EQ(HRVCodeOf([&] { Read(blob); }), VELN::HRV::kHRVReadIncomplete);
}

TEST(BlobErrors, ExtensionFrameworkErrors) {
    struct Case {
        Bytes blob;
        int line;
        const char* message;
    };
    const char* kUnknown = "invalid serialization: id unknown";
    const char* kInvalid = "Invalid serialization: data invalid. Was data written with newer "
                           "software?";
    const Bytes payload = Concat({GoldenBlobs::kHeaderTOF, GoldenBlobs::kTOFLinearRecord});
    // Both errors come from the same framework, so line and message together tell them apart. The
    // last case needs a valid container in front, otherwise the container's magic would be refused
    // before the block is reached.
    const Case cases[] = {
        {Concat({payload, Container(0xBFAD)}), 443, kUnknown},
        {Concat({payload, Container(0x0000)}), 443, kUnknown},
        // A temperature block after a payload whose constants are not temperature-compensated.
        {Concat({payload, Container(), TemperatureBlock()}), 456, kInvalid},
    };
    for (const Case& c : cases) {
        const auto e = QelTest::CatchVukError([&] { Read(c.blob); });
        ASSERT_TRUE(e.thrown) << c.line;
        EXPECT_EQ(e.line, c.line);
        EXPECT_EQ(e.message, c.message);
    }
}

TEST(BlobErrors, UnknownBlockMagic) {
    // Zero is tried as well, to show that a full-length block of magic 0 is not skipped as
    // padding.
    for (std::uint16_t magic : {std::uint16_t{0xCFA1}, std::uint16_t{0x0000}}) {
        const Bytes blob = Concat({GoldenBlobs::kTOFLinear, TemperatureBlock(magic)});
        EXPECT_EQ(HRVCodeOf([&] { Read(blob); }), VELN::HRV::kHRVUnknownExtensionMagic);
    }
}

TEST(BlobErrors, LayerTypesReadTheirRecords) {
    // Types 6, 7 and 8 have readers: a record cut short is a short read, not an unknown type.
    for (std::uint16_t id : {6, 7, 8}) {
        BlobTest::ByteBuilder b;
        b.Put(id).Put<std::uint16_t>(0).Zeros(90);
        EXPECT_EQ(BlobTest::HRVCodeOf([&] { Read(b.bytes); }), 1106u) << id;
    }
}

TEST(BlobErrors, EveryTruncationAndByteFlipOfTheGoldenBlobs) {
    // Pointers keep the golden vectors from being copied into the list.
    for (const Bytes* golden :
         {&GoldenBlobs::kTOFLinear, &GoldenBlobs::kTOFQuadratic, &GoldenBlobs::kTOFLinearHpc})
        BlobTest::SweepTruncationsAndFlips(*golden);
}

TEST(BlobWriterErrors, HpcLayerOverHpcLayerIsRefused) {
    const auto serializer = BlobTest::Serializer();
    const auto inner = serializer->DeserializeFromString(GoldenBlobs::kTOFLinearHpcText);
    const auto polynomial = CreateCalibrationPolynomialHPC({0.5, 0.25}, 0.0, 0.0, 100.0, 300.0);
    // Building two stacked HPC layers succeeds; only writing them is refused, which is why the
    // creation is asserted before the error is captured.
    const auto outer = CreateCalibrationTransformatorHPC(inner, polynomial);
    ASSERT_TRUE(outer);
    Bytes blob;
    const auto e = QelTest::CatchVukError(
        [&] { serializer->SerializeToBlob(CVUKPtr<ICalibrationTransformator>(outer), blob); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "HPC layer over an HPC layer cannot be serialized");
}

TEST(BlobWriterErrors, TooManyHpcCoefficientsLeaveTheBlobAsItWas) {
    const auto serializer = BlobTest::Serializer();
    const auto tof = serializer->DeserializeFromString(GoldenBlobs::kTOFLinearText);
    const auto polynomial =
        CreateCalibrationPolynomialHPC(std::vector<double>(65536, 0.0), 0.0, 0.0, 100.0, 300.0);
    const auto layer = CreateCalibrationTransformatorHPC(tof, polynomial);
    ASSERT_TRUE(layer);
    // Starts from a filled blob so that both a partial append and a clearing of the caller's bytes
    // would show up in the final comparison.
    Bytes blob = GoldenBlobs::kTOFLinear;
    EXPECT_THROW(serializer->SerializeToBlob(CVUKPtr<ICalibrationTransformator>(layer), blob),
                 std::invalid_argument);
    EXPECT_EQ(blob, GoldenBlobs::kTOFLinear); // the caller's blob as it was
}

} // namespace
