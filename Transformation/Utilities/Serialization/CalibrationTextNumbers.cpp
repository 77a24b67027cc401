// Locale-free number text of the calibration texts (see the header for the formats).
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"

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

bool IsTextSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// Skips white space like a formatted extraction; false (failbit and eofbit) at the end.
bool BeginExtraction(std::istream& in) {
    std::istream::sentry sentry(in);
    return static_cast<bool>(sentry);
}

// Consumes the characters of one white-space separated token, handing each to `take`; sets eofbit
// when the token ends the stream. Call after BeginExtraction.
template <class Take> void ScanToken(std::istream& in, Take take) {
    std::streambuf* buffer = in.rdbuf();
    int c = buffer->sgetc();
    while (c != std::char_traits<char>::eof() && !IsTextSpace(c)) {
        take(static_cast<char>(c));
        c = buffer->snextc();
    }
    if (c == std::char_traits<char>::eof())
        in.setstate(std::ios_base::eofbit);
}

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

void WriteTextReal(std::ostream& out, double value, int significantDigits) {
    char buffer[64];
    out.write(buffer, RealToChars(buffer, value, significantDigits) - buffer);
}

void WriteTextInt(std::ostream& out, long long value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.write(buffer, result.ptr - buffer);
}

std::string FormatTextReal(double value, int significantDigits) {
    char buffer[64];
    return std::string(buffer, RealToChars(buffer, value, significantDigits));
}

bool ReadTextToken(std::istream& in, std::string& token) {
    // As `in >> token`, without looking up the locale's character classes on every call.
    if (!BeginExtraction(in))
        return false;
    token.clear();
    ScanToken(in, [&token](char c) { token.push_back(c); });
    return true;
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
    if (!BeginExtraction(in))
        return false;
    char token[kMaxNumberToken];
    std::size_t length = 0;
    bool tooLong = false;
    ScanToken(in, [&](char c) {
        if (length < kMaxNumberToken)
            token[length++] = c;
        else
            tooLong = true;
    });
    if (tooLong || !ParseTextReal(std::string_view(token, length), value)) {
        in.setstate(std::ios_base::failbit);
        return false;
    }
    return true;
}

bool ReadTextInt(std::istream& in, int& value) {
    if (!BeginExtraction(in))
        return false;
    std::streambuf* buffer = in.rdbuf();
    char digits[kMaxNumberToken];
    std::size_t length = 0;
    bool tooLong = false;
    int c = buffer->sgetc();
    if (c == '-' || c == '+') {
        if (c == '-')
            digits[length++] = '-';
        c = buffer->snextc();
    }
    const std::size_t firstDigit = length;
    while (c != std::char_traits<char>::eof() && IsDigit(c)) {
        if (length < kMaxNumberToken)
            digits[length++] = static_cast<char>(c);
        else
            tooLong = true;
        c = buffer->snextc();
    }
    if (c == std::char_traits<char>::eof())
        in.setstate(std::ios_base::eofbit);
    int parsed = 0;
    const auto result = std::from_chars(digits, digits + length, parsed);
    if (tooLong || length == firstDigit || result.ec != std::errc() ||
        result.ptr != digits + length) {
        in.setstate(std::ios_base::failbit);
        return false;
    }
    value = parsed;
    return true;
}

} // namespace Veln::QEL::Transformation
