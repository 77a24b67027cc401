// The text conventions of the constants' own text forms, on top of the calibration number text:
// every value is followed by one blank; a reader returns the rest of the current line; calibration
// modes are written as ints and read as a number truncated toward zero.
#pragma once

#include <istream>
#include <string>

#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"

namespace Veln::QEL::Transformation {

/// Appends the value and one blank to `text`.
inline void WriteConstant(std::string& text, double value) {
    AppendTextReal(text, value);
    text += ' ';
}
inline void WriteConstant(std::string& text, int value) {
    AppendTextInt(text, value);
    text += ' ';
}

/// Reads a number written as a double and truncates it toward zero (3.9 -> 3, -1.5 -> -1). A value
/// that is not finite or lies outside the int range counts as a failed extraction.
bool ReadTruncatedMode(std::istream& in, int& mode);

/// The rest of the current line, from the character after the last extraction up to (not including)
/// the next line break, which is consumed. Empty when nothing is left or the stream has failed.
std::string RestOfLine(std::istream& in);

} // namespace Veln::QEL::Transformation
