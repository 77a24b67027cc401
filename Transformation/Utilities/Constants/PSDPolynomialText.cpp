// The PSD polynomial text; see the header.
#include "Transformation/Utilities/Constants/PSDPolynomialText.h"

#include <ostream>

#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"

namespace Veln::QEL::Transformation {
namespace {

// The coefficient lists of a PSD text carry 16 significant digits (the stored format).
constexpr int kPSDListPrecision = 16;

void WriteList(std::ostream& out, const std::vector<double>& values) {
    out << "V1.0VectorDouble ";
    WriteTextInt(out, static_cast<long long>(values.size()));
    out << ' ';
    out.precision(kPSDListPrecision);
    for (double value : values) {
        WriteTextReal(out, value, kPSDListPrecision);
        out << ' ';
    }
}

} // namespace

void WritePSDPolynomialText(std::ostream& out, const PSDPolynomialTextFields& f) {
    for (double value :
         {f.psdValue0, f.psdValue1, f.parameter0, f.value4, f.parameter1, f.parameter2}) {
        WriteTextReal(out, value);
        out << ' ';
    }
    WriteList(out, f.effective);
    WriteList(out, f.psd);
    WriteList(out, f.spc);
    WriteList(out, f.ocp);
}

} // namespace Veln::QEL::Transformation
