// Numbers in calibration texts: the one writer and reader every text form uses.
//
// Texts are written into string streams in the classic locale (a host's global locale must not turn
// 2.5 into "2,5" or 100000 into "100,000") with 18 significant digits in the default floating
// format, so 1.0 is written "1" and every double reads back exactly. Non-finite values are written
// as the stream writes them ("inf", "-inf", "nan", "-nan"), and the reader accepts exactly those
// spellings, so whatever we write we can read. A failed extraction stores nothing.
#pragma once

#include <iosfwd>
#include <sstream>
#include <string>

namespace Veln::QEL::Transformation {

/// Significant digits of every double in calibration texts.
inline constexpr int kTextPrecision = 18;

/// A fresh output stream in the classic locale with precision 18.
std::ostringstream MakeTextWriter();

/// An input stream over `text` in the classic locale.
std::istringstream MakeTextReader(const std::string& text);

/// Writes `value` followed by one blank.
void WriteNumber(std::ostream& out, double value);
void WriteNumber(std::ostream& out, int value);

/// Extracts one double (leading blanks skipped). On failure stores nothing, leaves the stream
/// failed and returns false.
bool ReadNumber(std::istream& in, double& value);

/// Extracts a number written as a double and truncates it toward zero to an int (3.9 -> 3,
/// -1.5 -> -1). A value that is not finite or lies outside the int range counts as a failed
/// extraction.
bool ReadTruncatedInt(std::istream& in, int& value);

/// The rest of the current line, from the character after the last extraction up to (not including)
/// the next line break, which is consumed. Empty when nothing is left or the stream has failed.
std::string RestOfLine(std::istream& in);

} // namespace Veln::QEL::Transformation
