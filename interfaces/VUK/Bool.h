// _Bool: the framework's one-byte boolean, used by every equality, validity and flag operation.
//
// The type is a distinct, trivially destructible one-byte struct named VUKBool; `_Bool` is the
// framework's name for it. It converts implicitly from and to bool. The calibration module
// exports its assignment and its two conversion operators.
#pragma once

#include "Visibility.h"

namespace Veln::VUK {

struct VUK_VISIBLE VUKBool {
    unsigned char m_value = 0;

    constexpr VUKBool() = default;
    constexpr VUKBool(bool value) : m_value(value ? 1 : 0) {}
    constexpr VUKBool(const VUKBool&) = default;

    VUK_VISIBLE constexpr VUKBool& operator=(const VUKBool& other) {
        m_value = other.m_value;
        return *this;
    }
    VUK_VISIBLE constexpr operator bool() { return m_value != 0; }
    VUK_VISIBLE constexpr operator bool() const { return m_value != 0; }
};

static_assert(sizeof(VUKBool) == 1);

using _Bool = VUKBool;

} // namespace Veln::VUK
