// Raising framework errors: the one way component code reports a failure.
//
// The error is an object of the framework's exception class, created by CreateVUKObjectWithArgs
// from boxed facts and thrown as CVUKPtr<IException> (empty when the framework could not create
// it). The usual form carries six facts:
//   "VUK", source file, line, function, GetVUKConstant("Veln.VUK.Exception.ObjectInvalid1"),
//   message
// for example
//   RaiseVukError(R"(.\CalibrationConstantsFunctionalFTMS04Impl)", 123,
//                 "Veln::QEL::Transformation::CalibrationConstantsFunctionalFTMS04::SetCalibMode",
//                 "Invalid FTMS mode: 0 or 4 are possible");
// Source names contain backslashes: write them as raw string literals.
#pragma once

#include <string>

namespace Veln::QEL {

// Six facts: category, source, line, function, the ObjectInvalid1 identifier, message.
[[noreturn]] void RaiseVukError(const std::string& source, int line, const std::string& function,
                                const std::string& message);

// Five facts: category, source, line, function, one text (no identifier is looked up).
[[noreturn]] void RaiseVukErrorFiveFacts(const std::string& source, int line,
                                         const std::string& function, const std::string& text);

// Seven facts: category, source, line, function, two texts, message.
[[noreturn]] void RaiseVukErrorSevenFacts(const std::string& source, int line,
                                          const std::string& function, const std::string& text5,
                                          const std::string& text6, const std::string& message);

} // namespace Veln::QEL
