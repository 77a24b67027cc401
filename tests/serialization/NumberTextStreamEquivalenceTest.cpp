// The number text against the standard streams it replaces: writing gives byte for byte what a
// classic-locale std::ostream writes with the same precision, and reading accepts, refuses and
// converts as a classic-locale extraction of the whole token does, except where the number text
// rules say otherwise (the non-finite spellings it writes read back; a value beyond the double
// range is refused rather than clamped). Also: the reader works on any stream buffer, including
// one without a get area, and leaves the stream where extraction would.
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

using namespace Veln::QEL::Transformation;

namespace {

using Limits = std::numeric_limits<double>;

std::string StreamText(double value, int precision) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(precision);
    out << value;
    return out.str();
}

std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits) {
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Values that stress the formatting: signed zeros, subnormals, the ends of the range, integers
// around 2^53, decimal ties at every precision used, and the non-finite values.
const double kHostileValues[] = {
    0.0,
    -0.0,
    Limits::denorm_min(),
    -Limits::denorm_min(),
    2.2250738585072009e-308, // largest subnormal
    Limits::min(),
    -2.5e-310,
    1e-300,
    Limits::epsilon(),
    0.1,
    0.2,
    0.1 + 0.2,
    1.0 / 3.0,
    2.0 / 3.0,
    0.5,
    0.125,
    0.375,
    1.5,
    2.5,
    9.5,
    1.0,
    -1.0,
    2000.0,
    123456789012345678.0,
    9007199254740992.0, // 2^53
    9007199254740994.0,
    -9007199254740991.0,
    1e15,
    1e16,
    1e17,
    1e18,
    1e19,
    1e21,
    1e22,
    1e23,
    5e-324,
    1.00000000000000002e-07,
    1.25000000000000003e-07,
    0.00125000000000000003,
    -2147483648.0,
    4294967295.0,
    1e300,
    Limits::max() / 3.0,
    Limits::infinity(),
    -Limits::infinity(),
    Limits::quiet_NaN(),
    -Limits::quiet_NaN(),
};

// The fewer-than-17-digit texts that would read beyond the largest double differ by design.
bool WrittenWithMoreDigits(double value, int precision) {
    return precision < 17 && std::isfinite(value) && std::fabs(value) >= 1e308;
}

void ExpectStreamText(double value, int precision) {
    if (WrittenWithMoreDigits(value, precision))
        return;
    EXPECT_EQ(FormatTextReal(value, precision), StreamText(value, precision))
        << "bits " << std::hex << Bits(value) << std::dec << " precision " << precision;
}

} // namespace

TEST(NumberTextStreamEquivalence, WritesWhatAClassicStreamWrites) {
    for (int precision : {1, 2, 6, 15, 16, 17, 18})
        for (double value : kHostileValues)
            ExpectStreamText(value, precision);
}

TEST(NumberTextStreamEquivalence, WritesWhatAClassicStreamWritesForSpreadBitPatterns) {
    // Every exponent and many mantissas: a fixed linear congruential sequence of bit patterns.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int k = 0; k < 20000; ++k) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const double value = FromBits(state);
        for (int precision : {16, 18})
            ExpectStreamText(value, precision);
    }
}

TEST(NumberTextStreamEquivalence, IntegersAsAStreamWritesThem) {
    for (long long value :
         {0LL, 1LL, -1LL, 2147483647LL, -2147483648LL, 4294967295LL,
          std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()}) {
        std::ostringstream mine, stream;
        stream.imbue(std::locale::classic());
        WriteTextInt(mine, value);
        stream << value;
        EXPECT_EQ(mine.str(), stream.str());
    }
}

TEST(NumberTextStreamEquivalence, ReadsTokensAsAClassicExtractionOrAsTheRulesSay) {
    // accepted: the token reads and gives the value strtod gives in the "C" locale (the
    // conversion a classic-locale extraction makes); `stream` tells whether a classic
    // std::istream extraction of the whole token gives the same verdict and value.
    const struct {
        const char* token;
        bool accepted;
        bool stream; // a classic extraction agrees
    } cases[] = {
        {"0.5", true, true},
        {"+2.5", true, true},
        {"-0", true, true},
        {".5", true, true},
        {"5.", true, true},
        {"00012", true, true},
        {"1E3", true, true},
        {"1e+300", true, true},
        {"4.9e-324", true, true},                // the smallest subnormal
        {"2.4703282292062328e-324", true, true}, // rounds up to it
        {"2.2250738585072009e-308", true, true},
        {"1.7976931348623158e308", true, true}, // rounds down to the largest double
        {"9007199254740993", true, true},       // ties to even: 2^53
        {"1.00000000000000002e-07", true, true},
        {"0.100000000000000006", true, true},
        {"1e400", false, true},                    // beyond the range; a stream fails as well
        {"1.7976931348623159e308", false, true},   // rounds beyond the largest double
        {"1e-400", false, false},                  // a stream gives 0 here; refused as no double
        {"2.4703282292062327e-324", false, false}, // rounds to zero as well
        {"inf", true, false},                      // the writer's own spellings read back
        {"-inf", true, false},
        {"+inf", true, false},
        {"nan", true, false},
        {"-nan", true, false},
        {"0x1p3", false, true}, // no hexadecimal: a stream reads the 0 and leaves "x1p3"
        {"0.5x", false, true},  // trailing characters: a stream leaves the x behind
        {"1,5", false, true},
        {"1e", false, true},
        {"1e+", false, true},
        {"e5", false, true},
        {".", false, true},
        {"-", false, true},
        {"+", false, true},
        {"--1", false, true},
        {"+-1", false, true},
        {"++1", false, true},
    };
    for (const auto& c : cases) {
        double value = 7.0;
        const bool read = ParseTextReal(c.token, value);
        EXPECT_EQ(read, c.accepted) << c.token;
        if (!read) {
            EXPECT_EQ(value, 7.0) << "the target stays unchanged: " << c.token;
        } else if (std::isnan(value)) {
            EXPECT_EQ(std::signbit(value), c.token[0] == '-') << c.token;
        } else {
            EXPECT_EQ(Bits(value), Bits(std::strtod(c.token, nullptr))) << c.token;
        }
        // A classic extraction of the whole token, for the cases where the two agree.
        std::istringstream in(c.token);
        in.imbue(std::locale::classic());
        double extracted = 7.0;
        in >> extracted;
        const bool wholeTokenRead = !in.fail() && in.eof();
        EXPECT_EQ(c.stream, wholeTokenRead == read && (!read || Bits(extracted) == Bits(value)))
            << c.token;
    }
}

