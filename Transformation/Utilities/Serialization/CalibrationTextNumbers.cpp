// Locale-free number text of the calibration texts (see the header for the formats).
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"

#include "Transformation/Utilities/Serialization/TextStreamCursor.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <locale>
#include <ostream>
#include <system_error>

namespace Veln::QEL::Transformation {
namespace {

// Longest token accepted as a number; longer tokens are consumed and fail.
constexpr std::size_t kMaxNumberToken = 128;

// The classic locale's white space: the blank and '\t', '\n', '\v', '\f', '\r' (9 to 13).
bool IsTextSpace(int c) {
    return c == ' ' || static_cast<unsigned>(c - '\t') <= static_cast<unsigned>('\r' - '\t');
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

bool IsTokenCharacter(int c) {
    // Every character above the blank is part of a token: one comparison for nearly all of them.
    return c > ' ' || !IsTextSpace(c);
}

// Runs `read` on a cursor at the next token, as a formatted extraction does: a stream that is not
// good fails at once, a tied stream is flushed, and leading white space (the classic locale's) is
// skipped unless skipws is off; a stream with nothing but white space left fails with eofbit.
template <class Read> bool Extract(std::istream& in, Read read) {
    if (!in.good()) {
        in.setstate(std::ios_base::failbit);
        return false;
    }
    if (std::ostream* tied = in.tie())
        tied->flush();
    TextStreamCursor cursor(in.rdbuf());
    if ((in.flags() & std::ios_base::skipws) && !cursor.SkipWhile(IsTextSpace)) {
        in.setstate(std::ios_base::failbit | std::ios_base::eofbit);
        return false;
    }
    return read(cursor);
}

// Consumes one white-space separated token and returns it (in the stream's buffer or in `spill`,
// valid until the stream is read again); sets eofbit when the token ends the stream.
std::string_view TakeToken(std::istream& in, TextStreamCursor& cursor, std::string& spill) {
    const char* first = nullptr;
    const char* last = nullptr;
    cursor.TakeWhile(IsTokenCharacter, first, last, spill);
    if (cursor.Peek() == TextStreamCursor::kEnd)
        in.setstate(std::ios_base::eofbit);
    return std::string_view(first, static_cast<std::size_t>(last - first));
}

// Room for the type part of every family and layer (the VANE2 part, the longest, has about 400
// characters with short numbers).
constexpr std::size_t kTextPartCapacity = 768;

// Digits that bring every double back from its text.
constexpr int kRoundTripDigits = 17;

// Below this magnitude a text of fewer than 17 digits cannot round beyond the largest double.
constexpr double kShortTextOverflowBound = 1e308;

char* FormatDigits(char (&buffer)[64], double value, int significantDigits) {
    return std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                         significantDigits)
        .ptr;
}

// The %.*g text of `value` in `buffer`; returns its end. Rounded to fewer digits than a round trip
// needs, a value next to the largest double can come out above it ("1.797693134862316e+308"), a
// text that reads as no double; such a value is written with 17 digits instead.
char* RealToChars(char (&buffer)[64], double value, int significantDigits) {
    char* end = FormatDigits(buffer, value, significantDigits);
    if (significantDigits < kRoundTripDigits && std::isfinite(value) &&
        std::fabs(value) >= kShortTextOverflowBound) {
        double back = 0.0;
        if (std::from_chars(buffer, end, back).ec != std::errc())
            end = FormatDigits(buffer, value, kRoundTripDigits);
    }
    return end;
}

// Appends by length: the plain copy, without the checks of appending an iterator range.
void AppendChars(std::string& text, const char* first, const char* last) {
    text.append(first, static_cast<std::size_t>(last - first));
}

} // namespace

void ApplyCalibrationTextFormat(std::ios_base& stream) {
    // Imbuing re-caches the stream's facets; skip it when the stream has the classic locale already
    // (a host that never sets a global locale).
    if (stream.getloc() != std::locale::classic())
        stream.imbue(std::locale::classic());
    stream.precision(kCalibrationTextPrecision);
}

std::ostringstream MakeCalibrationTextOutput() {
    std::ostringstream out;
    ApplyCalibrationTextFormat(out);
    return out;
}

std::istringstream MakeCalibrationTextInput(const std::string& text) {
    std::istringstream in(text);
    ApplyCalibrationTextFormat(in);
    return in;
}

// The text is the buffer's whole get area from the start. The stream only reads, so the characters
// are never written through the non-const pointers a stream buffer keeps.
Detail::TextViewBuffer::Buffer::Buffer(std::string_view text) {
    char* first = const_cast<char*>(text.data());
    setg(first, first, first + text.size());
}

CalibrationTextInput::CalibrationTextInput(std::string_view text)
    : TextViewBuffer{Buffer(text)}, std::istream(&buffer) {
    ApplyCalibrationTextFormat(*this);
}

void WriteTextReal(std::ostream& out, double value, int significantDigits) {
    char buffer[64];
    out.write(buffer, RealToChars(buffer, value, significantDigits) - buffer);
}

void WriteTextInt(std::ostream& out, long long value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.write(buffer, result.ptr - buffer);
}

void AppendTextReal(std::string& text, double value, int significantDigits) {
    char buffer[64];
    AppendChars(text, buffer, RealToChars(buffer, value, significantDigits));
}

void AppendTextInt(std::string& text, long long value) {
    char buffer[32];
    AppendChars(text, buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string NewTextPart() {
    std::string part;
    part.reserve(kTextPartCapacity);
    return part;
}

std::string FormatTextReal(double value, int significantDigits) {
    char buffer[64];
    return std::string(buffer, RealToChars(buffer, value, significantDigits));
}

bool ReadTextToken(std::istream& in, std::string& token) {
    std::string storage;
    std::string_view taken;
    if (!ReadTextToken(in, taken, storage))
        return false;
    token.assign(taken.data(), taken.size());
    return true;
}

bool ReadTextToken(std::istream& in, std::string_view& token, std::string& storage) {
    // As `in >> token`, without looking up the locale's character classes on every call.
    return Extract(in, [&](TextStreamCursor& cursor) {
        token = TakeToken(in, cursor, storage);
        return true;
    });
}

bool ParseTextReal(std::string_view token, double& value) {
    // from_chars takes no leading '+', which stream extraction accepts.
    if (token.size() > 1 && token.front() == '+' && token[1] != '-' && token[1] != '+')
        token.remove_prefix(1);
    if (token.empty())
        return false;
    double parsed = 0.0;
    const char* end = token.data() + token.size();
    const auto result = std::from_chars(token.data(), end, parsed, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    value = parsed;
    return true;
}

bool ReadTextReal(std::istream& in, double& value) {
    return Extract(in, [&](TextStreamCursor& cursor) {
        std::string spill;
        const std::string_view token = TakeToken(in, cursor, spill);
        if (token.size() > kMaxNumberToken || !ParseTextReal(token, value)) {
            in.setstate(std::ios_base::failbit);
            return false;
        }
        return true;
    });
}

bool ReadTextInt(std::istream& in, int& value) {
    return Extract(in, [&](TextStreamCursor& cursor) {
        bool negative = false;
        const int c = cursor.Peek();
        if (c == '-' || c == '+') {
            negative = c == '-';
            cursor.Advance();
        }
        // The digits are taken in one stretch and converted without the sign, so that the int's
        // range can be checked for both signs; a sign counts toward the longest accepted token as
        // it always did.
        std::string spill;
        const char* first = nullptr;
        const char* last = nullptr;
        cursor.TakeWhile(IsDigit, first, last, spill);
        if (cursor.Peek() == TextStreamCursor::kEnd)
            in.setstate(std::ios_base::eofbit);
        const std::size_t digits = static_cast<std::size_t>(last - first);
        const std::size_t longest = kMaxNumberToken - (negative ? 1 : 0);
        unsigned long long magnitude = 0;
        const auto result = std::from_chars(first, last, magnitude);
        const unsigned long long limit =
            negative ? 0ULL - static_cast<unsigned long long>(std::numeric_limits<int>::min())
                     : static_cast<unsigned long long>(std::numeric_limits<int>::max());
        if (digits == 0 || digits > longest || result.ec != std::errc() || magnitude > limit) {
            in.setstate(std::ios_base::failbit);
            return false;
        }
        value = negative ? static_cast<int>(0ULL - magnitude) : static_cast<int>(magnitude);
        return true;
    });
}

} // namespace Veln::QEL::Transformation
