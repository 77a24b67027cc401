// What the blob tests share: the serializer, a little-endian byte builder for damaged or hand-made
// blobs, and catching the toolbox's numbered exception.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include <stdexcept>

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

/// Reads every truncation of `golden` and every copy with one byte changed (xor 0x01, 0x80, 0xFF
/// at each position): each ends in a calibration (converted and written again), an empty pointer,
/// the toolbox's numbered exception, a framework error or a refused value (std::logic_error);
/// anything else, a crash or a read outside the blob (under the asan preset) fails the test.
inline void SweepTruncationsAndFlips(const Bytes& golden) {
    const auto serializer = Serializer();
    const auto read = [&](const Bytes& blob) {
        try {
            const Veln::VUK::CVUKDynPtr<Veln::QEL::ICalibrationTransformator> restored(
                serializer->DeserializeFromBlob(blob));
            if (restored) {
                restored->IndexToMass(10);
                Bytes again;
                serializer->SerializeToBlob(restored, again);
            }
        } catch (const VELN::HRV::CHRVBaseException&) {
        } catch (const Veln::VUK::CVUKPtr<Veln::VUK::IException>&) {
        } catch (const std::logic_error&) {
        }
    };
    for (std::size_t n = 0; n < golden.size(); ++n)
        read(Bytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(n)));
    for (std::size_t at = 0; at < golden.size(); ++at) {
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            Bytes damaged = golden;
            damaged[at] ^= flip;
            read(damaged);
        }
    }
}

} // namespace BlobTest
