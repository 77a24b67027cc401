// Framework errors as the example host prints them (see the header).
#include "HostErrors.h"

#include <string_view>

namespace ExampleHost {
namespace {

// The last component of a qualified function name ("...::DeserializeFromStringHPC").
std::string_view FunctionName(std::string_view qualified) {
    const auto colon = qualified.rfind("::");
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 2);
}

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

} // namespace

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
    const std::string function = error->GetFunction();
    const std::string message = error->GetMessage();
    for (const Hint& hint : kHints) {
        if (FunctionName(function) == hint.function && (!hint.message || message == hint.message))
            return hint.hint;
    }
    return {};
}

} // namespace ExampleHost
