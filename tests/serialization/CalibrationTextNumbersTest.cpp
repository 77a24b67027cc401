// The number text of calibration texts: %.18g formatting, checked extraction, independence from the
// host's global locale.
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"

#include <gtest/gtest.h>

#include "support/CommaLocale.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <locale>

using namespace Veln::QEL::Transformation;

namespace {

// Compares the bytes because == is too lenient for a round trip: it calls 0.0 and -0.0 equal, so a
// lost sign would go unnoticed.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(CalibrationTextNumbers, WritesEighteenSignificantDigits) {
    // Expected texts are printf's %.18g of the same doubles.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.0, "1"},
        {0.5, "0.5"},
        {0.1, "0.100000000000000006"},
        {1e-6, "9.99999999999999955e-07"},
        {1e20, "1e+20"},
        {-0.0, "-0"},
        {2000.0, "2000"},
        {-2147483648.0, "-2147483648"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTextReal(c.value), c.text) << c.text;
    // With 16 digits the representation error of 0.1 is rounded away; the default of 18 digits
    // above makes it visible.
    EXPECT_EQ(FormatTextReal(0.1, 16), "0.1");
    EXPECT_EQ(FormatTextReal(1.0 / 3.0, 16), "0.3333333333333333");
}

TEST(CalibrationTextNumbers, ShortTextsNextToTheLargestDoubleGetSeventeenDigits) {
    // The largest double is 1.79769313486231570815e+308 and its neighbours below lie 2^971
    // (about 1.996e+292) apart. At 16 digits the largest and the next one down round up to
    // 1.797693134862316e+308, beyond every double; the one after rounds down and keeps 16 digits.
    const double largest = std::numeric_limits<double>::max();
    const double below = std::nextafter(largest, 0.0);
    const double twoBelow = std::nextafter(below, 0.0);
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {largest, 16, "1.7976931348623157e+308"},
        {-largest, 16, "-1.7976931348623157e+308"},
        {below, 16, "1.7976931348623155e+308"},
        {twoBelow, 16, "1.797693134862315e+308"},
        {largest, 3, "1.7976931348623157e+308"},
        {1.5e308, 1, "1.5e+308"}, // "2e+308" would not read back either
        {1.4e308, 1, "1e+308"},
        {1e308, 16, "1e+308"},
        {largest, 18, "1.79769313486231571e+308"},
        {std::numeric_limits<double>::infinity(), 16, "inf"},
    };
    // Three digits would turn the largest double into 1.8e+308, which no double can hold, so 17
    // digits are used instead. 1.4e308 at one digit becomes 1e+308: inexact but finite, so it
    // stays short. This is why the read-back below has to succeed but is not compared with the
    // value.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatTextReal(c.value, c.digits), c.text) << c.text;
        double back = 0.0;
        EXPECT_TRUE(ParseTextReal(FormatTextReal(c.value, c.digits), back)) << c.text;
    }
}

