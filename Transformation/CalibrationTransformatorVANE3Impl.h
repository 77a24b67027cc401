// CalibrationTransformatorVANE3: the VANE layer whose numeric function F runs the other way from
// the VANE1 layer's: raw is computed from mass directly, and mass from raw by a root search on F
// whose solution is squared:
//   mass -> raw:  F(sqrt(|mass|)) + offset
//   raw -> mass:  u^2 with F(u) = raw - offset, u searched on [searchLow, searchHigh]
//                 (0.0 when the search fails)
// F(u) = sum_i c_i u^i on [Parameter1, Parameter2] of the VANE3 polynomial (u <= 0 gives c_0),
// continued linearly outside (the toolbox's function type 6), c being the polynomial's
// coefficients. With the polynomial's range extension on, the search range is [Parameter1,
// Parameter2] and a conversion widens it for its own target alone (the layer's range stays);
// otherwise it is F applied to the decoratee's raw
// at the first index minus offset minus 1 and at the last index minus offset plus 1.
//
// The value constructor shares the given decoratee; the polynomial is always copied. F and the
// search range are built only when a polynomial is set (SetDecoratee rebuilds nothing). A VANE3
// calibration has no stored form: its text and blob writers refuse to write one, since no reader
// could restore it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Serialization/BlobTypeIds.h"
#include "Transformation/Utilities/Transformations/VANEFrame.h"
#include "Transformation/Utilities/Transformations/VANERootSearch.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorVANE3
    : public Component<CalibrationTransformatorVANE3>,
      public VANEFrame<CalibrationTransformatorVANE3, ICalibrationPolynomialVANE3> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorVANE3", GetCalibrationTransformatorVANE3Guid(),
        ClassIdentities::kCalibrationTransformatorVANE3.alternateGuid};
    /// Create with arguments: (polynomial, decoratee).
    using CreationForms = ConstructorForms<
        ConstructorForm<CVUKPtr<ICalibrationPolynomialVANE>, CVUKPtr<ICalibrationTransformator>>>;

    CalibrationTransformatorVANE3() : Component(_Bool(true)) {}
    /// Shares the decoratee, copies the polynomial; raises "type casting problem" for a
    /// polynomial that is no VANE3 one.
    CalibrationTransformatorVANE3(CVUKPtr<ICalibrationPolynomialVANE> polynomial,
                                  CVUKPtr<ICalibrationTransformator> decoratee);
    /// A deep copy of the decoratee; F and the search range rebuilt from a copy of the polynomial.
    /// Without a polynomial, a copy without one.
    CalibrationTransformatorVANE3(const CalibrationTransformatorVANE3& other);

    // ICalibrationTransformatorVANE: a refused polynomial leaves the layer as it was.
    void SetVANEPolynomial(CVUKPtr<ICalibrationPolynomialVANE> polynomial) override;

    /// Compares the decoratees only.
    _Bool IsEqual(CVUKPtr<ICalibrationTransformator> other) override;
    int GetCalibrationStrategy() override { return CalibrationStrategy::kVANE2; }

    // ICalibrationSerializationTransformators: type 8, the decoratee's prefix; no stored form.
    void SerializeDataToBlob(std::vector<unsigned char>& blob) override;
    int GetSerializationType() override { return BlobTypeId::kVANE2; }
    void SerializeDataToString(std::string& text) override;

    /// Cost per element of the vector forms, which sizes their thread teams (nanoseconds on one
    /// core of the build machine: an evaluation in lanes, a root search in lanes).
    static constexpr double kMassToRawNanoseconds = 1.5;
    static constexpr double kRawToMassNanoseconds = 8.0;
    /// The element operations of the frame, and their block forms (lanes for the common case).
    double MassToRawElement(double mass) const;
    double RawToMassElement(double raw) const;
    std::int64_t MassToRawBlock(const double* in, double* out, std::int64_t n,
                                std::int64_t* redo) const;
    std::int64_t RawToMassBlock(const double* in, double* out, std::int64_t n,
                                std::int64_t* redo) const;

    /// The layer's search range (on the sqrt(mass) axis), for inspection.
    const VANESearchRange& GetSearchRange() const { return search_.Range(); }

private:
    using Function = VELN::HRV::RealPowerPolynomial;

    /// Whether the block forms run in lanes (integer powers, as every VANE3 function has).
    bool HasLanes() const;
    double F(double u) const { return function_ ? function_->Value(u) : 0.0; }

    std::shared_ptr<const Function> function_; ///< F; built once per polynomial, then only read
    VANERootSearch search_;                    ///< of F
};

} // namespace Veln::QEL::Transformation
