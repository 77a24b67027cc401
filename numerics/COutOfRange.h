// A value outside its allowed interval (kind 17, "Out of Specified Range").
#pragma once

#include "numerics/CBaseException.h"

namespace VELN::HRV::EXCEPTION {

class COutOfRange : public CBaseException {
public:
    COutOfRange(const std::string& file, std::uint32_t line, const std::string& message,
                const std::string& name, std::uint32_t kind)
        : CBaseException(file, line, message, name, kind) {}
};

} // namespace VELN::HRV::EXCEPTION
