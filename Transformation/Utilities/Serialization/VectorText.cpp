// The vector text; see the header.
#include "Transformation/Utilities/Serialization/VectorText.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/SerializationErrors.h"

namespace Veln::QEL::Transformation {
namespace {

namespace Errors = SerializationErrors;

constexpr std::string_view kVectorTag = "V1.0VectorDouble";

} // namespace

void SerializeVector(const std::vector<double>& values, std::ostream& out) {
    SerializeVector(values, out, kCalibrationTextPrecision);
}

void SerializeVector(const std::vector<double>& values, std::ostream& out, int significantDigits) {
    std::string text;
    AppendVectorText(text, values, significantDigits);
    out << text;
    out.precision(significantDigits);
}

void AppendVectorText(std::string& text, const std::vector<double>& values, int significantDigits) {
    text += kVectorTag;
    text += ' ';
    AppendTextInt(text, static_cast<long long>(values.size()));
    text += ' ';
    for (double value : values) {
        AppendTextReal(text, value, significantDigits);
        text += ' ';
    }
}

void DeserializeVector(std::vector<double>& values, std::istream& in) {
    std::string storage;
    std::string_view token;
    if (!ReadTextToken(in, token, storage))
        RaiseSerializationError(Errors::kVector);
    if (token != kVectorTag) {
        // An older text holds a single bare number in place of the vector.
        double single = 0.0;
        if (!ParseTextReal(token, single))
            RaiseSerializationError(Errors::kVector);
        values.assign(1, single);
        return;
    }
    int count = 0;
    if (!ReadTextInt(in, count) || count < 0)
        RaiseSerializationError(Errors::kVector);
    // The count comes from the text: no more than a few values are reserved from it, and reading
    // stops at the first value that is missing, so a short text never costs more memory than its
    // own length.
    constexpr int kReservedValues = 16;
    std::vector<double> read;
    read.reserve(static_cast<std::size_t>(count < kReservedValues ? count : kReservedValues));
    for (int k = 0; k < count; ++k) {
        double value = 0.0;
        if (!ReadTextReal(in, value))
            RaiseSerializationError(Errors::kVector);
        read.push_back(value);
    }
    values.swap(read);
}

} // namespace Veln::QEL::Transformation
