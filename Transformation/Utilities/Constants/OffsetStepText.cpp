// Text form of the TOF and Tessara physical constants; see OffsetStepText.h.
#include "Transformation/Utilities/Constants/OffsetStepText.h"

#include "Transformation/Utilities/Constants/ConstantsText.h"

namespace Veln::QEL::Transformation {

// Writes and reads an offset followed by a step, an order both functions must keep.
void WriteOffsetAndStep(std::string& text, double offset, double step) {
    WriteConstant(text, offset);
    WriteConstant(text, step);
}

OffsetAndStepText ReadOffsetAndStep(const std::string& text) {
    CalibrationTextInput in(text);
    OffsetAndStepText read;
    double value = 0.0;
    // The shared value is copied out only on success: "2.5 x" gives offset 2.5, no step and an
    // empty rest.
    if (ReadTextReal(in, value))
        read.offset = value;
    if (ReadTextReal(in, value))
        read.step = value;
    read.rest = RestOfLine(in);
    return read;
}

} // namespace Veln::QEL::Transformation
