// The toolbox's exception kinds: kind codes and one named factory per kind.
//
// Several kinds share a class and an argument list (for example "Container(s) empty" and
// "Illegal Self Operation" are both a CBaseException made from file and line), so each kind has
// a factory named after its title instead of an overloaded constructor. A factory stores the
// kind's fixed title and message; numbers are written as a default std::ostream writes them.
#pragma once

#include "numerics/CBaseException.h"
#include "numerics/CFileException.h"
#include "numerics/CIndexError.h"
#include "numerics/CInvalidRange.h"
#include "numerics/COutOfMemory.h"
#include "numerics/COutOfRange.h"
#include "numerics/CTitledException.h"

#include <cstdint>
#include <string>

namespace VELN::HRV::EXCEPTION {

inline constexpr std::uint32_t kKindOutOfMemory = 0;
inline constexpr std::uint32_t kKindGeneral = 0; // "BaseException"
inline constexpr std::uint32_t kKindContainerEmpty = 2;
inline constexpr std::uint32_t kKindCondition = 7;
inline constexpr std::uint32_t kKindIndexUnderflow = 8;
inline constexpr std::uint32_t kKindIndexOverflow = 9;
inline constexpr std::uint32_t kKindOutOfRange = 17; // also "Invalid Value"
inline constexpr std::uint32_t kKindConversion = 18;
inline constexpr std::uint32_t kKindIllegalSelfOperation = 19;
inline constexpr std::uint32_t kKindNullPointer = NullPointerTag::kKind;
inline constexpr std::uint32_t kKindInvalidIterator = 21;
inline constexpr std::uint32_t kKindIncompatibleIterators = 22;
inline constexpr std::uint32_t kKindIllegalTreeOperation = 23;
inline constexpr std::uint32_t kKindBufferOverflow = 25;
inline constexpr std::uint32_t kKindNotImplemented = NotImplementedTag::kKind;
inline constexpr std::uint32_t kKindDivisionByZero = DivisionByZeroTag::kKind;
inline constexpr std::uint32_t kKindFileNotFound = 35;
inline constexpr std::uint32_t kKindFileNotReadable = 36;
inline constexpr std::uint32_t kKindFileEmpty = 37;
inline constexpr std::uint32_t kKindFileNotCreated = 38;
inline constexpr std::uint32_t kKindIllegalPosition = 39;
inline constexpr std::uint32_t kKindParseError = 40;
inline constexpr std::uint32_t kKindIllegalArgument = 41;

// Title of the general kind-0 failures raised by the numeric functions.
inline constexpr const char* kTitleBaseException = "BaseException";

// A number as a default-formatted std::ostream in the classic locale writes it (doubles with six
// significant digits), whatever global locale the host set.
std::string FormatNumber(std::uint32_t value);
std::string FormatNumber(double value);

// The general kind-0 "BaseException" with a raiser's message.
CBaseException MakeBaseException(const std::string& file, std::uint32_t line,
                                 const std::string& message);

CBaseException MakeContainerEmpty(const std::string& file, std::uint32_t line);
CBaseException MakePreconditionFailed(const std::string& file, std::uint32_t line,
                                      const std::string& message);
CBaseException MakePostconditionFailed(const std::string& file, std::uint32_t line,
                                       const std::string& message);
CIndexError MakeIndexUnderflow(const std::string& file, std::uint32_t line, std::uint32_t index,
                               std::uint32_t size);
CIndexError MakeIndexOverflow(const std::string& file, std::uint32_t line, std::uint32_t index,
                              std::uint32_t size);
COutOfRange MakeOutOfSpecifiedRange(const std::string& file, std::uint32_t line, double x, double a,
                                    double b);
CBaseException MakeInvalidValue(const std::string& file, std::uint32_t line,
                                const std::string& value, const std::string& remark);
CBaseException MakeConversionError(const std::string& file, std::uint32_t line,
                                   const std::string& message);
CBaseException MakeIllegalSelfOperation(const std::string& file, std::uint32_t line);
CBaseException MakeInvalidIterator(const std::string& file, std::uint32_t line);
CBaseException MakeIncompatibleIterators(const std::string& file, std::uint32_t line);
CBaseException MakeIllegalTreeOperation(const std::string& file, std::uint32_t line);
CInvalidRange MakeBufferOverflow(const std::string& file, std::uint32_t line);
CFileException MakeFileNotFound(const std::string& file, std::uint32_t line,
                                const std::string& fileName);
CFileException MakeFileNotReadable(const std::string& file, std::uint32_t line,
                                   const std::string& fileName);
CFileException MakeFileEmpty(const std::string& file, std::uint32_t line,
                             const std::string& fileName);
CFileException MakeFileNotCreated(const std::string& file, std::uint32_t line,
                                  const std::string& fileName);
CBaseException MakeIllegalPosition(const std::string& file, std::uint32_t line, double x, double y,
                                   double z);
CBaseException MakeParseError(const std::string& file, std::uint32_t line,
                              const std::string& context, const std::string& item);
CBaseException MakeIllegalArgument(const std::string& file, std::uint32_t line,
                                   const std::string& argument);

} // namespace VELN::HRV::EXCEPTION
