// One encoder and one decoder for every binary calibration record and block.
//
// A record type describes its layout once, in a static member template
//     template <class Visitor, class Self> static void Layout(Visitor& v, Self& record);
// that names each fixed field with v.Field(byte position, member) and each array of doubles with
// v.Array(ArrayField{position of its u32 offset, position of its u16 count, ...}, member), arrays
// in the order their offset fields stand in the record; `kFixedBytes` gives the fixed part's
// length. The same description serves writing (Self = const Record) and reading (Self = Record),
// so the two directions cannot disagree about a byte.
//
// Writing (AppendRecord): the fixed part starts as zero bytes, so every byte no field names is 0;
// each array is placed directly after the fixed part, one after the other, its offset counted from
// the record's first byte. An array longer than its 16-bit count can hold is refused with
// std::invalid_argument before anything is appended.
//
// Reading (ReadRecord): the fixed part is read from the reader's position (1106 when it is short),
// then each array whose offset and count are both non-zero is read at the record's first byte plus
// its offset (1106 when it lies beyond the blob). The position afterwards is where the last read
// ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "Transformation/Utilities/Serialization/BlobBytes.h"
#include "numerics/CHRVBaseException.h"

namespace Veln::QEL::Transformation {

/// Where an array of a record lies and how its offset is written and read.
struct ArrayField {
    std::size_t offsetAt; // byte position of the u32 offset within the record
    std::size_t countAt;  // byte position of the u16 count
    /// Written as the array's position even when the array is empty (else 0 for an empty array).
    bool offsetAlways = false;
    /// Read from where the fixed part ends, whatever the offset field says.
    bool readDirectlyAfter = false;
};

/// The largest number of values an array's 16-bit count can hold.
inline constexpr std::size_t kMaxBlobArrayCount = 0xFFFF;

namespace RecordCodecDetail {

// Refuses arrays that do not fit their count and sums the record's encoded length.
struct Measure {
    std::size_t bytes = 0;
    template <class T> void Field(std::size_t, const T&) {}
    void Array(const ArrayField&, const std::vector<double>& values) {
        if (values.size() > kMaxBlobArrayCount)
            throw std::invalid_argument(
                "array too long for the blob format: more than 65535 values");
        bytes += 8 * values.size();
    }
};

// Writes the fixed fields, offsets and counts into the zeroed fixed part and collects the arrays.
struct Encode {
    unsigned char* fixed;
    std::size_t running; // where the next array starts, from the record's first byte
    std::vector<const std::vector<double>*> arrays;
    template <class T> void Field(std::size_t at, const T& value) {
        StoreLittleEndian(fixed + at, value);
    }
    void Array(const ArrayField& field, const std::vector<double>& values) {
        const bool present = !values.empty();
        StoreLittleEndian(fixed + field.offsetAt,
                          static_cast<std::uint32_t>(present || field.offsetAlways ? running : 0));
        StoreLittleEndian(fixed + field.countAt, static_cast<std::uint16_t>(values.size()));
        running += 8 * values.size();
        arrays.push_back(&values);
    }
};

// Reads the fixed fields from the fixed part (arrays untouched).
struct DecodeFields {
    const unsigned char* fixed;
    template <class T> void Field(std::size_t at, T& value) {
        value = LoadLittleEndian<T>(fixed + at);
    }
    void Array(const ArrayField&, std::vector<double>&) {}
};

// Reads the arrays the fixed part announces.
struct DecodeArrays {
    const unsigned char* fixed;
    BlobReader& reader;
    std::size_t recordStart;
    template <class T> void Field(std::size_t, T&) {}
    void Array(const ArrayField& field, std::vector<double>& values) {
        const auto offset = LoadLittleEndian<std::uint32_t>(fixed + field.offsetAt);
        const auto count = LoadLittleEndian<std::uint16_t>(fixed + field.countAt);
        values.clear();
        if (count == 0)
            return;
        if (!field.readDirectlyAfter) {
            if (offset == 0)
                return;
            reader.SeekFrom(recordStart, offset);
        }
        reader.ReadDoubles(values, count);
    }
};

} // namespace RecordCodecDetail

/// The number of bytes AppendRecord appends for `record`; refuses arrays that do not fit.
template <class Record> std::size_t EncodedRecordSize(const Record& record) {
    RecordCodecDetail::Measure measure;
    Record::Layout(measure, record);
    return Record::kFixedBytes + measure.bytes;
}

/// Appends the record's fixed part and then its arrays; appends nothing when an array is refused.
template <class Record> void AppendRecord(const Record& record, Blob& blob) {
    EncodedRecordSize(record);
    unsigned char fixed[Record::kFixedBytes] = {};
    RecordCodecDetail::Encode encode{fixed, Record::kFixedBytes, {}};
    Record::Layout(encode, record);
    if (!WriteBytes(blob, sizeof fixed, fixed))
        throw VELN::HRV::CHRVBaseException(VELN::HRV::kHRVWriteIncomplete);
    for (const std::vector<double>* values : encode.arrays)
        AppendDoublesToBlob(blob, *values);
}

/// Reads a record at the reader's position. `checkFixed` (record) runs after the fixed fields were
/// decoded and before any array is read, so that a block can refuse a wrong magic number first.
template <class Record, class CheckFixed>
void ReadRecord(BlobReader& reader, Record& record, CheckFixed checkFixed) {
    const std::size_t start = reader.Position();
    unsigned char fixed[Record::kFixedBytes];
    reader.Read(fixed, sizeof fixed);
    RecordCodecDetail::DecodeFields fields{fixed};
    Record::Layout(fields, record);
    checkFixed(record);
    RecordCodecDetail::DecodeArrays arrays{fixed, reader, start};
    Record::Layout(arrays, record);
}

template <class Record> void ReadRecord(BlobReader& reader, Record& record) {
    ReadRecord(reader, record, [](const Record&) {});
}

/// A whole payload record: for the flat records the record itself. A record holding nested records
/// overloads these two (found by argument-dependent lookup where a payload is written or read).
template <class Record> void AppendPayload(const Record& record, Blob& blob) {
    AppendRecord(record, blob);
}
template <class Record> void ReadPayload(BlobReader& reader, Record& record) {
    ReadRecord(reader, record);
}

} // namespace Veln::QEL::Transformation
