// Finding the damaged field of a calibration text (see the header). The field lists follow
// docs/text-format.md; they read the text the way the library's readers do: white-space separated
// tokens, integers as sign and digits, doubles as whole tokens.
#include "TextDiagnosis.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string_view>
#include <vector>

namespace ExampleHost {
namespace {

// How ReadField treats the next token. Each kind takes one token except Vector, which takes the
// tag, the count and as many values as the count says.
enum class Kind {
    Skip,   // a tag or label: any token
    Int,    // a 32-bit integer
    Real,   // a double
    Mode,   // a double truncated to a 32-bit integer
    Vector, // "V1.0VectorDouble COUNT VALUE ..."
};

// The name is used only in messages and is never compared with the text. It is a borrowed pointer,
// so the string behind it must outlive the field.
struct Field {
    const char* name;
    Kind kind;
};

// The lists refer to arrays that live as long as the object they were written in, here the static
// table. A Part built in a function and returned by value would be left with dangling lists.
struct Part {
    const char* name;
    std::initializer_list<const char*> prefixes;
    std::initializer_list<Field> fields;
};

constexpr const char* kIntRange = "the 32-bit integer range -2147483648 to 2147483647";
constexpr const char* kRealRange =
    "the range of a double (magnitudes from about 4.9e-324 to 1.8e308)";

// The header after its version token; version 1 ends after the marker.
constexpr Field kHeaderFields[] = {{"STRATEGY", Kind::Int},    {"marker", Kind::Int},
                                   {"INDEXOFFSET", Kind::Int}, {"USEBOUNDS", Kind::Int},
                                   {"LOWER", Kind::Int},       {"UPPER", Kind::Int}};
// STRATEGY and marker only, so the HPC block starts at the fourth token of a version 1 text and at
// the eighth of the later versions.
constexpr std::size_t kVersion1HeaderFields = 2;

// Fields are found by position alone, so the entries must stay in the order of the tokens. A label
// and its value share one name, and a text that ends before either is reported with that name.
constexpr Field kHPCFields[] = {
    {"V1.0CHPCData", Kind::Skip}, {"Order", Kind::Skip},    {"Order", Kind::Int},
    {"vCoeff", Kind::Skip},       {"vCoeff", Kind::Vector}, {"c2", Kind::Skip},
    {"c2", Kind::Real},           {"c0", Kind::Skip},       {"c0", Kind::Real},
    {"minMass", Kind::Skip},      {"minMass", Kind::Real},  {"maxMass", Kind::Skip},
    {"maxMass", Kind::Real},      {"bUse", Kind::Skip},     {"bUse", Kind::Int},
    {"endCHPCData", Kind::Skip}};

// Any prefix of a part selects the same field list. Prefixes are compared as whole tokens, so the
// order of the parts does not matter.
const Part kTypeParts[] = {
    {"TOF",
     {"V1.0CTOFCalibrationConstants", "V2.0CTOFCalibrationConstants",
      "V3.0CTOFCalibrationConstants"},
     {{"OFFSET", Kind::Real},
      {"STEP", Kind::Real},
      {"D0", Kind::Real},
      {"D1", Kind::Real},
      {"D2", Kind::Real},
      {"MODE", Kind::Int}}},
    {"TOF2",
     {"V1.0CTOF2CalibrationConstants"},
     {{"OFFSET", Kind::Real},
      {"STEP", Kind::Real},
      {"D0", Kind::Real},
      {"D1", Kind::Real},
      {"D2", Kind::Real},
      {"D3", Kind::Real},
      {"SHIFT", Kind::Real},
      {"MODE", Kind::Mode}}},
    {"Tessara",
     {"V1.0CTessaraCalibrationConstants", "V2.0CTessaraCalibrationConstants",
      "V3.0CTessaraCalibrationConstants"},
     {{"Q0", Kind::Real},
      {"Q1", Kind::Real},
      {"Q2", Kind::Real},
      {"OFFSET", Kind::Real},
      {"SCALE", Kind::Real}}},
    {"Linear",
     {"V1.0CLinearCalibrationConstants", "V2.0CLinearCalibrationConstants",
      "V3.0CLinearCalibrationConstants"},
     {{"C0", Kind::Real}, {"C1", Kind::Real}}},
    {"FTMS",
     {"V1.0CICRCalibrationConstants", "V2.0CICRCalibrationConstants",
      "V3.0CICRCalibrationConstants"},
     {{"F1", Kind::Real},
      {"F2", Kind::Real},
      {"F3", Kind::Real},
      {"F4", Kind::Int},
      {"POINTS", Kind::Int},
      {"MODE", Kind::Int},
      {"IGNORE", Kind::Int},
      {"RAWOFFSET", Kind::Real},
      {"RAWSPAN", Kind::Real}}},
};

// Sets version to 1, 2 or 3 on a match and leaves it untouched otherwise.
bool IsHeaderVersion(std::string_view token, int& version) {
    constexpr const char* kVersions[] = {"V1.0CCalibrator", "V2.0CCalibrator", "V3.0CCalibrator"};
    for (int v = 0; v < 3; ++v) {
        if (token == kVersions[v]) {
            version = v + 1;
            return true;
        }
    }
    return false;
}

enum class Reading { Good, NotANumber, OutOfRange };

// Checks the form before the size, so "12.0" and "-" are no numbers, while a long row of digits is
// a number out of range.
Reading ReadInt(std::string_view token) {
    std::string_view digits = token;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return Reading::NotANumber;
    // Sign and digits only: what does not fit a long long does not fit an int either.
    long long value = 0;
    // from_chars accepts a minus but no plus, so only the plus is dropped. The token cannot be
    // empty here, as the check above found at least one digit.
    const std::string_view signedDigits = token.front() == '+' ? digits : token;
    const auto result =
        std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value);
    // Two ways to be too large: 99999999999 fits a long long but not an int, while a number of
    // thirty digits already fails in from_chars.
    if (result.ec != std::errc() || value < INT_MIN || value > INT_MAX)
        return Reading::OutOfRange;
    return Reading::Good;
}

Reading ReadReal(std::string_view token, double& value) {
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    // The end is tested before the error code, so "1e999x" counts as no number and only a complete
    // token such as 1e999 or 1e-999 as out of range.
    if (result.ptr != token.data() + token.size() || token.empty())
        return Reading::NotANumber;
    return result.ec == std::errc::result_out_of_range ? Reading::OutOfRange : Reading::Good;
}

// Walks the tokens of a text part by part; the first damage found is kept.
class Diagnosis {
public:
    explicit Diagnosis(const std::string& text) {
        std::istringstream in(text);
        for (std::string token; in >> token;)
            tokens_.push_back(token);
    }

