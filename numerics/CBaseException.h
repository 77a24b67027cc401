// The toolbox's general exception: a titled failure with its raising file, line and kind code.
//
// Every failure the numeric functions raise is a CBaseException or one of its derived classes.
// The kind code groups failures (0 general, 2 empty containers, 7 contract checks, ...); the
// named factories in HRVExceptionKinds.h build each kind with its fixed title and message.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace VELN::HRV::EXCEPTION {

class CBaseException : public std::exception {
public:
    // General form; note that the message comes before the title.
    CBaseException(const std::string& file, std::uint32_t line, const std::string& message,
                   const std::string& name, std::uint32_t kind);
    CBaseException(const CBaseException& other) = default;
    ~CBaseException() override;

    // The detailed message.
    const char* what() const noexcept override;
    // Throws a copy of the five base fields as a plain CBaseException (derived data is dropped).
    [[noreturn]] virtual void Raise() const;

    const std::string& GetName() const { return m_strName; }
    const std::string& GetMessage() const { return m_strMessage; }
    const std::string& GetFile() const { return m_strFile; }
    std::uint32_t GetLine() const { return m_nLine; }
    std::uint32_t GetKind() const { return m_nKind; }

private:
    std::string m_strName;    // title of the kind, e.g. "Container(s) empty"
    std::string m_strMessage; // detailed text returned by what()
    std::string m_strFile;    // source file named by the raiser
    std::uint32_t m_nLine;    // source line named by the raiser
    std::uint32_t m_nKind;    // kind code
};

// Does nothing when condition holds; otherwise throws the kind-7 "Precondition Failed" exception.
void CheckPrecondition(bool condition, const std::string& file, std::uint32_t line,
                       const std::string& message);

} // namespace VELN::HRV::EXCEPTION
