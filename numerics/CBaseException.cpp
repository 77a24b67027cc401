// The toolbox's general exception.
#include "numerics/CBaseException.h"

#include "numerics/HRVExceptionKinds.h"

namespace VELN::HRV::EXCEPTION {

CBaseException::CBaseException(const std::string& file, std::uint32_t line,
                               const std::string& message, const std::string& name,
                               std::uint32_t kind)
    : m_strName(name), m_strMessage(message), m_strFile(file), m_nLine(line), m_nKind(kind) {}

CBaseException::~CBaseException() = default;

const char* CBaseException::what() const noexcept {
    // The pointer refers to this object's own string, so it must not outlive the exception.
    return m_strMessage.c_str();
}

void CBaseException::Raise() const {
    // The thrown type is the static one, so handlers for a derived class do not match unless that
    // class overrides Raise.
    throw CBaseException(*this);
}

void CheckPrecondition(bool condition, const std::string& file, std::uint32_t line,
                       const std::string& message) {
    // Callers build the message string even when the condition holds.
    if (!condition)
        throw MakePreconditionFailed(file, line, message);
}

} // namespace VELN::HRV::EXCEPTION
