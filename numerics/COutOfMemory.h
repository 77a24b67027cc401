// Allocation failure of a given size (kind 0, "Out Of Memory").
#pragma once

#include "numerics/CBaseException.h"

namespace VELN::HRV::EXCEPTION {

class COutOfMemory : public CBaseException {
public:
    COutOfMemory(const std::string& file, std::uint32_t line, std::uint32_t sizeBytes);

    std::uint32_t GetSize() const { return m_nSize; }

private:
    std::uint32_t m_nSize; // requested size in bytes
};

} // namespace VELN::HRV::EXCEPTION
