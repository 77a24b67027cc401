// The PSD polynomial text; see the header.
#include "Transformation/Utilities/Constants/PSDPolynomialText.h"

#include <vector>

#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/VectorText.h"

namespace Veln::QEL::Transformation {
namespace {

// The coefficient lists of a PSD text carry 16 significant digits (the stored format).
constexpr int kPSDListPrecision = 16;

} // namespace

void AppendPSDPolynomialText(std::string& text, const PSDPolynomialTextFields& f) {
    for (double value :
         {f.psdValue0, f.psdValue1, f.parameter0, f.value4, f.parameter1, f.parameter2}) {
        AppendTextReal(text, value);
        text += ' ';
    }
    for (const std::vector<double>* list : {&f.effective, &f.psd, &f.spc, &f.ocp})
        AppendVectorText(text, *list, kPSDListPrecision);
}

} // namespace Veln::QEL::Transformation
