// What is wrong with a calibration text the library refused, in the text's own terms: the header
// field, HPC block field or type-part field that is no number, a number outside its range, or a
// part that ends early. The library reports such texts by the reader that noticed the damage (a
// bad header field shows as an HPC-block error, an out-of-range number as "Was data written with
// newer software?"), so the host looks at the text itself to say which field it was.
#pragma once

#include <string>

namespace ExampleHost {

/// The first damaged field of `text`, as "header field INDEXOFFSET is 99999999999, outside the
/// 32-bit integer range -2147483648 to 2147483647"; empty when every field it knows reads well.
/// It knows the header, the HPC block and the type parts of the plain families (TOF, TOF2,
/// Tessara, Linear, FTMS), also as the inner part of a layer or a temperature-compensated part;
/// elsewhere it names numbers outside the range of a double.
std::string DiagnoseCalibrationText(const std::string& text);

} // namespace ExampleHost
