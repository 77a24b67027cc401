// Number text of the calibration texts: the one writer and reader of numbers that every text
// writer and reader of the library uses.
//
// A calibration text must not depend on the host: a host that sets a global locale with a decimal
// comma or digit grouping would otherwise make the library write "0,5" or "2.147.483.647" and fail
// to read its own texts. So numbers are formatted and parsed here without any locale (the
// std::to_chars / std::from_chars pair, which work as the "C" locale does), and the streams the
// library opens for texts carry the classic locale as well.
//
// Formats:
//  - doubles in the default floating format with 18 significant digits (printf's %.18g: 1.0 is
//    "1", 0.1 is "0.100000000000000006"); non-finite values as "inf", "-inf", "nan", "-nan";
//    a text of fewer digits that would round beyond the largest double (1.797693134862316e+308)
//    gets 17 digits, so that every written finite value reads back;
//  - ints as plain decimals.
// Reading is checked: a value that cannot be read sets the stream's failbit and leaves the target
// unchanged, so that callers test the stream once after a group of fields.
//  - A double is one whole white-space separated token ("0.5x" is not a number); the spellings of
//    non-finite values that the writer produces read back.
//  - An int is an optional sign and decimal digits, as `stream >> int` reads it: the reading stops
//    at the first other character and leaves it in the stream ("2.0" reads as 2 and leaves ".0").
//    A value beyond the int range fails.
#pragma once

#include <iosfwd>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

namespace Veln::QEL::Transformation {

/// Significant digits of doubles in calibration texts.
inline constexpr int kCalibrationTextPrecision = 18;

/// Gives a stream the calibration text format: classic locale, precision 18.
void ApplyCalibrationTextFormat(std::ios_base& stream);

/// A new output string stream in the calibration text format.
std::ostringstream MakeCalibrationTextOutput();

/// A new input string stream over a copy of `text` in the calibration text format.
std::istringstream MakeCalibrationTextInput(const std::string& text);

namespace Detail {
/// A read-only stream buffer whose get area is a text's characters; held as the first base of the
/// stream below, so that it exists before the stream is given it.
struct TextViewBuffer {
    struct Buffer : std::streambuf {
        explicit Buffer(std::string_view text);
    } buffer;
};
} // namespace Detail

/// An input stream in the calibration text format over the characters of `text` themselves,
/// which must outlive it unchanged: a reader that takes the text apart once needs neither the
/// copy a string stream makes nor its buffer's set-up.
class CalibrationTextInput : private Detail::TextViewBuffer, public std::istream {
public:
    explicit CalibrationTextInput(std::string_view text);
    CalibrationTextInput(const CalibrationTextInput&) = delete;
    CalibrationTextInput& operator=(const CalibrationTextInput&) = delete;
};

/// Writes `value` with `significantDigits` digits in the default floating format (%.*g), or 17
/// where fewer would not read back (see above).
void WriteTextReal(std::ostream& out, double value,
                   int significantDigits = kCalibrationTextPrecision);

/// Writes `value` as a plain decimal.
void WriteTextInt(std::ostream& out, long long value);

/// Appends the text WriteTextReal writes to `text`, without a stream.
void AppendTextReal(std::string& text, double value,
                    int significantDigits = kCalibrationTextPrecision);

/// Appends the text WriteTextInt writes to `text`, without a stream.
void AppendTextInt(std::string& text, long long value);

/// An empty string with room for a whole type part, for the writers that build their part apart
/// and append it at once: building it then does not reallocate.
std::string NewTextPart();

/// The text WriteTextReal writes, as a string.
std::string FormatTextReal(double value, int significantDigits = kCalibrationTextPrecision);

/// Reads one white-space separated token; false (failbit set) when none is left.
bool ReadTextToken(std::istream& in, std::string& token);
/// The same without copying: `token` views the characters in the stream's buffer (or in
/// `storage`, for a token the buffer does not hold in one piece), valid until the stream or
/// `storage` is used again.
bool ReadTextToken(std::istream& in, std::string_view& token, std::string& storage);

/// Reads one double (a whole token); false and failbit set when it is no number.
bool ReadTextReal(std::istream& in, double& value);

/// Reads one int (sign and digits); false and failbit set when none can be read or it does not fit.
bool ReadTextInt(std::istream& in, int& value);

/// Parses a whole token as a double; false when the token is not exactly one number.
bool ParseTextReal(std::string_view token, double& value);

} // namespace Veln::QEL::Transformation