TEST(NumberTextStreamEquivalence, WhiteSpaceAndStreamStateAsExtraction) {
    // Leading white space of every kind is skipped; the token ends at the first blank, which
    // stays in the stream; the end of the text sets eofbit; nothing left fails with eofbit.
    auto in = MakeCalibrationTextInput(" \t\n\v\f\r1.5\t-2 +3\n");
    double real = 0.0;
    int integer = 0;
    ASSERT_TRUE(ReadTextReal(in, real));
    EXPECT_EQ(real, 1.5);
    EXPECT_EQ(in.peek(), '\t');
    ASSERT_TRUE(ReadTextInt(in, integer));
    EXPECT_EQ(integer, -2);
    ASSERT_TRUE(ReadTextReal(in, real));
    EXPECT_EQ(real, 3.0);
    EXPECT_FALSE(in.eof());
    EXPECT_FALSE(ReadTextReal(in, real));
    EXPECT_TRUE(in.eof() && in.fail());

    auto last = MakeCalibrationTextInput("V1.0VectorDouble");
    std::string token;
    ASSERT_TRUE(ReadTextToken(last, token));
    EXPECT_EQ(token, "V1.0VectorDouble");
    EXPECT_TRUE(last.eof());
    EXPECT_FALSE(last.fail());

    // A number token longer than 128 characters is consumed and fails, whatever it holds.
    auto longToken = MakeCalibrationTextInput(std::string(129, '1') + " 2");
    EXPECT_FALSE(ReadTextReal(longToken, real));
    longToken.clear();
    ASSERT_TRUE(ReadTextInt(longToken, integer));
    EXPECT_EQ(integer, 2);
}

namespace {

// A stream buffer that hands out one character at a time and keeps no get area, as an
// unbuffered source does.
class UnbufferedSource : public std::streambuf {
public:
    explicit UnbufferedSource(std::string text) : text_(std::move(text)) {}

protected:
    int_type underflow() override {
        return next_ < text_.size() ? traits_type::to_int_type(text_[next_]) : traits_type::eof();
    }
    int_type uflow() override {
        const int_type c = underflow();
        if (c != traits_type::eof())
            ++next_;
        return c;
    }

private:
    std::string text_;
    std::size_t next_ = 0;
};

// A stream buffer whose get area holds a few characters at a time, so tokens cross refills.
class ChunkedSource : public std::streambuf {
public:
    ChunkedSource(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}

protected:
    int_type underflow() override {
        if (gptr() != nullptr && gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (next_ >= text_.size())
            return traits_type::eof();
        const std::size_t n = std::min(chunk_, text_.size() - next_);
        // A fresh copy each time, as a file buffer overwrites its storage on refills.
        window_.assign(text_, next_, n);
        next_ += n;
        setg(window_.data(), window_.data(), window_.data() + n);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string text_;
    std::string window_;
    std::size_t chunk_;
    std::size_t next_ = 0;
};

const char kStreamText[] =
    "  V1.0VectorDouble 3 0.500000000000000111 -1.25000000000000003e-07 1e+20 tail 2147483647";

void ExpectStreamTextRead(std::istream& in) {
    std::string token;
    int count = 0, last = 0;
    double a = 0.0, b = 0.0, c = 0.0;
    ASSERT_TRUE(ReadTextToken(in, token));
    EXPECT_EQ(token, "V1.0VectorDouble");
    ASSERT_TRUE(ReadTextInt(in, count));
    EXPECT_EQ(count, 3);
    ASSERT_TRUE(ReadTextReal(in, a) && ReadTextReal(in, b) && ReadTextReal(in, c));
    EXPECT_EQ(a, 0.500000000000000111);
    EXPECT_EQ(b, -1.25000000000000003e-07);
    EXPECT_EQ(c, 1e20);
    ASSERT_TRUE(ReadTextToken(in, token));
    EXPECT_EQ(token, "tail");
    ASSERT_TRUE(ReadTextInt(in, last));
    EXPECT_EQ(last, 2147483647);
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(ReadTextToken(in, token));
}

} // namespace

TEST(NumberTextStreamEquivalence, ReadsFromBuffersWithoutAWholeGetArea) {
    {
        UnbufferedSource source(kStreamText);
        std::istream in(&source);
        ExpectStreamTextRead(in);
    }
    for (std::size_t chunk : {1u, 2u, 3u, 7u, 16u}) {
        ChunkedSource source(kStreamText, chunk);
        std::istream in(&source);
        ExpectStreamTextRead(in);
    }
}
