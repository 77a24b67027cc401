// Writing and reading the type 8 record, the one record that nests other records: its fixed part,
// polynomial 0, the polynomial list and the own coefficients, each polynomial record directly
// followed by its coefficients. Offsets count from the record's first byte.
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "Transformation/Utilities/Serialization/CalibrationRecords.h"

namespace Veln::QEL::Transformation {

void WriteVANE2BlobRecord(const VANE2BlobRecord& record, Blob& blob) {
    // Everything is measured (and refused) before the first byte is appended.
    if (record.polynomials.size() > kMaxBlobArrayCount)
        throw std::invalid_argument(
            "polynomial list too long for the blob format: more than 65535 polynomials");
    if (record.coefficients.size() > kMaxBlobArrayCount)
        throw std::invalid_argument("array too long for the blob format: more than 65535 values");

    VANE2BlobFixedPart fixed = record;
    std::uint64_t running = VANE2BlobFixedPart::kFixedBytes;
    fixed.polynomial0Offset = static_cast<std::uint32_t>(running);
    running += EncodedRecordSize(record.polynomial0);
    fixed.polynomialCount = static_cast<std::uint16_t>(record.polynomials.size());
    fixed.polynomialsOffset = record.polynomials.empty() ? 0 : static_cast<std::uint32_t>(running);
    for (const PolynomialBlobRecord& polynomial : record.polynomials)
        running += EncodedRecordSize(polynomial);
    fixed.coefficientCount = static_cast<std::uint16_t>(record.coefficients.size());
    // 32-bit offsets: a list that ends beyond them cannot be described.
    if (running > std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("VANE2 record too long for the blob format");
    fixed.coefficientsOffset =
        record.coefficients.empty() ? 0 : static_cast<std::uint32_t>(running);

    AppendRecord(fixed, blob);
    AppendRecord(record.polynomial0, blob);
    for (const PolynomialBlobRecord& polynomial : record.polynomials)
        AppendRecord(polynomial, blob);
    AppendDoublesToBlob(blob, record.coefficients);
}

void ReadPolynomialBlobRecords(std::vector<PolynomialBlobRecord>& list, std::uint64_t offset,
                               std::uint16_t count, BlobReader& reader) {
    reader.Seek(offset);
    // One record after the other, each where the previous one's reading ended. The list grows
    // only by records actually read, so a count the blob does not hold allocates nothing.
    list.clear();
    for (std::uint16_t k = 0; k < count; ++k) {
        PolynomialBlobRecord polynomial;
        ReadRecord(reader, polynomial);
        list.push_back(std::move(polynomial));
    }
}

void ReadPayload(BlobReader& reader, VANE2BlobRecord& record) {
    const std::size_t start = reader.Position();
    ReadRecord(reader, static_cast<VANE2BlobFixedPart&>(record));
    // Polynomial 0 is always read where its offset points (the writer always stores 100).
    reader.SeekFrom(start, record.polynomial0Offset);
    ReadRecord(reader, record.polynomial0);
    record.polynomials.clear();
    if (record.polynomialCount != 0)
        ReadPolynomialBlobRecords(record.polynomials,
                                  start + std::uint64_t{record.polynomialsOffset},
                                  record.polynomialCount, reader);
    record.coefficients.clear();
    if (record.coefficientsOffset != 0 && record.coefficientCount != 0) {
        reader.SeekFrom(start, record.coefficientsOffset);
        reader.ReadDoubles(record.coefficients, record.coefficientCount);
    }
}

void AppendPayload(const VANE2BlobRecord& record, Blob& blob) {
    WriteVANE2BlobRecord(record, blob);
}

} // namespace Veln::QEL::Transformation
