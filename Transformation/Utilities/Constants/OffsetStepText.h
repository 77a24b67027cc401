// The text form shared by the TOF and Tessara physical constants: the offset and the step (or
// scale), each followed by one blank, 18 significant digits.
#pragma once

#include <optional>
#include <string>

namespace Veln::QEL::Transformation {

/// Appends "offset step " to text.
void WriteOffsetAndStep(std::string& text, double offset, double step);

/// What a reader of "offset step ..." found: each value only when it could be read, and the rest
/// of the current line after the second value.
struct OffsetAndStepText {
    std::optional<double> offset;
    std::optional<double> step;
    std::string rest;
};

OffsetAndStepText ReadOffsetAndStep(const std::string& text);

} // namespace Veln::QEL::Transformation
