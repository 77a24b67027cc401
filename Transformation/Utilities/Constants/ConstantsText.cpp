// Text conventions of the constants; see ConstantsText.h.
#include "Transformation/Utilities/Constants/ConstantsText.h"

#include <cmath>
#include <limits>

namespace Veln::QEL::Transformation {

// Parses a number as a double and narrows it to int, leaving mode untouched on every failure path.
bool ReadTruncatedMode(std::istream& in, int& mode) {
    double value = 0.0;
    if (!ReadTextReal(in, value))
        return false;
    const double truncated = std::trunc(value);
    // Tested before the cast, which is undefined for values outside int; 2147483647.9 truncates to
    // 2147483647 first and passes.
    if (!std::isfinite(truncated) || truncated < std::numeric_limits<int>::min() ||
        truncated > std::numeric_limits<int>::max()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    mode = static_cast<int>(truncated);
    return true;
}

std::string RestOfLine(std::istream& in) {
    std::string rest;
    if (!in || !std::getline(in, rest))
        return std::string();
    return rest;
}

} // namespace Veln::QEL::Transformation
