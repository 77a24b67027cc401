// Failure about a named file (kinds 35 to 38).
#pragma once

#include "numerics/CBaseException.h"

namespace VELN::HRV::EXCEPTION {

class CFileException : public CBaseException {
public:
    CFileException(const std::string& file, std::uint32_t line, const std::string& fileName,
                   const std::string& name, const std::string& message, std::uint32_t kind)
        : CBaseException(file, line, message, name, kind), m_strFileName(fileName) {}

    std::string GetFileName() const { return m_strFileName; }

private:
    std::string m_strFileName; // the file the failure is about
};

} // namespace VELN::HRV::EXCEPTION
