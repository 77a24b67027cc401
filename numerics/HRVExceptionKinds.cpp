// The named factories of the toolbox's exception kinds, with their fixed titles and texts.
#include "numerics/HRVExceptionKinds.h"

#include <locale>
#include <sstream>

namespace VELN::HRV::EXCEPTION {

namespace {
// Messages read the same whatever global locale the host set ("1234567", never "1.234.567"), so
// every number of a message is written through a stream with the classic locale.
std::ostringstream MessageStream() {
    std::ostringstream stream;
    // A new stream starts with a copy of the global locale, so the classic one has to be set here,
    // before a caller writes the first number.
    stream.imbue(std::locale::classic());
    return stream;
}

// The type of value selects the stream operator: the std::uint32_t 1234567 is written with all its
// digits, while the double 1234567.0 gets the default six significant digits and becomes
// 1.23457e+06.
template <class T> std::string Format(T value) {
    std::ostringstream stream = MessageStream();
    stream << value;
    return stream.str();
}

// Both index kinds keep the sentence in the title and the short text in the message.
CIndexError MakeIndexError(const std::string& file, std::uint32_t line, std::uint32_t index,
                           std::uint32_t size, const char* sentence, const char* message,
                           std::uint32_t kind) {
    // Nothing is inserted between sentence and the index, so sentence has to end with its own
    // separator. Index 7 with size 5 gives the sentence followed by "7 (size = 5)".
    const std::string name =
        sentence + FormatNumber(index) + " (size = " + FormatNumber(size) + ")";
    return CIndexError(file, line, message, name, kind, index, size);
}

CFileException MakeFileFailure(const std::string& file, std::uint32_t line,
                               const std::string& fileName, const char* name,
                               const std::string& message, std::uint32_t kind) {
    // CFileException takes the name before the message, the reverse of the order in the
    // CIndexError and CBaseException calls of this namespace.
    return CFileException(file, line, fileName, name, message, kind);
}
} // namespace

// The two overloads differ only in the argument type. A plain int converts equally well to both
// and does not compile, so callers pass a std::uint32_t or a double.
std::string FormatNumber(std::uint32_t value) {
    return Format(value);
}
std::string FormatNumber(double value) {
    return Format(value);
}

// The kind code 0 is shared with kKindOutOfMemory, so the code alone does not identify this
// failure; the title does.
CBaseException MakeBaseException(const std::string& file, std::uint32_t line,
                                 const std::string& message) {
    return CBaseException(file, line, message, kTitleBaseException, kKindGeneral);
}

// The message stays empty here, as in the other factories that take only file and line and return
// a CBaseException; the title and the kind carry the meaning.
CBaseException MakeContainerEmpty(const std::string& file, std::uint32_t line) {
    return CBaseException(file, line, "", "Container(s) empty", kKindContainerEmpty);
}

// Shares kKindCondition with MakePostconditionFailed, so a handler that must tell the two apart
// has to look at the title.
CBaseException MakePreconditionFailed(const std::string& file, std::uint32_t line,
                                      const std::string& message) {
    return CBaseException(file, line, message, "Precondition Failed", kKindCondition);
}

CBaseException MakePostconditionFailed(const std::string& file, std::uint32_t line,
                                       const std::string& message) {
    return CBaseException(file, line, message, "Postcondition Failed", kKindCondition);
}

// The index is unsigned: a caller's -1 arrives as 4294967295 and is printed that way.
CIndexError MakeIndexUnderflow(const std::string& file, std::uint32_t line, std::uint32_t index,
                               std::uint32_t size) {
    return MakeIndexError(file, line, index, size, "The index was to small : ", "Index Underflow",
                          kKindIndexUnderflow);
}

// The factory does not compare index with size; the caller has already decided which of the two
// index kinds applies.
CIndexError MakeIndexOverflow(const std::string& file, std::uint32_t line, std::uint32_t index,
                              std::uint32_t size) {
    return MakeIndexError(file, line, index, size, "The index was to large : ", "Index Overlow",
                          kKindIndexOverflow);
}

COutOfRange MakeOutOfSpecifiedRange(const std::string& file, std::uint32_t line, double x, double a,
                                    double b) {
    std::ostringstream message = MessageStream();
    // For x = 1.5, a = 0 and b = 1 the text is "'1.5' should be between '0' and '1'!". Six
    // significant digits can hide a narrow miss: x = 1.0000001 is printed as '1'.
    message << "'" << x << "' should be between '" << a << "' and '" << b << "'!";
    return COutOfRange(file, line, message.str(), "Out of Specified Range", kKindOutOfRange);
}

// Uses the kind code of MakeOutOfSpecifiedRange but returns a plain CBaseException, so a handler
// for COutOfRange does not catch it. The value comes in as text, which lets callers report things
// other than numbers; a number goes through FormatNumber first to stay independent of the locale.
// An empty remark leaves a trailing space.
CBaseException MakeInvalidValue(const std::string& file, std::uint32_t line,
                                const std::string& value, const std::string& remark) {
    return CBaseException(file, line,
                          "The value `" + value + "' was used but is not valid! " + remark,
                          "Invalid Value", kKindOutOfRange);
}

CBaseException MakeConversionError(const std::string& file, std::uint32_t line,
                                   const std::string& message) {
    return CBaseException(file, line, message, "Conversion Error", kKindConversion);
}

CBaseException MakeIllegalSelfOperation(const std::string& file, std::uint32_t line) {
    return CBaseException(file, line, "", "Illegal Self Operation", kKindIllegalSelfOperation);
}

// For one iterator that is unusable by itself; MakeIncompatibleIterators has its own kind code, so
// handlers can separate the two without reading titles.
CBaseException MakeInvalidIterator(const std::string& file, std::uint32_t line) {
    return CBaseException(file, line, "", "Invalid Iterator", kKindInvalidIterator);
}

CBaseException MakeIncompatibleIterators(const std::string& file, std::uint32_t line) {
    return CBaseException(file, line, "", "Incompatible Iterators", kKindIncompatibleIterators);
}

CBaseException MakeIllegalTreeOperation(const std::string& file, std::uint32_t line) {
    return CBaseException(file, line, "", "Illegal Tree Operation", kKindIllegalTreeOperation);
}

CInvalidRange MakeBufferOverflow(const std::string& file, std::uint32_t line) {
    // The short text comes first and the explanation second, the other way round from the
    // CBaseException calls.
    return CInvalidRange(file, line, "Buffer Overflow",
                         "may result in a memory access exception and program termination",
                         kKindBufferOverflow);
}

CFileException MakeFileNotFound(const std::string& file, std::uint32_t line,
                                const std::string& fileName) {
    return MakeFileFailure(file, line, fileName, "File Not Found",
                           "The file `" + fileName + "' could not be found", kKindFileNotFound);
}

CFileException MakeFileNotReadable(const std::string& file, std::uint32_t line,
                                   const std::string& fileName) {
    return MakeFileFailure(file, line, fileName, "File Not Readable",
                           "The file `" + fileName + "' is not readable for the current use",
                           kKindFileNotReadable);
}

// Carries the same title as MakeFileNotReadable; the kind code and the message are what
// distinguish an empty file from an unreadable one.
CFileException MakeFileEmpty(const std::string& file, std::uint32_t line,
                             const std::string& fileName) {
    return MakeFileFailure(file, line, fileName, "File Not Readable",
                           "The file `" + fileName + "' is empty.", kKindFileEmpty);
}

CFileException MakeFileNotCreated(const std::string& file, std::uint32_t line,
                                  const std::string& fileName) {
    return MakeFileFailure(file, line, fileName, "Unable to create File",
                           "Unable to create `" + fileName + "' .", kKindFileNotCreated);
}

CBaseException MakeIllegalPosition(const std::string& file, std::uint32_t line, double x, double y,
                                   double z) {
    // The coordinates go through the classic locale because a decimal comma would blend with the
    // separating commas: 1, 2.5 and -3 must read "(1,2.5,-3)".
    std::ostringstream message = MessageStream();
    message << "(" << x << "," << y << "," << z << ")";
    return CBaseException(file, line, message.str(), "Illegal Position", kKindIllegalPosition);
}

// The item opens the message although it is the last parameter: context "header" and item
// "Unexpected token" give "Unexpected token in header.", with the full stop added here.
CBaseException MakeParseError(const std::string& file, std::uint32_t line,
                              const std::string& context, const std::string& item) {
    return CBaseException(file, line, item + " in " + context + ".", "Parse Error",
                          kKindParseError);
}

// The argument is placed between the quotes unchanged, so it should be the bare name or value
// without quotes of its own.
CBaseException MakeIllegalArgument(const std::string& file, std::uint32_t line,
                                   const std::string& argument) {
    return CBaseException(file, line,
                          "The Argument '" + argument + "' is not legal for this Operation",
                          "Illegal Argument", kKindIllegalArgument);
}

} // namespace VELN::HRV::EXCEPTION