    // The stages run in the order of the text and share next_, the first unread token, and found_,
    // the message. A stage starts only while found_ is empty, since each one relies on next_
    // standing where the stage before it ended.
    std::string Run() {
        int version = 0;
        if (tokens_.empty() || !IsHeaderVersion(tokens_[0], version))
            return {}; // the library's own message covers a text that is no calibration text
        next_ = 1;
        const std::size_t headerFields =
            version == 1 ? kVersion1HeaderFields : std::size(kHeaderFields);
        for (std::size_t k = 0; k < headerFields && found_.empty(); ++k)
            ReadField("header", kHeaderFields[k]);
        for (const Field& field : kHPCFields) {
            if (!found_.empty())
                break;
            ReadField("HPC block", field);
        }
        if (found_.empty())
            ReadTypePart();
        if (found_.empty())
            FindNumbersOutOfRange();
        return found_;
    }

private:
    void ReadField(const char* part, const Field& field) {
        if (field.kind == Kind::Vector) {
            ReadVector(part, field.name);
            return;
        }
        // A text cut off right after "vCoeff V1.0VectorDouble 0" gives "the HPC block ends before
        // its field c2".
        if (next_ >= tokens_.size()) {
            found_ = std::string("the ") + part + " ends before its field " + field.name;
            return;
        }
        const std::string& token = tokens_[next_++];
        const std::string where = std::string(part) + " field " + field.name + " is ";
        double real = 0.0;
        switch (field.kind) {
        // Labels are not checked, so a missing one shifts the fields after it. Without the label
        // c2, its value 0 is skipped as the label and the message becomes: HPC block field c2 is
        // "c0", not a number.
        case Kind::Skip:
            return;
        case Kind::Int:
            if (const Reading r = ReadInt(token); r == Reading::NotANumber)
                found_ = where + "\"" + token + "\", not an integer";
            else if (r == Reading::OutOfRange)
                found_ = where + token + ", outside " + kIntRange;
            return;
        case Kind::Real:
            if (const Reading r = ReadReal(token, real); r == Reading::NotANumber)
                found_ = where + "\"" + token + "\", not a number";
            else if (r == Reading::OutOfRange)
                found_ = where + token + ", outside " + kRealRange;
            return;
        // Truncation drops the fraction, so the limits lie one whole unit outside the int range:
        // 2147483647.9 passes, 2147483648 does not. The condition is written as a negation so that
        // a NaN, which fails both comparisons, is refused as well.
        case Kind::Mode:
            if (const Reading r = ReadReal(token, real); r == Reading::NotANumber)
                found_ = where + "\"" + token + "\", not a number";
            else if (r == Reading::OutOfRange || !(real > INT_MIN - 1.0 && real < INT_MAX + 1.0))
                found_ = where + token + ", outside " + kIntRange;
            return;
        case Kind::Vector: // read above
            return;
        }
    }

