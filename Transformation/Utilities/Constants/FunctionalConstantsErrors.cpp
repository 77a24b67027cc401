// Mode checks of the functional constants; see the header.
#include "Transformation/Utilities/Constants/FunctionalConstantsErrors.h"

#include <algorithm>

#include "registry/FrameworkErrors.h"

namespace Veln::QEL::Transformation {

// Scans only the first count slots, since the unused ones are zero: with {2} and count 1, mode 0
// is rejected. RequireAcceptedMode turns that answer into the check's error.
bool IsAcceptedMode(const ModeCheck& check, int mode) {
    const auto first = check.accepted.modes.begin();
    const auto last = first + check.accepted.count;
    return std::find(first, last, mode) != last;
}

void RequireAcceptedMode(const ModeCheck& check, int mode) {
    if (!IsAcceptedMode(check, mode))
        RaiseVukError(check.source, check.line, check.function, check.message);
}

} // namespace Veln::QEL::Transformation
