// The text layout every FTMS functional-constants class shares: four fields (three doubles and a
// whole number, 18 significant digits, each followed by a blank) whose meaning is the class's.
// In a calibration text they are followed on the same line by the FTMS physical constants' text
// ("pointCount icrMode ignoreRawOffset rawOffset rawSpan "), from which the functional constants
// take the point count, the mode and the flag they do not write themselves: the reader looks at
// those three values without consuming them, so the physical constants read them again.
#pragma once

#include <optional>
#include <string>

namespace Veln::QEL::Transformation {

/// Appends "v0 v1 v2 flag ", the flag as 1 or 0.
void WriteFTMSFunctionalText(std::string& text, double v0, double v1, double v2, bool flag);

/// What a reader of the four fields found. Each value is present only when it could be read (and
/// every field before it could too), so nothing is stored from a failed extraction.
struct FTMSFunctionalText {
    std::optional<double> v0, v1, v2;
    std::optional<int> flag; ///< the fourth field as written (a whole number)
    /// The rest of the line after the four fields, returned by Deserialize.
    std::string rest;
    // The first three values of that rest, read ahead (not consumed).
    std::optional<int> pointCount, icrMode, ignoreRawOffset;
};

FTMSFunctionalText ReadFTMSFunctionalText(const std::string& text);

} // namespace Veln::QEL::Transformation
