// The shared writers of the calibration text and the vector text.
//
// A whole calibration text is one line, the concatenation of
//   1. the header: "V3.0CCalibrator", the calibration strategy, the marker 1, the index offset and
//      the index bounds (flag, lower, upper) of an outermost index bounds checker;
//   2. the HPC block "V1.0CHPCData ... endCHPCData" of the HPC layer the stack carries (a fixed
//      empty block when it carries none);
//   3. the type part, written by the transformator under the HPC layer (SerializeDataToString).
// Every transformator and decorator writes its SerializeToString through
// SerializeTransformatorTemplate. The readers are members of the serializer object.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "Transformation/Utilities/Serialization/VectorText.h"
#include "interfaces/QEL/ICalibrationPolynomialSimple.h"
#include "interfaces/QEL/ICalibrationTransformator.h"

namespace Veln::QEL::Transformation {

/// The first and the last token of the HPC block.
inline constexpr const char* kHPCBlockTag = "V1.0CHPCData";
inline constexpr const char* kHPCBlockEnd = "endCHPCData";

/// Replaces `text` with the whole calibration text of `transformator`; `text` is unchanged when
/// writing fails.
void SerializeTransformatorTemplate(CVUKPtr<ICalibrationTransformator> transformator,
                                    std::string& text);

/// Writes the header of `transformator` to `out`.
void SerializeCalibratorHeader(CVUKPtr<ICalibrationTransformator> transformator, std::ostream& out);
/// The same, appended to a string.
void SerializeCalibratorHeader(const CVUKPtr<ICalibrationTransformator>& transformator,
                               std::string& out);

/// Writes the HPC block and returns the transformator whose type part follows it (the decoratee of
/// the HPC layer, or `transformator` itself when it carries none).
CVUKPtr<ICalibrationTransformator>
SerializeHPCData(CVUKPtr<ICalibrationTransformator> transformator, std::ostream& out);
/// The same, appended to a string.
CVUKPtr<ICalibrationTransformator>
SerializeHPCData(const CVUKPtr<ICalibrationTransformator>& transformator, std::string& out);

/// Writes an HPC block holding a polynomial: " V1.0CHPCData ", " Order " and the count minus one
/// (signed: -1 for an empty list), " vCoeff " and the vector text, then the labelled c2, c0,
/// minMass, maxMass (18 digits), " bUse " 0 or 1 and " endCHPCData ". A single coefficient c is
/// written as the two coefficients c, 0 with order 1 (order 0 reads as "no correction"), so it
/// reads back with two coefficients and the same correction.
void WriteHPCBlock(std::ostream& out, const std::vector<double>& coefficients, double c2, double c0,
                   double minMass, double maxMass, bool use);
/// The same, appended to a string.
void WriteHPCBlock(std::string& out, const std::vector<double>& coefficients, double c2, double c0,
                   double minMass, double maxMass, bool use);

/// Writes the prefix of a TOF-type transformator, a blank and its physical and functional texts.
/// When the constants have no text form, the prefix has been written before the error is raised.
void SerializePraefixAndConstants(CVUKPtr<ICalibrationTransformator> transformator,
                                  std::ostream& out);
/// The same, appended to a string.
void SerializePraefixAndConstants(CVUKPtr<ICalibrationTransformator> transformator,
                                  std::string& out);

/// Raises std::invalid_argument "not a TOF transformator" unless `transformator` is a plain TOF
/// transformator (no decorator, calibration strategy 1): the correction layers embed their
/// decoratee's text, which their readers read back with the TOF reader.
void RequirePlainTOF(const CVUKPtr<ICalibrationTransformator>& transformator);

/// "V1.0CCalibPolynomial ", the vector text of the coefficients, then parameters 0, 1 and 2, each
/// followed by " " (18 digits).
void SerializePolynomialSimple(CVUKPtr<ICalibrationPolynomialSimple> polynomial, std::ostream& out);
/// The same, appended to a string.
void SerializePolynomialSimple(CVUKPtr<ICalibrationPolynomialSimple> polynomial, std::string& out);

/// Reads a simple-polynomial text into a new CalibrationPolynomialSimple. Raises the polynomial
/// error for another tag or a text that ends or fails before the third parameter, and the vector
/// error for a malformed coefficient list.
CVUKPtr<ICalibrationPolynomialSimple> DeserializePolynomialSimple(std::istream& in);

/// A new CalibrationPolynomialSimple with these coefficients and parameters 0 to 2.
CVUKPtr<ICalibrationPolynomialSimple>
CreateCalibrationPolynomialSimple(const std::vector<double>& coefficients, double parameter0,
                                  double parameter1, double parameter2);

/// Appends the blob payload record of a TOF transformator: type 1 (plain), 2 (temperature-
/// compensated with reference information), 3 (temperature-compensated) or 4 (with reference
/// information), as its constants and additional parameter say. Appends nothing when the
/// transformator does not fit the record (std::invalid_argument).
void SerializeTOFToBlob(CVUKPtr<ICalibrationTransformator> transformator,
                        std::vector<unsigned char>& blob);
/// The same for a TOF2 transformator: types 9, 12, 10 and 11.
void SerializeTOF2ToBlob(CVUKPtr<ICalibrationTransformator> transformator,
                         std::vector<unsigned char>& blob);

/// The payload record of a Tessara (type 4097), Linear (4098) or FTMS transformator (257, or 258
/// with space-charge constants); nothing is appended when the transformator does not fit it.
void SerializeTessaraToBlob(CVUKPtr<ICalibrationTransformator> transformator,
                            std::vector<unsigned char>& blob);
void SerializeLinearToBlob(CVUKPtr<ICalibrationTransformator> transformator,
                           std::vector<unsigned char>& blob);
void SerializeFTMSToBlob(CVUKPtr<ICalibrationTransformator> transformator,
                         std::vector<unsigned char>& blob);

/// floor(value + 0.5), as the header writes index offsets and bounds: halves round up, whole
/// numbers stay. Results beyond the int range saturate to INT_MIN / INT_MAX (the header's "no
/// bound" values, so an open bound such as +inf can be written); NaN raises the header error.
int HeaderInt(double value);

} // namespace Veln::QEL::Transformation
