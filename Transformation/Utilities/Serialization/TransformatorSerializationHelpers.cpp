// The shared writers of the calibration text and the vector text (see the header).
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"

#include <climits>
#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/CalibrationUtilitiesAccess.h"
#include "Transformation/Utilities/Serialization/SerializationErrors.h"
#include "Transformation/Utilities/Transformations/NearestIndex.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "interfaces/QEL/ICalibrationSerializationTransformators.h"
#include "interfaces/QEL/ICalibrationTransformatorDecorator.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "registry/FrameworkErrors.h"
#include "registry/TypedCreation.h"

namespace Veln::QEL::Transformation {
namespace {

using VUK::CVUKDynPtr;
namespace Errors = SerializationErrors;

constexpr const char* kHeaderPrefix = "V3.0CCalibrator ";
constexpr const char* kPolynomialTag = "V1.0CCalibPolynomial";
// Room for a whole text of every family and layer with its HPC block, so that building it does not
// reallocate.
constexpr std::size_t kTypicalTextLength = 1024;
// Room for one constants text (the longest, a compensated TOF's, has about 200 characters).
constexpr std::size_t kConstantsTextCapacity = 256;
// What the block written for a transformator without HPC layer holds between its tags.
constexpr const char* kEmptyHPCValues =
    "  Order 0 vCoeff V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 ";

// " Order ", the count minus one and " vCoeff " with the vector text. The order is a signed number:
// an empty list is written as -1, which reads back as a layer without correction (the unsigned
// form could not be read at all).
void WriteHPCCoefficients(std::string& out, const std::vector<double>& coefficients) {
    out += " Order ";
    AppendTextInt(out, static_cast<long long>(coefficients.size()) - 1);
    out += " vCoeff ";
    AppendVectorText(out, coefficients, kCalibrationTextPrecision);
}

} // namespace

int HeaderInt(double value) {
    if (std::isnan(value))
        RaiseSerializationError(Errors::kHeaderValueOutOfRange);
    // An open or huge bound is written as the int end that stands for "no bound".
    return RoundedHalfUp(value);
}

void SerializeTransformatorTemplate(CVUKPtr<ICalibrationTransformator> transformator,
                                    std::string& text) {
    if (!transformator)
        RaiseSerializationError(Errors::kTemplateNoSerialization);
    // Built in a string with to_chars, the same bytes an output stream in the text format gets.
    std::string out;
    out.reserve(kTypicalTextLength);
    SerializeCalibratorHeader(transformator, out);
    CVUKDynPtr<ICalibrationSerializationTransformators> inner(SerializeHPCData(transformator, out));
    if (!inner)
        RaiseSerializationError(Errors::kTemplateNoSerialization);
    // The inner transformator appends its part to an empty string of its own.
    std::string typePart = NewTextPart();
    inner->SerializeDataToString(typePart);
    out += typePart;
    text = std::move(out);
}

void SerializeCalibratorHeader(CVUKPtr<ICalibrationTransformator> transformator,
                               std::ostream& out) {
    std::string header;
    SerializeCalibratorHeader(transformator, header);
    out << header;
}

void SerializeCalibratorHeader(const CVUKPtr<ICalibrationTransformator>& transformator,
                               std::string& out) {
    const int strategy = transformator->GetCalibrationStrategy();
    const int indexOffset = HeaderInt(transformator->GetIndexOffset());
    int useBounds = 0;
    int lower = INT_MIN;
    int upper = INT_MAX;
    if (CVUKDynPtr<ICalibrationTransformatorIndexBoundsChecker> checker{transformator}) {
        useBounds = 1;
        lower = HeaderInt(checker->GetLowerBound());
        upper = HeaderInt(checker->GetUpperBound());
    }
    out += kHeaderPrefix;
    AppendTextInt(out, strategy);
    out += " 1 ";
    for (int field : {indexOffset, useBounds, lower, upper}) {
        AppendTextInt(out, field);
        out += ' ';
    }
}

CVUKPtr<ICalibrationTransformator>
SerializeHPCData(CVUKPtr<ICalibrationTransformator> transformator, std::ostream& out) {
    std::string block;
    CVUKPtr<ICalibrationTransformator> inner = SerializeHPCData(transformator, block);
    out << block;
    // The block of a layer leaves the stream at the text precision, as its vector text does.
    if (inner.Get() != transformator.Get())
        out.precision(kCalibrationTextPrecision);
    return inner;
}

CVUKPtr<ICalibrationTransformator>
SerializeHPCData(const CVUKPtr<ICalibrationTransformator>& transformator, std::string& out) {
    CVUKPtr<ICalibrationUtilities> utilities = GetCalibrationUtilities();
    if (!utilities->IsHPCDecorated(transformator)) {
        out.append(" ").append(kHPCBlockTag).append(kEmptyHPCValues).append(kHPCBlockEnd);
        out += ' ';
        return transformator;
    }
    CVUKPtr<ICalibrationTransformatorHPC> layer = utilities->GetHPCTransformator(transformator);
    CVUKPtr<ICalibrationTransformator> inner = layer->GetDecoratee();
    // HPC layers and whatever may stand above one are decorators: a plain transformator under the
    // layer carries none, and the service need not be asked (it would walk the object's classes).
    if (CVUKDynPtr<ICalibrationTransformatorDecorator>(inner) && utilities->IsHPCDecorated(inner))
        RaiseSerializationError(Errors::kNestedHPCLayer);
    CVUKPtr<ICalibrationPolynomialHPC> polynomial = layer->GetHPCPolynomial();
    if (!polynomial) {
        WriteHPCBlock(out, {}, 0.0, 0.0, 0.0, 0.0, layer->GetUse());
        return inner;
    }
    const std::vector<double> coefficients = polynomial->GetCoefficients();
    const bool use = layer->GetUse();
    const double maxMass = polynomial->GetMaxMass();
    const double minMass = polynomial->GetMinMass();
    const double c0 = polynomial->GetC0();
    const double c2 = polynomial->GetC2();
    WriteHPCBlock(out, coefficients, c2, c0, minMass, maxMass, use);
    return inner;
}

void WriteHPCBlock(std::ostream& out, const std::vector<double>& coefficients, double c2, double c0,
                   double minMass, double maxMass, bool use) {
    std::string block;
    WriteHPCBlock(block, coefficients, c2, c0, minMass, maxMass, use);
    out << block;
    out.precision(kCalibrationTextPrecision);
}

void WriteHPCBlock(std::string& out, const std::vector<double>& coefficients, double c2, double c0,
                   double minMass, double maxMass, bool use) {
    out.append(" ").append(kHPCBlockTag);
    out += ' ';
    // Readers take order 0 for "no correction", so a constant correction c goes out as the
    // first-order polynomial c + 0 m: the same correction, restored by every reader.
    if (coefficients.size() == 1) {
        const std::vector<double> firstOrder = {coefficients.front(), 0.0};
        WriteHPCCoefficients(out, firstOrder);
    } else {
        WriteHPCCoefficients(out, coefficients);
    }
    const std::pair<const char*, double> fields[] = {
        {" c2 ", c2}, {" c0 ", c0}, {" minMass ", minMass}, {" maxMass ", maxMass}};
    for (const auto& [label, value] : fields) {
        out += label;
        AppendTextReal(out, value);
    }
    out.append(use ? " bUse 1 " : " bUse 0 ").append(kHPCBlockEnd);
    out += ' ';
}

void SerializePraefixAndConstants(CVUKPtr<ICalibrationTransformator> transformator,
                                  std::ostream& out) {
    std::string text;
    try {
        SerializePraefixAndConstants(std::move(transformator), text);
    } catch (...) {
        out << text; // what was written before the failure, the prefix for one
        throw;
    }
    out << text;
}

void SerializePraefixAndConstants(CVUKPtr<ICalibrationTransformator> transformator,
                                  std::string& out) {
    CVUKDynPtr<ICalibrationSerializationTransformators> serialization(transformator);
    if (!serialization)
        RaiseSerializationError(Errors::kPraefixNoSerialization);
    out += serialization->GetPrefix();
    out += ' ';
    CVUKDynPtr<ICalibrationSerializationConstants> physical(transformator->GetPhysicalConstants());
    CVUKDynPtr<ICalibrationSerializationConstants> functional(
        transformator->GetFunctionalConstants());
    if (!physical || !functional)
        RaiseSerializationError(Errors::kPraefixNoConstants);
    // Each constants object writes its text, ending with its own blank, into an empty work string:
    // a constants class of a host's may expect to be given one.
    std::string work;
    work.reserve(kConstantsTextCapacity);
    physical->Serialize(work);
    out += work;
    work.clear();
    functional->Serialize(work);
    out += work;
}

void RequirePlainTOF(const CVUKPtr<ICalibrationTransformator>& transformator) {
    if (!transformator || CVUKDynPtr<ICalibrationTransformatorDecorator>(transformator) ||
        transformator->GetCalibrationStrategy() != 1)
        throw std::invalid_argument("not a TOF transformator");
}

void SerializePolynomialSimple(CVUKPtr<ICalibrationPolynomialSimple> polynomial,
                               std::ostream& out) {
    std::string text;
    SerializePolynomialSimple(std::move(polynomial), text);
    out << text;
    out.precision(kCalibrationTextPrecision); // as the vector text leaves it
}

void SerializePolynomialSimple(CVUKPtr<ICalibrationPolynomialSimple> polynomial, std::string& out) {
    out += kPolynomialTag;
    out += ' ';
    AppendVectorText(out, polynomial->GetCoefficients(), kCalibrationTextPrecision);
    for (double parameter :
         {polynomial->GetParameter0(), polynomial->GetParameter1(), polynomial->GetParameter2()}) {
        AppendTextReal(out, parameter);
        out += ' ';
    }
}

CVUKPtr<ICalibrationPolynomialSimple> DeserializePolynomialSimple(std::istream& in) {
    std::string tag;
    if (!ReadTextToken(in, tag) || tag != kPolynomialTag)
        RaiseSerializationError(Errors::kPolynomialTag);
    std::vector<double> coefficients;
    DeserializeVector(coefficients, in);
    double parameters[3] = {0.0, 0.0, 0.0};
    const bool read = ReadTextReal(in, parameters[0]) && ReadTextReal(in, parameters[1]) &&
                      ReadTextReal(in, parameters[2]);
    if (!read)
        RaiseSerializationError(Errors::kPolynomialTruncated);
    CVUKPtr<ICalibrationPolynomialSimple> polynomial = CreateCalibrationPolynomialSimple(
        coefficients, parameters[0], parameters[1], parameters[2]);
    if (!polynomial)
        RaiseVukError(Errors::kHelpersSource, 170,
                      "Veln::QEL::Transformation::DeserializePolynomialSimple",
                      "failed to create calibration object");
    return polynomial;
}

CVUKPtr<ICalibrationPolynomialSimple>
CreateCalibrationPolynomialSimple(const std::vector<double>& coefficients, double parameter0,
                                  double parameter1, double parameter2) {
    return CreateComponentWithArgs<ICalibrationPolynomialSimple>(
        kCalibrationPolynomialSimpleGuid, coefficients, parameter0, parameter1, parameter2);
}

} // namespace Veln::QEL::Transformation
