// Index out of a container's range. Unlike the other kinds, the formatted sentence is its title
// and the short text ("Index Underflow", "Index Overlow") its message.
#pragma once

#include "numerics/CBaseException.h"

namespace VELN::HRV::EXCEPTION {

class CIndexError : public CBaseException {
public:
    CIndexError(const std::string& file, std::uint32_t line, const std::string& message,
                const std::string& name, std::uint32_t kind, std::uint32_t index,
                std::uint32_t size)
        : CBaseException(file, line, message, name, kind), m_nSize(size), m_nIndex(index) {}

    std::uint32_t GetSize() const { return m_nSize; }
    std::uint32_t GetIndex() const { return m_nIndex; }

private:
    std::uint32_t m_nSize;  // size of the container
    std::uint32_t m_nIndex; // the offending index
};

} // namespace VELN::HRV::EXCEPTION
