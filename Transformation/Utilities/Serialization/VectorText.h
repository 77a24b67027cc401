// The vector text of the calibration texts, "V1.0VectorDouble <count> <value> ... ": the one writer
// and reader of double lists, for the constants' own texts (temperatures and correction factors)
// as well as the HPC block and the polynomial texts of the serializer.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Veln::QEL::Transformation {

/// "V1.0VectorDouble ", the count, " ", then each value with 18 digits followed by " ". Sets the
/// stream's precision to 18 and leaves it so.
void SerializeVector(const std::vector<double>& values, std::ostream& out);
/// The same with `significantDigits` digits (the PSD polynomial lists carry 16); the stream's
/// precision is left at that value.
void SerializeVector(const std::vector<double>& values, std::ostream& out, int significantDigits);

/// Appends the vector text with `significantDigits` digits to `text`.
void AppendVectorText(std::string& text, const std::vector<double>& values, int significantDigits);

/// Reads a vector text, or a single legacy number as a one-element vector. Raises the vector error
/// for no token, a count that is negative or cannot be read, and any value that cannot be read;
/// `values` is unchanged then.
void DeserializeVector(std::vector<double>& values, std::istream& in);

} // namespace Veln::QEL::Transformation
