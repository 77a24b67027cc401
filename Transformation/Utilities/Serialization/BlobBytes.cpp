// The blob byte primitives; see the header.
#include "Transformation/Utilities/Serialization/BlobBytes.h"

#include <cstring>

#include "numerics/CHRVBaseException.h"

namespace Veln::QEL::Transformation {

// Moves raw bytes and doubles between memory and a blob. The writers only ever append at the
// blob's end, while each reading method checks the requested range first and moves the position
// only after that check has passed. This keeps position_ at or below size_, which the unsigned
// subtraction size_ - position_ depends on.
bool WriteBytes(Blob& blob, std::size_t n, const void* source) {
    const auto* bytes = static_cast<const unsigned char*>(source);
    blob.insert(blob.end(), bytes, bytes + n);
    return true;
}

void AppendDoublesToBlob(Blob& blob, const std::vector<double>& values) {
    unsigned char bytes[8];
    for (double value : values) {
        StoreLittleEndian(bytes, value);
        if (!WriteBytes(blob, sizeof bytes, bytes))
            throw VELN::HRV::CHRVBaseException(VELN::HRV::kHRVWriteIncomplete);
    }
}

bool BlobReader::ReadBytes(void* destination, std::size_t n) {
    if (n > size_ - position_)
        return false;
    // An empty blob may have a null data pointer, and memcpy must not be given one even for zero
    // bytes.
    if (n != 0)
        std::memcpy(destination, data_ + position_, n);
    position_ += n;
    return true;
}

void BlobReader::Read(void* destination, std::size_t n) {
    if (!ReadBytes(destination, n))
        throw VELN::HRV::CHRVBaseException(VELN::HRV::kHRVReadIncomplete);
}

void BlobReader::ReadDoubles(std::vector<double>& values, std::size_t count) {
    // Dividing the remainder avoids overflow in 8 * count: with 20 bytes left the limit is 2, so a
    // count of 3 is refused.
    if (count > Remaining() / 8)
        throw VELN::HRV::CHRVBaseException(VELN::HRV::kHRVReadIncomplete);
    values.assign(count, 0.0);
    for (double& value : values) {
        value = LoadLittleEndian<double>(data_ + position_);
        position_ += 8;
    }
}

void BlobReader::Seek(std::uint64_t offset) {
    // An offset equal to size_ is allowed and means the end.
    if (offset > size_)
        throw VELN::HRV::CHRVBaseException(VELN::HRV::kHRVReadIncomplete);
    position_ = static_cast<std::size_t>(offset);
}

void BlobReader::SeekFrom(std::size_t base, std::uint64_t offset) {
    // base never exceeds size_, so the comparison cannot overflow.
    if (offset > size_ - base)
        throw VELN::HRV::CHRVBaseException(VELN::HRV::kHRVReadIncomplete);
    position_ = base + static_cast<std::size_t>(offset);
}

} // namespace Veln::QEL::Transformation
