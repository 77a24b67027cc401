// Reads the example blocks of a document in docs/: every block fenced with ```<kind>, its lines
// joined by a separator (a blank for calibration texts, so that a long text may be wrapped; a line
// break for hex blocks, whose comments end with their line), with the line of its opening fence
// for failure messages.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace DocumentExamples {

struct Example {
    int line; // of the opening fence
    std::string text;
};

inline std::string TrimTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(" \t\r") + 1);
    return text;
}

/// The blocks of `kind` in the file at `path`; `closed` tells whether the last block was closed.
inline std::vector<Example> Read(const std::string& path, const std::string& kind,
                                 const std::string& separator = " ", bool* closed = nullptr) {
    std::ifstream in(path);
    std::vector<Example> examples;
    std::string line;
    bool inside = false;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string trimmed = TrimTrailingBlanks(line);
        if (!inside && trimmed == "```" + kind) {
            inside = true;
            examples.push_back({number, ""});
        } else if (inside && trimmed == "```") {
            inside = false;
        } else if (inside) {
            std::string& text = examples.back().text;
            text += (text.empty() ? "" : separator) + trimmed;
        }
    }
    if (closed)
        *closed = !inside;
    return examples;
}

/// The bytes of a hex block: pairs of hex digits, white space between them ignored, and
/// everything from a '#' to the end of its line a comment. Returns false on any other character.
inline bool HexBytes(const std::string& block, std::vector<unsigned char>& bytes) {
    bytes.clear();
    int high = -1;
    bool comment = false;
    for (char c : block) {
        if (comment) {
            if (c == '\n')
                comment = false;
            continue;
        }
        if (c == '#') {
            comment = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0)
            return false;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<unsigned char>(high * 16 + digit));
            high = -1;
        }
    }
    return high < 0;
}

} // namespace DocumentExamples
