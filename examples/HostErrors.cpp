// Errors as the example host reports them (see the header).
#include "HostErrors.h"

#include "HostOptions.h"
#include "TextDiagnosis.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <string_view>
#include <typeinfo>

namespace ExampleHost {
namespace {

using Stage = ErrorContext::Stage;

// The last component of a qualified function name ("...::DeserializeFromStringHPC").
std::string_view FunctionName(std::string_view qualified) {
    // Returns a view into the caller's string, which must outlive it. A name without "::" comes
    // back whole.
    const auto colon = qualified.rfind("::");
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 2);
}

// One row of the table that HintForFrameworkError searches from the top, where the first match
// wins. Function names are compared whole, so the row for DeserializeFromString does not catch
// DeserializeFromStringHPC.
struct Hint {
    const char* function; // last component of the reporting function
    const char* message;  // the message, or nullptr for any
    const char* hint;
};

constexpr const char* kHeaderHint =
    "a calibration text begins with a header such as \"V3.0CCalibrator 1 1 0 0 -2147483648 "
    "2147483647 \" (docs/text-format.md describes the stored text)";

// The serializer reports an empty or garbled text with only its class name as the message.
constexpr Hint kHints[] = {
    {"GetStringVersionNumberOfStringPrefix", nullptr, kHeaderHint},
    {"DeserializeFromString", "CalibrationTransformatorFactorySerialization", kHeaderHint},
    {"DeserializeFromStringHPC", nullptr,
     "the header is followed by an HPC block \"V1.0CHPCData ... endCHPCData\""},
    {"DeserializeFromStringTOF", nullptr,
     "a TOF part holds a prefix such as \"V3.0CTOFCalibrationConstants\" and six numbers"},
    {"RangeTransformation", nullptr, "--range needs FIRST <= LAST"},
};

// The text the toolbox's numbered exception gives a blob that ends before its records do.
constexpr const char* kReadIncompleteText = "Could not read the specified number of bytes";

void PrintLine(const std::string& line) {
    std::fprintf(stderr, "example_host: %s\n", line.c_str());
}

// The exception's class name as the source spells it ("std::logic_error").
std::string TypeName(const std::exception& error) {
    // typeid on a reference to a polymorphic class gives the type of the object actually thrown,
    // not std::exception.
    const char* mangled = typeid(error).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, as it can when memory is short, the mangled name is returned instead.
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

std::string BlobDescription(const ErrorContext& context) {
    return "the blob " + context.blobFile + " (" + std::to_string(context.blobBytes) + " bytes)";
}

// What the host adds to a library error: the damaged field of a text, or what was being done.
void PrintContext(const ErrorContext& context, const std::string& message) {
    // Adds nothing for a text in which no damage is found, nor for stages without a case of their
    // own, such as converting.
    switch (context.stage) {
    case Stage::RestoringText:
        if (const std::string damage = DiagnoseCalibrationText(context.text); !damage.empty())
            PrintLine("in the text, " + damage);
        return;
    case Stage::RestoringBlob:
        // The comparison is exact: only this message shows that the data ran out, and other
        // messages get the more general line.
        if (message == kReadIncompleteText)
            PrintLine("the blob " + context.blobFile + " ends after its " +
                      std::to_string(context.blobBytes) +
                      " bytes, before the records it announces: it is cut short or damaged");
        else
            PrintLine("while restoring " + BlobDescription(context) +
                      ": it is damaged or no calibration blob");
        return;
    case Stage::StoringBlob:
        PrintLine("while storing the calibration as the blob " + context.blobFile);
        return;
    default:
        return;
    }
}

// Prints the error, then its context, then at most one hint. A null error object still gets a
// line, because DescribeFrameworkError handles it and the message is taken as empty.
int ReportFrameworkError(const Veln::VUK::CVUKPtr<Veln::VUK::IException>& error,
                         const ErrorContext& context) {
    PrintLine(DescribeFrameworkError(error));
    const std::string message = error ? error->GetMessage() : std::string();
    const bool textDamageFound =
        context.stage == Stage::RestoringText && !DiagnoseCalibrationText(context.text).empty();
    PrintContext(context, message);
    // A named field says more than the reader's hint, which would point at the wrong part.
    if (const std::string hint = HintForFrameworkError(error); !hint.empty() && !textDamageFound)
        std::fprintf(stderr, "hint: %s\n", hint.c_str());
    return kExitLibraryError;
}

int ReportOutOfMemory(const std::exception& error, const ErrorContext& context) {
    PrintLine("out of memory (" + TypeName(error) + ")");
    // The range is mentioned only if the failure came while converting; in another stage its size
    // would not explain the shortage.
    if (context.range && context.stage == Stage::Converting) {
        // Widening before the subtraction keeps large ranges from overflowing 32 bits: -2147483648
        // to 2147483647 counts 4294967296 masses, or 34359738368 bytes.
        const long long count =
            static_cast<long long>(context.range->second) - context.range->first + 1;
        PrintLine("--range " + std::to_string(context.range->first) + " " +
                  std::to_string(context.range->second) + " asks for " + std::to_string(count) +
                  " masses, " + std::to_string(count * static_cast<long long>(sizeof(double))) +
                  " bytes; convert it in smaller ranges");
    }
    return kExitOutOfMemory;
}

// The caller passes the exit status, since the catch clause that matched decides the kind of
// error.
int ReportLibraryException(const std::exception& error, const ErrorContext& context, int status) {
    PrintLine(TypeName(error) + ": " + error.what());
    PrintContext(context, error.what());
    return status;
}

} // namespace

// Call this only from inside a catch handler: it rethrows the current exception to sort it by
// type, and a bare throw with no exception in flight ends the process. The result is the exit
// status for main.
int ReportCurrentError(const ErrorContext& context) {
    try {
        throw;
    } catch (const Veln::VUK::CVUKPtr<Veln::VUK::IException>& error) {
        return ReportFrameworkError(error, context);
    } catch (const HostError& error) {
        // The host's own errors carry a complete message and their exit status, so no type name or
        // context is added.
        PrintLine(error.what());
        return error.Status();
    } catch (const std::bad_alloc& error) {
        return ReportOutOfMemory(error, context);
    } catch (const std::invalid_argument& error) {
        // std::invalid_argument derives from std::logic_error, so this clause has to stay ahead of
        // that one; otherwise refused arguments would be reported with the conversion status.
        return ReportLibraryException(error, context, kExitRefusedError);
    } catch (const std::logic_error& error) {
        return ReportLibraryException(error, context, kExitConversionError);
    } catch (const std::exception& error) {
        return ReportLibraryException(error, context, kExitOtherLibraryError);
    } catch (...) {
        PrintLine("an exception of a type the library does not raise");
        return kExitOtherLibraryError;
    }
}

// Falls back to the exception's identifier when its message is empty, so the line does not begin
// with a blank.
std::string DescribeFrameworkError(const Veln::VUK::CVUKPtr<Veln::VUK::IException>& error) {
    if (!error)
        return "framework error (the exception object could not be created)";
    std::string text = error->GetMessage();
    if (text.empty())
        text = error->GetIdentifier();
    return text + " (in " + error->GetFunction() + ", line " + std::to_string(error->GetLine()) +
           ")";
}

std::string HintForFrameworkError(const Veln::VUK::CVUKPtr<Veln::VUK::IException>& error) {
    if (!error)
        return {};
    // The local copy keeps the characters alive for the view that FunctionName returns inside the
    // loop.
    const std::string function = error->GetFunction();
    const std::string message = error->GetMessage();
    for (const Hint& hint : kHints) {
        if (FunctionName(function) == hint.function && (!hint.message || message == hint.message))
            return hint.hint;
    }
    // An empty result means there is no hint, and ReportFrameworkError then prints no hint line.
    return {};
}

} // namespace ExampleHost
