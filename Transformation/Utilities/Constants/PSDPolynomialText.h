// The text both PSD polynomials write for the PSD calibration block: six doubles with 18
// significant digits, each followed by a blank, then four vector blocks "V1.0VectorDouble n e1 e2
// ... " whose elements carry 16 significant digits:
//   PSDValue0 PSDValue1 Parameter0 D4 Parameter1 Parameter2 <effective> <psd> <spc> <ocp>
// (D4 is 0 for the classic polynomial and SPCOCPValue for the SPC/OCP one; the lists a kind does
// not have are empty blocks). The PSD text reader reads the fields back in this order.
#pragma once

#include <string>
#include <vector>

namespace Veln::QEL::Transformation {

struct PSDPolynomialTextFields {
    double psdValue0 = 0.0, psdValue1 = 0.0, parameter0 = 0.0, value4 = 0.0;
    double parameter1 = 0.0, parameter2 = 0.0;
    std::vector<double> effective, psd, spc, ocp;
};

/// Appends the fields, written in the order above with the calibration text's number format.
void AppendPSDPolynomialText(std::string& text, const PSDPolynomialTextFields& fields);

} // namespace Veln::QEL::Transformation
