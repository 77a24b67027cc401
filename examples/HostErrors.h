// How the example host reports errors: every exception the library and the framework raise
// (docs/errors.md lists them) is caught, printed with the message, function and line it carries,
// and given its own exit status; where the library's message does not say what is wrong, the host
// adds what it knows (the damaged field of the text, where the blob ended, the size a range asked
// for) and, for the errors people meet first, a hint at what to change.
#pragma once

#include "VelnVUK.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace ExampleHost {

/// What the host was doing when an error came, for the context it adds.
struct ErrorContext {
    enum class Stage { Listing, RestoringText, RestoringBlob, StoringBlob, Converting, Writing };
    Stage stage = Stage::Listing;
    std::string text;                         // the calibration text being restored
    std::string blobFile;                     // --blob FILE or --blob-out FILE
    std::size_t blobBytes = 0;                // the size of the blob being restored
    std::optional<std::pair<int, int>> range; // --range FIRST LAST
};

/// The host's own failures (files, a module without the serializer), with their exit status.
class HostError : public std::runtime_error {
public:
    HostError(const std::string& message, int status)
        : std::runtime_error(message), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

/// Call from a catch (...) block: prints the error being handled to standard error, with the
/// context, and returns its exit status (HostOptions.h lists them).
int ReportCurrentError(const ErrorContext& context);

/// "MESSAGE (in FUNCTION, line LINE)"; for an empty exception pointer, a text saying so.
std::string DescribeFrameworkError(const Veln::VUK::CVUKPtr<Veln::VUK::IException>& error);

/// A hint for the error, empty when there is none.
std::string HintForFrameworkError(const Veln::VUK::CVUKPtr<Veln::VUK::IException>& error);

} // namespace ExampleHost
