// The byte-level primitives of the calibration blob: little-endian field encoding, appending bytes
// and doubles to a blob, and BlobReader, the reading cursor that never reads outside its blob.
//
// Every multi-byte field is little-endian whatever the host's byte order; doubles travel as the 8
// bytes of their IEEE 754 binary64 form. Nothing is padded or aligned. Offsets inside records and
// blocks count from the first byte of the record or block that names them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Veln::QEL::Transformation {

using Blob = std::vector<unsigned char>;

/// Encodes `value` little-endian into the sizeof(T) bytes at `at`.
template <class T> void StoreLittleEndian(unsigned char* at, T value) {
    static_assert(std::is_arithmetic_v<T>);
    using Bits = std::conditional_t<
        sizeof(T) == 1, std::uint8_t,
        std::conditional_t<sizeof(T) == 2, std::uint16_t,
                           std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    auto bits = std::bit_cast<Bits>(value);
    for (std::size_t k = 0; k < sizeof(T); ++k) {
        at[k] = static_cast<unsigned char>(bits & 0xFFu);
        bits = static_cast<Bits>(bits >> 4 >> 4); // two shifts: a one-byte type cannot shift by 8
    }
}

/// Decodes the little-endian T at `at`.
template <class T> T LoadLittleEndian(const unsigned char* at) {
    static_assert(std::is_arithmetic_v<T>);
    using Bits = std::conditional_t<
        sizeof(T) == 1, std::uint8_t,
        std::conditional_t<sizeof(T) == 2, std::uint16_t,
                           std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    std::uint64_t bits = 0;
    for (std::size_t k = sizeof(T); k-- > 0;)
        bits = (bits << 8) | at[k];
    return std::bit_cast<T>(static_cast<Bits>(bits));
}

/// Appends the n bytes at `source` to the blob; true when they were appended.
bool WriteBytes(Blob& blob, std::size_t n, const void* source);

/// Appends the little-endian bytes of `values` in order (nothing for an empty list). Raises the
/// toolbox's write error 1105 when appending fails.
void AppendDoublesToBlob(Blob& blob, const std::vector<double>& values);

/// A reading cursor over a blob: start, position and end, kept as indices into the blob, so no
/// offset taken from the blob can make it read outside it.
class BlobReader {
public:
    explicit BlobReader(const Blob& blob) : data_(blob.data()), size_(blob.size()) {}

    /// Copies the next n bytes to `destination` and advances; false, without moving, when fewer
    /// than n bytes remain.
    bool ReadBytes(void* destination, std::size_t n);
    /// ReadBytes, raising the toolbox's read error 1106 when fewer than n bytes remain.
    void Read(void* destination, std::size_t n);
    /// Reads `count` doubles into `values` (resized to count). Raises 1106, before anything is
    /// allocated, when fewer than 8 * count bytes remain.
    void ReadDoubles(std::vector<double>& values, std::size_t count);

    /// Moves the position to `offset` bytes after the start. An offset beyond the end raises 1106:
    /// nothing can be read there, and the position never leaves the blob.
    void Seek(std::uint64_t offset);
    /// Seek(base + offset), where `base` is a position previously reached and `offset` comes from
    /// the blob; the sum is formed without overflow.
    void SeekFrom(std::size_t base, std::uint64_t offset);

    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return size_ - position_; }
    bool AtEnd() const { return position_ == size_; }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

} // namespace Veln::QEL::Transformation
