// A range that must not be used (kind 25, "Buffer Overflow"). Its general form takes the title
// before the message.
#pragma once

#include "numerics/CBaseException.h"

namespace VELN::HRV::EXCEPTION {

class CInvalidRange : public CBaseException {
public:
    CInvalidRange(const std::string& file, std::uint32_t line, const std::string& name,
                  const std::string& message, std::uint32_t kind)
        : CBaseException(file, line, message, name, kind) {}
};

} // namespace VELN::HRV::EXCEPTION
