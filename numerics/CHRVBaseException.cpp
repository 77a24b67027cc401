// Texts of the toolbox's numbered exception.
#include "numerics/CHRVBaseException.h"

#include <array>

namespace VELN::HRV {

namespace {
// Maps an exception's stored code to a fixed English text: a code inside the serialization block
// selects an entry of the table, and every other code gets the default text.
constexpr const char* kDefaultText = "Default HRV Exception";
// Entry i of the table belongs to code 1100 + i, so a text inserted in the middle would shift the
// meaning of all later codes.
constexpr std::uint32_t kFirstSerializeCode = 1100;
// Texts of the codes 1100 to 1115, in code order.
constexpr std::array<const char*, 16> kSerializeTexts = {
    "General Serialize Exception",
    "HPC read: string incomplete",
    "Calibrator read: string incomplete",
    "CalibConstant read: string incomplete",
    "VectorDouble read: string incomplete",
    "Could not write the specified number of bytes",
    "Could not read the specified number of bytes",
    "Reference calibrator key not valid",
    "Function not implemented",
    "Unknown calibrator type to deserialize",
    "Not all bytes where used during deserialization",
    "Unknown calibrator extension type to deserialize",
    "IRefCalibKey not implemented",
    "Calibrator not initialized",
    "An unknown PSD type was found while serializing",
    "Calibrator extension has unknown magic number",
};
} // namespace

CHRVBaseException::~CHRVBaseException() = default;

const char* CHRVBaseException::what() const noexcept {
    // Code 1105 gives entry 5, the write failure; 1116 gives 16, one past the last entry, and
    // falls through to the default. Both results are string literals, so the pointer stays valid
    // after the exception is gone.
    if (m_nCode >= kFirstSerializeCode && m_nCode - kFirstSerializeCode < kSerializeTexts.size())
        return kSerializeTexts[m_nCode - kFirstSerializeCode];
    return kDefaultText; // also code 0
}

} // namespace VELN::HRV
