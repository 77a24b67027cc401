// The PSD layer (see the header).
#include "Transformation/CalibrationTransformatorPSDImpl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "Transformation/Utilities/Serialization/CalibrationRecordMapping.h"
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Transformations/ArrayLoops.h"
#include "Transformation/Utilities/Transformations/TransformationFunctors.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/FrameworkErrors.h"

namespace Veln::QEL::Transformation {
namespace {

constexpr const char* kSource = "CalibrationTransformatorPSDImpl";
#define QEL_PSD_FUNCTION(name) "Veln::QEL::Transformation::CalibrationTransformatorPSD::" name

// Half a thousandth of a mass unit added on each side of the index range's masses.
constexpr double kRangeMargin = 0.001;
// Widening of the valid range around Parameter0 when the map does not rise on the first range.
constexpr double kWideningStep = 0.05;
constexpr int kWideningSteps = 4;

[[noreturn]] void RaiseMissingPolynomial() {
    RaiseVukError(kSource, 200, QEL_PSD_FUNCTION("SetPSDPolynomial"), "PSD polynomial missing");
}

// The map of a layer without polynomial: 0 everywhere.
const std::shared_ptr<const PSDMassMap>& EmptyMap() {
    static const std::shared_ptr<const PSDMassMap> empty = std::make_shared<const PSDMassMap>();
    return empty;
}

// The derivative of the map at a mass.
double SlopeAt(const PSDMassMap& map, double mass) {
    double value = 0.0, derivative = 0.0;
    map.Evaluate(mass, value, derivative);
    return derivative;
}

} // namespace

CalibrationTransformatorPSD::CalibrationTransformatorPSD()
    : Component(_Bool(true)), map_(EmptyMap()) {}

CalibrationTransformatorPSD::CalibrationTransformatorPSD(
    CVUKPtr<ICalibrationTransformator> decoratee)
    : Component(_Bool(false)), MassMappingFrame(decoratee), map_(EmptyMap()) {}

CalibrationTransformatorPSD::CalibrationTransformatorPSD(
    CVUKPtr<ICalibrationTransformator> decoratee, CVUKPtr<ICalibrationPolynomialPSD> polynomial)
    : Component(_Bool(false)), map_(EmptyMap()) {
    decoratee_ = decoratee; // shared, as this form is documented to do
    SetPSDPolynomial(polynomial);
}

CalibrationTransformatorPSD::CalibrationTransformatorPSD(const CalibrationTransformatorPSD& other)
    : IObject(other), ICalibrationTransformator(other), ICalibrationTransformatorDecorator(other),
      ICalibrationSerializationTransformators(other), ICalibrationTransformatorPSD(other),
      Component(other), MassMappingFrame(other), polynomial_(other.polynomial_.Clone()),
      firstIndex_(other.firstIndex_), lastIndex_(other.lastIndex_), map_(other.map_),
      calibMode_(other.calibMode_) {}

void CalibrationTransformatorPSD::SetPSDPolynomial(
    const CVUKPtr<ICalibrationPolynomialPSD>& polynomial) {
    // Everything is derived into a new map first: a failure leaves the layer as it was.
    if (!polynomial)
        RaiseMissingPolynomial();
    const CVUKPtr<ICalibrationTransformator>& decoratee = Decoratee();
    const double firstIndex = polynomial->GetParameter1();
    const double lastIndex = polynomial->GetParameter2();

    // The map is derived afresh, as on a new layer (slopes 0 while the range is sought), so that it
    // depends only on the polynomial and the decoratee: a restored copy, which sets its polynomial
    // once, converts as the layer does however often the layer's polynomial was set.
    PSDMassMap map;
    map.coefficients = polynomial->GetCoefficients();
    map.low = decoratee->IndexToMass(firstIndex) - kRangeMargin;
    map.high = decoratee->IndexToMass(lastIndex) + kRangeMargin;
    map.Refresh();

    if (polynomial->GetPSDValue0() > 1e-12) {
        const double p0 = polynomial->GetParameter0();
        bool rising = map.CheckMonotonic(p0, map.low, map.high);
        if (!rising && SlopeAt(map, p0) > 0.0) {
            // Look for a rising range around Parameter0: from [0.8 P0, P0], down in steps of
            // 0.05 P0 while it keeps rising, then up likewise.
            double a = 0.8 * p0;
            double b = p0;
            rising = map.CheckMonotonic(p0, a, p0);
            for (int k = 0; k < kWideningSteps && rising; ++k) {
                a = a - kWideningStep * p0;
                rising = map.CheckMonotonic(p0, a, p0);
                if (!rising)
                    a = a + kWideningStep * p0;
            }
            for (int k = 0; k < kWideningSteps && rising; ++k) {
                b = b + kWideningStep * p0;
                rising = map.CheckMonotonic(p0, a, b);
                if (!rising)
                    b = b - kWideningStep * p0;
            }
            map.low = a;
            map.high = b;
            map.Refresh();
        }
        map.lowSlope = SlopeAt(map, map.low + 1e-6);
        map.highSlope = SlopeAt(map, map.high - 1e-6);
    }
    map.lowBracket = std::fabs(map.low);
    map.highBracket = std::fabs(map.high);
    map.Refresh();

    polynomial_ = polynomial;
    firstIndex_ = firstIndex;
    lastIndex_ = lastIndex;
    map_ = std::make_shared<const PSDMassMap>(std::move(map));
}

int CalibrationTransformatorPSD::GetPSDMode() {
    if (polynomial_)
        return polynomial_->GetPSDMode();
    return decoratee_ ? 3 : 0;
}

double CalibrationTransformatorPSD::InvertPSD(double mass) {
    if (!polynomial_)
        return mass;
    return map_->SolveInverse(mass, (map_->low + map_->high) * 0.5, false);
}

void CalibrationTransformatorPSD::ToInnerMassesInPlace(Doubles& values) {
    // Without a polynomial every mass stays as it is, as the scalar inverse leaves it.
    if (values.empty() || !polynomial_)
        return;
    map_->InvertInPlace(values.data(), values.size());
}

void CalibrationTransformatorPSD::FromInnerMassesInPlace(Doubles& values) {
    const PSDMapLines lines = map_->Lines();
    VisitPSDPolynomial(map_->coefficients, [&](const auto& p) {
        TransformInPlace(values, PSDApplyElement<std::decay_t<decltype(p)>>{p, lines});
    });
}

void CalibrationTransformatorPSD::ApplyPSD(const Doubles& in, Doubles& out) {
    const PSDMapLines lines = map_->Lines();
    VisitPSDPolynomial(map_->coefficients, [&](const auto& p) {
        TransformInto(in, out, PSDApplyElement<std::decay_t<decltype(p)>>{p, lines});
    });
}

void CalibrationTransformatorPSD::InvertPSD(const Doubles& in, Doubles& out) {
    if (&in != &out)
        out = in;
    ToInnerMassesInPlace(out);
}

CVUKPtr<IAdditionalParameter> CalibrationTransformatorPSD::GetAdditionalParameter() {
    return CVUKPtr<IAdditionalParameter>(polynomial_);
}

void CalibrationTransformatorPSD::SetAdditionalParameter(
    const CVUKPtr<IAdditionalParameter>& parameter) {
    CVUKDynPtr<ICalibrationPolynomialPSD> polynomial(parameter);
    if (!polynomial)
        RaiseVukError(kSource, 219, QEL_PSD_FUNCTION("SetAdditionalParameter"),
                      "additional parameter isn't a ICalibrationPolynomialPSDDynPtr");
    SetPSDPolynomial(polynomial);
}

_Bool CalibrationTransformatorPSD::IsEqual(CVUKPtr<ICalibrationTransformator> other) {
    if (!DecorateeEquals(other))
        return _Bool(false);
    CVUKDynPtr<ICalibrationTransformatorPSD> psd(other);
    if (!psd)
        return _Bool(false);
    return HeldPolynomialsEqual(polynomial_, psd->GetPSDPolynomial());
}

void CalibrationTransformatorPSD::SerializeDataToBlob(std::vector<unsigned char>& blob) {
    SerializeRecordToBlob<PSDBlobRecord>(CVUKPtr<ICalibrationTransformatorPSD>(this), blob);
}

void CalibrationTransformatorPSD::SerializeDataToString(std::string& text) {
    RequirePlainTOF(Decoratee());
    int kind = 0;
    if (CVUKDynPtr<ICalibrationPolynomialPSDClassic>(polynomial_))
        kind = 1;
    else if (CVUKDynPtr<ICalibrationPolynomialPSDTORV>(polynomial_))
        kind = 2;
    // Every reader wants a PSD mode of 1 or 2 with its polynomial: a layer without one (restored
    // from a blob of another PSD mode) has no text that reads back.
    if (kind == 0)
        throw std::invalid_argument(
            "a PSD calibration without polynomial cannot be stored: no reader restores it");
    // Built apart and appended whole, so that a failure leaves `text` as it was.
    std::string part = NewTextPart();
    part += GetPrefix();
    part += ' ';
    SerializePraefixAndConstants(Decoratee(), part);
    CVUKDynPtr<ICalibrationSerializationConstants> constants(polynomial_);
    if (!constants)
        RaiseVukError(kSource, kind == 1 ? 273 : 283, QEL_PSD_FUNCTION("SerializeDataToString"),
                      "type conversion problem");
    // The kind stands before the polynomial's text, which its reader reads after it.
    AppendTextInt(part, kind);
    part += ' ';
    constants->Serialize(part);
    AppendTextInt(part, calibMode_);
    part += ' ';
    text += part;
}

#undef QEL_PSD_FUNCTION

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorPSD>();

} // namespace Veln::QEL::Transformation
