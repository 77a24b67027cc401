// The floor of the text roads: the fields of a calibration text handled with nothing but
// std::from_chars (reading) and std::to_chars (writing), for benchmarks that time the library's
// DeserializeFromString and SerializeToString beside them.
//
// The fields are taken from the text once: each blank-separated token is an int, a double or a
// label (anything else, empty tokens between two blanks included). Reading splits the text at the
// blanks and parses every number with from_chars as the type it has (a token that reads as an int
// is parsed as one). Writing appends every label and formats every number as the library writes it
// (ints as decimals, doubles as %.18g or %.16g): a whole-number double such as 2000 costs a writer
// far more than the int 2000, so the writing floor takes each field's kind from the writer's
// layout (WrittenFieldsOf) rather than from the token's look, and copies as labels the numbers
// the writer copies as fixed text. The written text is the given one byte for byte when the
// library wrote it.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace TextAnchors {

struct Field {
    enum Kind { kLabel, kInt, kReal } kind = kLabel;
    std::string label;
    long long integer = 0;
    double real = 0.0;
    int digits = 18; // significant digits of a double
};

inline bool ParsesWhole(std::string_view token, auto& value) {
    const char* end = token.data() + token.size();
    const auto result = std::from_chars(token.data(), end, value);
    return !token.empty() && result.ec == std::errc() && result.ptr == end;
}

/// The fields of `text`, one per blank-separated token.
inline std::vector<Field> FieldsOf(std::string_view text) {
    std::vector<Field> fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t stop = text.find(' ', start);
        if (stop == std::string_view::npos)
            stop = text.size();
        const std::string_view token = text.substr(start, stop - start);
        Field field;
        if (ParsesWhole(token, field.integer))
            field.kind = Field::kInt;
        else if (ParsesWhole(token, field.real))
            field.kind = Field::kReal;
        else
            field.label = std::string(token);
        fields.push_back(field);
        start = stop + 1;
    }
    return fields;
}

/// The fields of `text` with the kinds its writer gave them: `kinds` holds one letter per
/// blank-separated token ('l' a label, or a number the writer copies as fixed text; 'i' an int; 'r'
/// a double written with 18 digits, 'p' one written with 16); blanks in `kinds` only group the
/// letters. Empty when `kinds` does not describe the tokens (a count that differs, a number field
/// whose token is no such number).
inline std::vector<Field> WrittenFieldsOf(std::string_view text, std::string_view kinds) {
    std::vector<Field> fields;
    std::size_t start = 0;
    for (char kind : kinds) {
        if (kind == ' ')
            continue;
        if (start > text.size())
            return {};
        std::size_t stop = text.find(' ', start);
        if (stop == std::string_view::npos)
            stop = text.size();
        const std::string_view token = text.substr(start, stop - start);
        Field field;
        bool fits = true;
        if (kind == 'i') {
            field.kind = Field::kInt;
            fits = ParsesWhole(token, field.integer);
        } else if (kind == 'r' || kind == 'p') {
            field.kind = Field::kReal;
            field.digits = kind == 'r' ? 18 : 16;
            fits = ParsesWhole(token, field.real);
        } else if (kind == 'l') {
            field.label = std::string(token);
        } else {
            fits = false;
        }
        if (!fits)
            return {};
        fields.push_back(field);
        start = stop + 1;
    }
    if (start <= text.size())
        return {}; // tokens left over
    return fields;
}

/// Splits `text` at its blanks and parses each number field with from_chars; returns a sum of the
/// values so that nothing is optimised away.
inline double ParseNumbers(std::string_view text, const std::vector<Field>& fields) {
    double sum = 0.0;
    const char* position = text.data();
    const char* end = text.data() + text.size();
    for (const Field& field : fields) {
        const char* stop = position;
        while (stop != end && *stop != ' ')
            ++stop;
        if (field.kind == Field::kInt) {
            int value = 0;
            std::from_chars(position, stop, value);
            sum += value;
        } else if (field.kind == Field::kReal) {
            double value = 0.0;
            std::from_chars(position, stop, value);
            sum += value;
        }
        position = stop == end ? end : stop + 1;
    }
    return sum;
}

/// Writes the fields back as text: labels as they are, numbers with to_chars, one blank between
/// two fields. Never inlined, so that profiles can count its calls.
[[gnu::noinline]] inline void FormatNumbers(const std::vector<Field>& fields, std::string& text) {
    text.clear();
    char buffer[64];
    bool first = true;
    for (const Field& field : fields) {
        if (!first)
            text += ' ';
        first = false;
        if (field.kind == Field::kLabel) {
            text += field.label;
            continue;
        }
        const auto result = field.kind == Field::kInt
                                ? std::to_chars(buffer, buffer + sizeof buffer, field.integer)
                                : std::to_chars(buffer, buffer + sizeof buffer, field.real,
                                                std::chars_format::general, field.digits);
        text.append(buffer, result.ptr);
    }
}

} // namespace TextAnchors
