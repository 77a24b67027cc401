// Record layouts without a calibration class to fill them: the temperature-compensated TOF2
// records (types 10 and 12) encoded from in-memory records, byte positions worked out from the
// layout tables, and read back by the same codec.
#include <gtest/gtest.h>

#include "Transformation/Utilities/Serialization/CalibrationRecords.h"
#include "blob/BlobTestSupport.h"

using namespace Veln::QEL::Transformation;
using BlobTest::Bytes;

namespace {

TEST(RecordLayout, TOF2TempCompPlacesTheTemperaturesAfterTheFixedPart) {
    TOF2TempCompBlobRecord record;
    record.tof.tof1.offset = 10.0;
    record.compensationMode = 3;
    record.temperatures = {25.0, 30.0, 35.0};
    Bytes blob;
    AppendRecord(record, blob);
    ASSERT_EQ(blob.size(), 68u + 24u);
    EXPECT_EQ(Bytes(blob.begin(), blob.begin() + 8), (Bytes{0, 0, 0, 0, 0, 0, 0x24, 0x40}));
    // Mode 3 at 56, offset 68 (0x44) at 60, count 3 at 64, two reserved bytes.
    EXPECT_EQ(Bytes(blob.begin() + 56, blob.begin() + 68),
              (Bytes{3, 0, 0, 0, 0x44, 0, 0, 0, 3, 0, 0, 0}));
    // 25.0 = 0x4039000000000000 right after the fixed part.
    EXPECT_EQ(Bytes(blob.begin() + 68, blob.begin() + 76), (Bytes{0, 0, 0, 0, 0, 0, 0x39, 0x40}));

    BlobReader reader(blob);
    TOF2TempCompBlobRecord back;
    ReadRecord(reader, back);
    EXPECT_EQ(back.temperatures, record.temperatures);
    EXPECT_EQ(back.compensationMode, 3);
    EXPECT_EQ(back.tof.tof1.offset, 10.0);

    // Without temperatures: 68 bytes, offset and count 0.
    record.temperatures.clear();
    blob.clear();
    AppendRecord(record, blob);
    ASSERT_EQ(blob.size(), 68u);
    EXPECT_EQ(Bytes(blob.begin() + 60, blob.begin() + 68), Bytes(8, 0));
}

TEST(RecordLayout, TOF2TempCompRefPlacesBothArrays) {
    TOF2TempCompRefBlobRecord record;
    record.keys = {1, 2, 3, 4};
    record.compensationFlag = CompensationFlagOf(3);
    record.temperatures = {25.0, 30.0};
    record.correctionFactors = {1.5};
    Bytes blob;
    AppendRecord(record, blob);
    ASSERT_EQ(blob.size(), 80u + 24u);
    // Keys key0, key1, key3, key2 at 56; reserved; flag 1 at 64; temperatures at 80 (0x50), factors
    // at 80 + 16 = 96 (0x60); counts 2 and 1.
    EXPECT_EQ(
        Bytes(blob.begin() + 56, blob.begin() + 80),
        (Bytes{1, 2, 4, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0x50, 0, 0, 0, 0x60, 0, 0, 0, 2, 0, 1, 0}));
    BlobReader reader(blob);
    TOF2TempCompRefBlobRecord back;
    ReadRecord(reader, back);
    EXPECT_EQ(back.keys.key2, 3);
    EXPECT_EQ(back.keys.key3, 4);
    EXPECT_EQ(back.temperatures, record.temperatures);
    EXPECT_EQ(back.correctionFactors, record.correctionFactors);
    EXPECT_EQ(CompensationModeOf(back.compensationFlag), 1);
}

} // namespace
