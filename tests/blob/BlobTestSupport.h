// What the blob tests share: the serializer, a little-endian byte builder for damaged or hand-made
// blobs, and catching the toolbox's numbered exception.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "numerics/CHRVBaseException.h"
#include "registry/TypedCreation.h"

namespace BlobTest {

using Bytes = std::vector<unsigned char>;

inline Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationTransformatorFactorySerialization> Serializer() {
    return Veln::QEL::Transformation::CreateComponent<
        Veln::QEL::ICalibrationTransformatorFactorySerialization>(
        Veln::QEL::kCalibrationTransformatorFactorySerializationGuid);
}

static_assert(std::endian::native == std::endian::little);

/// Appends little-endian fields, for blobs built in a test.
struct ByteBuilder {
    Bytes bytes;
    template <class T> ByteBuilder& Put(T value) {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T)); // little-endian host, asserted below
        for (unsigned char byte : raw)       // byte by byte: GCC 12 misreads a range insert here
            bytes.push_back(byte);
        return *this;
    }
    ByteBuilder& Append(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    ByteBuilder& Zeros(std::size_t n) {
        for (std::size_t k = 0; k < n; ++k)
            bytes.push_back(0);
        return *this;
    }
};

/// The code of the CHRVBaseException `call` raises; 0 when it raises none.
template <class Call> std::uint32_t HRVCodeOf(Call&& call) {
    try {
        call();
    } catch (const VELN::HRV::CHRVBaseException& e) {
        return e.GetCode();
    }
    return 0;
}

} // namespace BlobTest
