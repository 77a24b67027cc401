// VUK_GUID: the framework's 128-bit identifier of classes and interfaces.
//
// Stored as one 32-bit, two 16-bit and eight 8-bit unsigned fields, in that order. GUIDs are
// ordered field by field (Data1, Data2, Data3, Data4[0..7]), which is the order of their
// registry-form text; this order decides the order in which every GUID-keyed map enumerates.
// Text form: lower-case registry form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
#pragma once

#include "Visibility.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Veln::VUK {

struct VUK_VISIBLE VUK_GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    constexpr VUK_GUID() = default;
    constexpr VUK_GUID(const VUK_GUID&) = default;

    // Copies the other GUID field by field. The calibration module exports this operator.
    VUK_VISIBLE constexpr VUK_GUID& operator=(const VUK_GUID& other) {
        Data1 = other.Data1;
        Data2 = other.Data2;
        Data3 = other.Data3;
        for (int i = 0; i < 8; ++i)
            Data4[i] = other.Data4[i];
        return *this;
    }

    constexpr bool IsNull() const { return *this == VUK_GUID{}; }

    friend constexpr bool operator==(const VUK_GUID& a, const VUK_GUID& b) {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i])
                return false;
        return true;
    }
    friend constexpr bool operator<(const VUK_GUID& a, const VUK_GUID& b) {
        if (a.Data1 != b.Data1)
            return a.Data1 < b.Data1;
        if (a.Data2 != b.Data2)
            return a.Data2 < b.Data2;
        if (a.Data3 != b.Data3)
            return a.Data3 < b.Data3;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i])
                return a.Data4[i] < b.Data4[i];
        return false;
    }
};

namespace GuidText {
constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads `digits` hex digits from text[pos...]; returns false on a non-hex character.
constexpr bool ReadHex(std::string_view text, std::size_t pos, int digits, std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = HexDigit(text[pos + i]);
        if (d < 0)
            return false;
        out = out * 16 + static_cast<std::uint32_t>(d);
    }
    return true;
}
} // namespace GuidText

// Parses the registry form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (either case, no braces).
constexpr bool TryParseGuid(std::string_view text, VUK_GUID& out) {
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' ||
        text[23] != '-')
        return false;
    std::uint32_t v = 0;
    VUK_GUID g;
    if (!GuidText::ReadHex(text, 0, 8, v))
        return false;
    g.Data1 = v;
    if (!GuidText::ReadHex(text, 9, 4, v))
        return false;
    g.Data2 = static_cast<std::uint16_t>(v);
    if (!GuidText::ReadHex(text, 14, 4, v))
        return false;
    g.Data3 = static_cast<std::uint16_t>(v);
    constexpr std::size_t kBytePositions[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i) {
        if (!GuidText::ReadHex(text, kBytePositions[i], 2, v))
            return false;
        g.Data4[i] = static_cast<std::uint8_t>(v);
    }
    out = g;
    return true;
}

// A GUID from its registry-form text; meant for constants, where a typo fails to compile.
constexpr VUK_GUID GuidFromText(std::string_view text) {
    VUK_GUID g;
    if (!TryParseGuid(text, g))
        throw std::invalid_argument("malformed GUID text");
    return g;
}

// Lower-case registry form.
inline std::string GuidToText(const VUK_GUID& g) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    auto put = [&](std::uint32_t v, int digits) {
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
            s.push_back(kHex[(v >> shift) & 0xF]);
    };
    put(g.Data1, 8);
    s.push_back('-');
    put(g.Data2, 4);
    s.push_back('-');
    put(g.Data3, 4);
    s.push_back('-');
    put(g.Data4[0], 2);
    put(g.Data4[1], 2);
    s.push_back('-');
    for (int i = 2; i < 8; ++i)
        put(g.Data4[i], 2);
    return s;
}

} // namespace Veln::VUK

namespace Veln {
// Error texts of the framework name the GUID type `Veln::VUK_GUID`; both spellings work.
using VUK::VUK_GUID;
} // namespace Veln