TEST(CalibrationTextNumbers, EveryWrittenDoubleReadsBackBitForBit) {
    const double values[] = {0.0,
                             -0.0,
                             0.1,
                             1.0 / 3.0,
                             -2.5e-310, // subnormal
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double v : values) {
        // 42.0 is none of the tested values, so a parser that reported success without storing a
        // result would be found out.
        double back = 42.0;
        ASSERT_TRUE(ParseTextReal(FormatTextReal(v), back)) << FormatTextReal(v);
        EXPECT_TRUE(SameBits(v, back)) << FormatTextReal(v);
    }
    // NaN is checked apart from the loop, by kind only: its sign and payload need not survive the
    // text.
    double nan = 0.0;
    EXPECT_TRUE(ParseTextReal(FormatTextReal(std::nan("")), nan));
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_TRUE(ParseTextReal("-nan", nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(CalibrationTextNumbers, ParseRequiresExactlyOneNumber) {
    double v = 7.0;
    // The whole text must be one decimal number: trailing characters, a decimal comma, doubled
    // signs, hexadecimal and a lone point are refused. 1e999 is well formed but too large for a
    // double, and is an error rather than infinity.
    for (const char* bad : {"", "x", "0.5x", "1,5", "--1", "+-1", "0x10", "1e999", "."}) {
        EXPECT_FALSE(ParseTextReal(bad, v)) << bad;
        EXPECT_EQ(v, 7.0) << "the target stays unchanged: " << bad;
    }
    EXPECT_TRUE(ParseTextReal("+2.5", v));
    EXPECT_EQ(v, 2.5);
    EXPECT_TRUE(ParseTextReal("1E3", v));
    EXPECT_EQ(v, 1000.0);
}

TEST(CalibrationTextNumbers, IntegerExtractionStopsLikeStreamExtraction) {
    auto in = MakeCalibrationTextInput(" 2.0 -5 +7");
    int v = 0;
    ASSERT_TRUE(ReadTextInt(in, v));
    EXPECT_EQ(v, 2);
    EXPECT_EQ(in.peek(), '.') << "the fraction stays for the next reader";
    // Drops the ".0" left over from "2.0"; otherwise the next read would stop at the point and
    // fail.
    in.ignore(2);
    ASSERT_TRUE(ReadTextInt(in, v));
    EXPECT_EQ(v, -5);
    ASSERT_TRUE(ReadTextInt(in, v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(ReadTextInt(in, v)) << "nothing left";
    EXPECT_TRUE(in.fail());
}

TEST(CalibrationTextNumbers, IntegersThatDoNotFitFail) {
    // The first two lie just one outside the int range on either side. Overflow must fail the
    // stream and leave the target alone, with no clamping to the nearest int.
    for (const char* bad : {"2147483648", "-2147483649", "99999999999", "nan", "-", "x1"}) {
        auto in = MakeCalibrationTextInput(bad);
        int v = 3;
        EXPECT_FALSE(ReadTextInt(in, v)) << bad;
        EXPECT_TRUE(in.fail()) << bad;
        EXPECT_EQ(v, 3) << bad;
    }
    auto in = MakeCalibrationTextInput("-2147483648 2147483647");
    int lo = 0, hi = 0;
    EXPECT_TRUE(ReadTextInt(in, lo) && ReadTextInt(in, hi));
    EXPECT_EQ(lo, std::numeric_limits<int>::min());
    EXPECT_EQ(hi, std::numeric_limits<int>::max());
}

// Signs and leading zeros as stream extraction reads them, over a stream that views its text.
TEST(CalibrationTextNumbers, IntegersWithSignsAndLeadingZeros) {
    // The zeros probe the length limit of 128 digits: 127 zeros and a 9 are exactly 128 and give
    // 9, while 128 zeros and a 1 are 129 and fail although the value would be 1.
    const std::string text = "+0007 -0 -0002147483648 " + std::string(127, '0') + "9 -" +
                             std::string(127, '0') + " +" + std::string(128, '0') + "1";
    // The stream only views the text, so the string must outlive it; a temporary passed here would
    // leave it dangling.
    CalibrationTextInput in(text);
    int v = 0;
    for (const int expected : {7, 0, std::numeric_limits<int>::min(), 9, 0}) {
        ASSERT_TRUE(ReadTextInt(in, v)) << expected;
        EXPECT_EQ(v, expected);
    }
    EXPECT_FALSE(ReadTextInt(in, v)) << "129 digits are one more than a number may have";
    // The end of the text has been reached, so the overlong number was consumed to its last digit
    // before the read failed.
    EXPECT_TRUE(in.fail() && in.eof());
    EXPECT_EQ(v, 0);
}

TEST(CalibrationTextNumbers, RealExtractionFailsAndStaysFailed) {
    auto in = MakeCalibrationTextInput("1.5 abc 2.5");
    double v = 0.0;
    ASSERT_TRUE(ReadTextReal(in, v));
    EXPECT_EQ(v, 1.5);
    // The failure at "abc" sets the stream's fail state, which lasts until it is cleared. The 2.5
    // behind it is therefore out of reach, and callers may check once after several reads.
    EXPECT_FALSE(ReadTextReal(in, v));
    EXPECT_EQ(v, 1.5);
    EXPECT_FALSE(ReadTextReal(in, v)) << "a failed stream reads nothing more";
}

TEST(CalibrationTextNumbers, HostLocaleChangesNothing) {
    // Must come before the streams: a stream takes over the global locale when it is constructed,
    // and later changes do not reach it.
    const QelTest::ScopedCommaLocale comma;
    std::ostringstream plain; // a stream a host might hand over: global locale
    WriteTextReal(plain, 1234.5);
    plain << ' ';
    WriteTextInt(plain, 2147483647);
    EXPECT_EQ(plain.str(), "1234.5 2147483647");

    // Here the plain << operators are used on purpose, so the neutral number format has to come
    // from the stream itself and not from the WriteText functions.
    auto out = MakeCalibrationTextOutput();
    out << 0.25 << ' ' << 1234567;
    EXPECT_EQ(out.str(), "0.25 1234567");

    auto in = MakeCalibrationTextInput("1234.5 1234567");
    double d = 0.0;
    int i = 0;
    EXPECT_TRUE(ReadTextReal(in, d) && ReadTextInt(in, i));
    EXPECT_EQ(d, 1234.5);
    EXPECT_EQ(i, 1234567);
}
