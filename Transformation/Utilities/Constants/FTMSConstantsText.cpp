// The FTMS functional-constants text; see FTMSConstantsText.h.
#include "Transformation/Utilities/Constants/FTMSConstantsText.h"

#include "Transformation/Utilities/Constants/ConstantsText.h"

namespace Veln::QEL::Transformation {

namespace {
// Writes and parses four fields in one fixed order. A failed extraction leaves the stream failed,
// so each later ReadIfGood on it yields nullopt and the rest comes back empty.
template <class Value, class Reader>
std::optional<Value> ReadIfGood(std::istream& in, Reader read) {
    Value value{};
    if (in && read(in, value))
        return value;
    return std::nullopt;
}
} // namespace

void WriteFTMSFunctionalText(std::string& text, double v0, double v1, double v2, bool flag) {
    WriteConstant(text, v0);
    WriteConstant(text, v1);
    WriteConstant(text, v2);
    WriteConstant(text, flag ? 1 : 0);
}

FTMSFunctionalText ReadFTMSFunctionalText(const std::string& text) {
    const auto real = [](std::istream& in, double& value) { return ReadTextReal(in, value); };
    const auto whole = [](std::istream& in, int& value) { return ReadTextInt(in, value); };
    FTMSFunctionalText read;
    CalibrationTextInput in(text);
    read.v0 = ReadIfGood<double>(in, real);
    read.v1 = ReadIfGood<double>(in, real);
    read.v2 = ReadIfGood<double>(in, real);
    read.flag = ReadIfGood<int>(in, whole);
    read.rest = RestOfLine(in);

    // A second stream over the stored rest does the look-ahead, so read.rest stays whole for the
    // next reader. From "1 2 3 1 5 4 0 " the flag is 1, then pointCount 5, icrMode 4 and
    // ignoreRawOffset 0.
    CalibrationTextInput ahead(read.rest);
    read.pointCount = ReadIfGood<int>(ahead, whole);
    read.icrMode = ReadIfGood<int>(ahead, whole);
    read.ignoreRawOffset = ReadIfGood<int>(ahead, whole);
    return read;
}

} // namespace Veln::QEL::Transformation
