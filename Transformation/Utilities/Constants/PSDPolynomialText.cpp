// The PSD polynomial text; see the header.
#include "Transformation/Utilities/Constants/PSDPolynomialText.h"

#include <ostream>

#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/VectorText.h"

namespace Veln::QEL::Transformation {
namespace {

// The coefficient lists of a PSD text carry 16 significant digits (the stored format).
constexpr int kPSDListPrecision = 16;

} // namespace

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

} // namespace Veln::QEL::Transformation