    void ReadVector(const char* part, const char* name) {
        const std::string vectorPart = std::string(part) + " vector " + name;
        ReadField(vectorPart.c_str(), {"V1.0VectorDouble", Kind::Skip});
        if (!found_.empty() || next_ >= tokens_.size()) {
            ReadField(vectorPart.c_str(), {"COUNT", Kind::Int});
            return;
        }
        // Copied before ReadField moves next_ past it; the number itself is needed below.
        const std::string countToken = tokens_[next_];
        ReadField(vectorPart.c_str(), {"COUNT", Kind::Int});
        if (!found_.empty())
            return;
        // stoll cannot throw here, because ReadInt has accepted the token as a sign and digits
        // within the int range.
        const long long count = std::stoll(countToken);
        // A count larger than the text holds ends soon: the first missing element sets found_. A
        // count of zero or below reads nothing.
        for (long long k = 0; k < count && found_.empty(); ++k) {
            const std::string element = "element " + std::to_string(k + 1);
            ReadField(vectorPart.c_str(), {element.c_str(), Kind::Real});
        }
    }

    // The type part: layer prefixes and temperature-compensation tags are passed over, so that
    // the inner TOF part of a layer is read too.
    void ReadTypePart() {
        // Each turn either steps over one wrapper token or leaves the function, so nested layers
        // are peeled off until a known part is read or an unknown token is met.
        while (next_ < tokens_.size()) {
            const std::string& prefix = tokens_[next_];
            for (const Part& part : kTypeParts) {
                for (const char* candidate : part.prefixes) {
                    if (prefix != candidate)
                        continue;
                    ++next_;
                    // found_ is tested before each field, so the first damage in the part is kept.
                    // A return also follows the last field: one type part at most is read.
                    for (const Field& field : part.fields) {
                        if (!found_.empty())
                            return;
                        const std::string name = std::string(part.name) + " part";
                        ReadField(name.c_str(), field);
                    }
                    return;
                }
            }
            // These names are searched for anywhere in the token, so any version tag in front of
            // them matches; only the last name is compared whole.
            const bool wrapper = prefix.find("CPSDCalibrationConstants") != std::string::npos ||
                                 prefix.find("CVANECalibrationConstants") != std::string::npos ||
                                 prefix.find("CVane2CalibrationConstants") != std::string::npos ||
                                 prefix.find("TemperatureCompensated") != std::string::npos ||
                                 prefix == "V1.0CVarnokCalibrationConstants";
            // An unknown token is not damage. next_ stays on it, and the scan for numbers out of
            // range starts there.
            if (!wrapper)
                return;
            ++next_;
        }
    }

    // Anywhere after the parts read above: a token that is a number too large or too small for a
    // double.
    void FindNumbersOutOfRange() {
        for (std::size_t k = next_; k < tokens_.size(); ++k) {
            double value = 0.0;
            // Ordinary words come back as NotANumber and are passed over. The position in the
            // message counts from 1, with the header's version token as the first.
            if (ReadReal(tokens_[k], value) == Reading::OutOfRange) {
                found_ = "the number " + tokens_[k] + " (token " + std::to_string(k + 1) +
                         " of the text) is outside " + kRealRange;
                return;
            }
        }
    }

    std::vector<std::string> tokens_;
    std::size_t next_ = 0;
    std::string found_;
};

} // namespace

std::string DiagnoseCalibrationText(const std::string& text) {
    return Diagnosis(text).Run();
}

} // namespace ExampleHost
