// The blob byte primitives and the record codec: little-endian fields, the reading cursor's bounds,
// array placement and the 16-bit count limit. The codec is exercised through a record made for the
// test, whose two arrays cover both offset rules.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "Transformation/Utilities/Serialization/BlobBytes.h"
#include "Transformation/Utilities/Serialization/BlobRecordCodec.h"
#include "blob/BlobTestSupport.h"

using namespace Veln::QEL::Transformation;
using BlobTest::Bytes;
using BlobTest::HRVCodeOf;

namespace {

TEST(BlobBytes, FieldsAreLittleEndian) {
    unsigned char bytes[8] = {};
    StoreLittleEndian(bytes, std::uint16_t{0xBFAC});
    EXPECT_EQ(bytes[0], 0xAC);
    EXPECT_EQ(bytes[1], 0xBF);
    StoreLittleEndian(bytes, std::int32_t{-2}); // 0xFFFFFFFE
    EXPECT_EQ(Bytes(bytes, bytes + 4), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    StoreLittleEndian(bytes, 2000.0); // 0x409F400000000000
    EXPECT_EQ(Bytes(bytes, bytes + 8), (Bytes{0, 0, 0, 0, 0, 0x40, 0x9F, 0x40}));
    EXPECT_EQ(LoadLittleEndian<double>(bytes), 2000.0);
    const unsigned char u32[] = {0x28, 0x00, 0x01, 0x80};
    EXPECT_EQ(LoadLittleEndian<std::uint32_t>(u32), 0x80010028u);
    EXPECT_EQ(LoadLittleEndian<std::int32_t>(u32), static_cast<std::int32_t>(0x80010028u));
}

TEST(BlobBytes, AppendDoubles) {
    Bytes blob{0x07};
    AppendDoublesToBlob(blob, {});
    EXPECT_EQ(blob, Bytes{0x07});
    AppendDoublesToBlob(blob, {1.0, 2.0});
    EXPECT_EQ(blob, (Bytes{0x07, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40}));
}

TEST(BlobReader, ReadsExactlyWhatRemains) {
    const Bytes blob{1, 2, 3, 4, 5};
    BlobReader reader(blob);
    unsigned char out[6] = {};
    ASSERT_TRUE(reader.ReadBytes(out, 2));
    EXPECT_FALSE(reader.ReadBytes(out, 4)); // one byte more than remains
    EXPECT_EQ(reader.Position(), 2u);
    ASSERT_TRUE(reader.ReadBytes(out, 3));
    EXPECT_EQ(out[2], 5);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(HRVCodeOf([&] { reader.Read(out, 1); }), VELN::HRV::kHRVReadIncomplete);
}

TEST(BlobReader, SeekStaysInsideTheBlob) {
    const Bytes blob{1, 2, 3, 4, 5};
    BlobReader reader(blob);
    unsigned char out = 0;
    reader.Seek(3);
    ASSERT_TRUE(reader.ReadBytes(&out, 1));
    EXPECT_EQ(out, 4);
    reader.Seek(5); // the end itself is a position
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(HRVCodeOf([&] { reader.Seek(6); }), VELN::HRV::kHRVReadIncomplete);
    EXPECT_EQ(HRVCodeOf([&] { reader.SeekFrom(2, std::numeric_limits<std::uint64_t>::max()); }),
              VELN::HRV::kHRVReadIncomplete);
    EXPECT_EQ(HRVCodeOf([&] { reader.SeekFrom(4, 2); }), VELN::HRV::kHRVReadIncomplete);
    reader.SeekFrom(2, 3);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(BlobReader, ACountBeyondTheBlobAllocatesNothing) {
    const Bytes blob(16, 0);
    BlobReader reader(blob);
    std::vector<double> values{9.0};
    EXPECT_EQ(HRVCodeOf([&] { reader.ReadDoubles(values, 3); }), VELN::HRV::kHRVReadIncomplete);
    EXPECT_EQ(values, std::vector<double>{9.0});
    EXPECT_EQ(reader.Position(), 0u);
    reader.ReadDoubles(values, 2);
    EXPECT_EQ(values, (std::vector<double>{0.0, 0.0}));
}

// A record of 16 fixed bytes: u16 at 0, array A (offset u32 at 2, count u16 at 6, offset written
// only when present), array B (offset at 8, count at 12, offset always written), two reserved.
struct TestRecord {
    static constexpr std::size_t kFixedBytes = 16;
    std::uint16_t tag = 0;
    std::vector<double> a, b;
    template <class V, class S> static void Layout(V& v, S& r) {
        v.Field(0, r.tag);
        v.Array(ArrayField{2, 6}, r.a);
        v.Array(ArrayField{8, 12, true}, r.b);
    }
};

TEST(BlobRecordCodec, ArraysFollowTheFixedPartInOrder) {
    struct Case {
        std::vector<double> a, b;
        Bytes fixed; // the 16 fixed bytes written
    };
    const Case cases[] = {
        // Both present: A at 16, B at 16 + 8 = 24.
        {{1.0}, {2.0}, {0x05, 0, 16, 0, 0, 0, 1, 0, 24, 0, 0, 0, 1, 0, 0, 0}},
        // A empty: offset 0 and no room taken; B still at 16.
        {{}, {2.0}, {0x05, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 1, 0, 0, 0}},
        // B empty: its offset is still written (24 = after A's one value).
        {{1.0}, {}, {0x05, 0, 16, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TestRecord record;
        record.tag = 5;
        record.a = c.a;
        record.b = c.b;
        Bytes blob{0xEE}; // the record starts at 1: offsets count from the record
        AppendRecord(record, blob);
        ASSERT_EQ(blob.size(), 1 + 16 + 8 * (c.a.size() + c.b.size()));
        EXPECT_EQ(Bytes(blob.begin() + 1, blob.begin() + 17), c.fixed);

        BlobReader reader(blob);
        reader.Seek(1);
        TestRecord back;
        ReadRecord(reader, back);
        EXPECT_EQ(back.tag, 5);
        EXPECT_EQ(back.a, c.a);
        EXPECT_EQ(back.b, c.b);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(BlobRecordCodec, AnArrayIsReadOnlyWithOffsetAndCount) {
    // Count 1 with offset 0: the array is absent; offset 16 with count 0 likewise.
    BlobTest::ByteBuilder built;
    built.Put<std::uint16_t>(0).Put<std::uint32_t>(0).Put<std::uint16_t>(1);
    built.Put<std::uint32_t>(16).Put<std::uint16_t>(0).Zeros(2).Put(7.0);
    BlobReader reader(built.bytes);
    TestRecord record;
    record.a = {9.0};
    ReadRecord(reader, record);
    EXPECT_TRUE(record.a.empty());
    EXPECT_TRUE(record.b.empty());
    EXPECT_EQ(reader.Position(), 16u); // where the last read ended
}

TEST(BlobRecordCodec, OffsetsOutsideTheBlobRaiseReadError) {
    const std::uint32_t offsets[] = {24, 0xFFFFFFF0u, 17, 12}; // 12: inside, but 8 bytes do not fit
    for (std::uint32_t offset : offsets) {
        BlobTest::ByteBuilder built;
        built.Put<std::uint16_t>(0).Put<std::uint32_t>(offset).Put<std::uint16_t>(1).Zeros(8);
        BlobReader reader(built.bytes);
        TestRecord record;
        EXPECT_EQ(HRVCodeOf([&] { ReadRecord(reader, record); }), VELN::HRV::kHRVReadIncomplete)
            << offset;
    }
    // A fixed part that is cut short.
    const Bytes shortRecord(15, 0);
    BlobReader reader(shortRecord);
    TestRecord record;
    EXPECT_EQ(HRVCodeOf([&] { ReadRecord(reader, record); }), VELN::HRV::kHRVReadIncomplete);
}

TEST(BlobRecordCodec, ArraysBeyondTheCountFieldAreRefusedBeforeWriting) {
    TestRecord record;
    record.b.assign(kMaxBlobArrayCount, 1.0);
    Bytes blob{0x01};
    AppendRecord(record, blob); // 65535 values fit
    EXPECT_EQ(blob.size(), 1 + 16 + 8 * kMaxBlobArrayCount);
    record.a.assign(kMaxBlobArrayCount + 1, 1.0);
    blob = {0x01};
    EXPECT_THROW(AppendRecord(record, blob), std::invalid_argument);
    EXPECT_EQ(blob, Bytes{0x01});
}

} // namespace
