// How the example host reports a framework error: the message with the function and line the
// exception carries, and, for the errors people meet first, a hint at what to change.
#pragma once

#include "VelnVUK.h"

#include <string>

namespace ExampleHost {

/// "MESSAGE (in FUNCTION, line LINE)"; for an empty exception pointer, a text saying so.
std::string DescribeFrameworkError(const Veln::VUK::CVUKPtr<Veln::VUK::IException>& error);

/// A hint for the error, empty when there is none.
std::string HintForFrameworkError(const Veln::VUK::CVUKPtr<Veln::VUK::IException>& error);

} // namespace ExampleHost
