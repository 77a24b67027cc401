// Exception kinds whose only data is a fixed title and kind code (empty message):
// CNullPointer, CNotImplemented and CDivisionByZero. Each is its own type, so a handler can
// catch one of them alone.
#pragma once

#include "numerics/CBaseException.h"

namespace VELN::HRV::EXCEPTION {

template <class Tag> class CTitledException : public CBaseException {
public:
    CTitledException(const std::string& file, std::uint32_t line)
        : CBaseException(file, line, "", Tag::kTitle, Tag::kKind) {}
};

struct NullPointerTag {
    static constexpr const char* kTitle = "Null Pointer";
    static constexpr std::uint32_t kKind = 20;
};
struct NotImplementedTag {
    static constexpr const char* kTitle = "Not Implemented";
    static constexpr std::uint32_t kKind = 32;
};
struct DivisionByZeroTag {
    static constexpr const char* kTitle = "Division By Zero";
    static constexpr std::uint32_t kKind = 33;
};

using CNullPointer = CTitledException<NullPointerTag>;
using CNotImplemented = CTitledException<NotImplementedTag>;
using CDivisionByZero = CTitledException<DivisionByZeroTag>;

} // namespace VELN::HRV::EXCEPTION
