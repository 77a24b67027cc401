// The toolbox's numbered exception: only a code, whose text what() gives from a fixed table.
// The blob serialization raises it (codes 1105, 1106, 1115).
#pragma once

#include <cstdint>
#include <exception>

namespace VELN::HRV {

class CHRVBaseException : public std::exception {
public:
    explicit CHRVBaseException(std::uint32_t code) : m_nCode(code) {}
    CHRVBaseException(const CHRVBaseException& other) = default;
    ~CHRVBaseException() override;

    std::uint32_t GetCode() const { return m_nCode; }
    // The fixed text of the code; "Default HRV Exception" for a code outside the table.
    const char* what() const noexcept override;

private:
    std::uint32_t m_nCode;
};

// Codes of the numbered exception that callers raise or test for.
inline constexpr std::uint32_t kHRVWriteIncomplete = 1105;
inline constexpr std::uint32_t kHRVReadIncomplete = 1106;
inline constexpr std::uint32_t kHRVRefKeyInvalid = 1107;
inline constexpr std::uint32_t kHRVRefKeyNotImplemented = 1112;
inline constexpr std::uint32_t kHRVUnknownExtensionMagic = 1115;

} // namespace VELN::HRV
