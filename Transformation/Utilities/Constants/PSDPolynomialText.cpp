// The PSD polynomial text; see the header.
#include "Transformation/Utilities/Constants/PSDPolynomialText.h"

#include <ostream>
#include <sstream>

#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/VectorText.h"

namespace Veln::QEL::Transformation {
namespace {

// The coefficient lists of a PSD text carry 16 significant digits (the stored format).
constexpr int kPSDListPrecision = 16;

void WritePSDPolynomialText(std::ostream& out, const PSDPolynomialTextFields& f) {
    for (double value :
         {f.psdValue0, f.psdValue1, f.parameter0, f.value4, f.parameter1, f.parameter2}) {
        WriteTextReal(out, value);
        out << ' ';
    }
    SerializeVector(f.effective, out, kPSDListPrecision);
    SerializeVector(f.psd, out, kPSDListPrecision);
    SerializeVector(f.spc, out, kPSDListPrecision);
    SerializeVector(f.ocp, out, kPSDListPrecision);
}

} // namespace

void AppendPSDPolynomialText(std::string& text, const PSDPolynomialTextFields& fields) {
    std::ostringstream out = MakeCalibrationTextOutput();
    WritePSDPolynomialText(out, fields);
    text += out.str();
}

} // namespace Veln::QEL::Transformation
