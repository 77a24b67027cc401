// Number writer and reader of the calibration texts; see TextNumbers.h.
#include "Transformation/Utilities/Serialization/TextNumbers.h"

#include <cmath>
#include <istream>
#include <limits>
#include <locale>
#include <ostream>

namespace Veln::QEL::Transformation {

// Locale and precision travel with the returned stream. WriteNumber sets neither, so a double sent
// to some other stream is written with that stream's settings.
std::ostringstream MakeTextWriter() {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(kTextPrecision);
    return out;
}

std::istringstream MakeTextReader(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    return in;
}

void WriteNumber(std::ostream& out, double value) {
    // The blank keeps neighbours apart: 1 and 2 give "1 2 ", not "12".
    out << value << ' ';
}

void WriteNumber(std::ostream& out, int value) {
    out << value << ' ';
}

namespace {

/// After a failed numeric extraction at `start`: reads "inf", "-inf", "nan" or "-nan" (the
/// spellings the stream writes for non-finite values), followed by a blank or the end.
bool ReadNonFinite(std::istream& in, std::istream::pos_type start, double& value) {
    // The failed extraction may have consumed characters, such as the '-' of "-inf", so the error
    // is cleared and the text read again from its start.
    in.clear();
    in.seekg(start);
    in >> std::ws;
    bool negative = false;
    if (in.peek() == '-') {
        negative = true;
        in.get();
    }
    char word[3] = {};
    if (!in.read(word, 3)) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // The word must end here: "inf" before a blank or the end passes, "info" fails. Peeking leaves
    // the blank unread.
    const int next = in.peek();
    if (next != std::char_traits<char>::eof() &&
        !std::isspace(static_cast<char>(next), std::locale::classic())) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // Only the fail bit is removed, so an end of text met while peeking stays recorded.
    in.clear(in.rdstate() & ~std::ios::failbit);
    const std::string text(word, 3);
    if (text == "inf")
        value = negative ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity();
    else if (text == "nan")
        value = negative ? -std::numeric_limits<double>::quiet_NaN()
                         : std::numeric_limits<double>::quiet_NaN();
    else {
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

} // namespace

bool ReadNumber(std::istream& in, double& value) {
    if (!in)
        return false;
    const std::istream::pos_type start = in.tellg();
    // Extraction goes into a local because a failing one may still store something: "1e999"
    // overflows and stores the largest double, which must not reach the caller.
    double read = 0.0;
    if (in >> read) {
        value = read;
        return true;
    }
    if (start == std::istream::pos_type(-1) || !ReadNonFinite(in, start, read))
        return false;
    value = read;
    return true;
}

bool ReadTruncatedInt(std::istream& in, int& value) {
    double read = 0.0;
    if (!ReadNumber(in, read))
        return false;
    const double truncated = std::trunc(read);
    // The check follows truncation, so with a 32-bit int 2147483647.9 is accepted as 2147483647
    // and 2147483648 is refused. It must precede the cast, which is undefined for values out of
    // range.
    if (!std::isfinite(truncated) || truncated < std::numeric_limits<int>::min() ||
        truncated > std::numeric_limits<int>::max()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    value = static_cast<int>(truncated);
    return true;
}

std::string RestOfLine(std::istream& in) {
    std::string rest;
    // An empty line and an exhausted stream both return an empty string, but the latter also
    // leaves the stream failed.
    if (!in || !std::getline(in, rest))
        return std::string();
    return rest;
}

} // namespace Veln::QEL::Transformation
