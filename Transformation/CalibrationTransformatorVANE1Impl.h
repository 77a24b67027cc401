// CalibrationTransformatorVANE1: the VANE1 layer over a TOF transformator. Mass is a numeric
// function F of the raw value, built from a VANE1 polynomial, and raw from mass is a root search
// on F:
//   raw -> mass:  F(raw - offset)
//   mass -> raw:  t + offset with F(t) = mass, t searched on [searchLow, searchHigh]
//                 (0.0 when the search fails)
// F(t) = sum_i e_i t^(i/2) on [Value1, Value2] (t <= 0 gives e_0), continued linearly outside, e
// being the polynomial's effective coefficients (the toolbox's function type 6). The search range
// runs from the decoratee's raw at the polynomial's first index minus offset minus 1 to its raw at
// the last index minus offset plus 1; with the polynomial's range extension on, a conversion
// widens it until it brackets the mass (VANESearchRange), and the widened range is kept.
//
// The layer holds its own copies of the polynomial and the decoratee (given ones are copied);
// F and the range are rebuilt whenever either is set. The getters hand out the held objects.
// The offset is read from the polynomial at each conversion.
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

class CalibrationTransformatorVANE1
    : public Component<CalibrationTransformatorVANE1>,
      public VANEFrame<CalibrationTransformatorVANE1, ICalibrationPolynomialVANE1> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorVANE1", GetCalibrationTransformatorVANE1Guid(),
        ClassIdentities::kCalibrationTransformatorVANE1.alternateGuid};
    /// Create with arguments: (polynomial, decoratee).
    using CreationForms = ConstructorForms<
        ConstructorForm<CVUKPtr<ICalibrationPolynomialVANE>, CVUKPtr<ICalibrationTransformator>>>;

    CalibrationTransformatorVANE1() : Component(_Bool(true)) {}
    /// Copies of both; raises "type casting problem" for a polynomial that is no VANE1 one.
    CalibrationTransformatorVANE1(CVUKPtr<ICalibrationPolynomialVANE> polynomial,
                                  CVUKPtr<ICalibrationTransformator> decoratee);
    /// Deep copies of polynomial and decoratee; F and the search shared.
    CalibrationTransformatorVANE1(const CalibrationTransformatorVANE1& other);

    // ICalibrationTransformatorVANE.
    /// Holds a copy, computes its effective coefficients and rebuilds F and the search range; a
    /// refused polynomial leaves the layer as it was.
    void SetVANEPolynomial(CVUKPtr<ICalibrationPolynomialVANE> polynomial) override;
    // ICalibrationTransformatorDecorator: holds the decoratee itself and rebuilds.
    void SetDecoratee(CVUKPtr<ICalibrationTransformator> decoratee) override;

    _Bool IsEqual(CVUKPtr<ICalibrationTransformator> other) override;
    int GetCalibrationStrategy() override { return CalibrationStrategy::kVANE1; }

    // ICalibrationSerializationTransformators.
    void SerializeDataToBlob(std::vector<unsigned char>& blob) override;
    int GetSerializationType() override { return BlobTypeId::kVANE1; }
    std::string GetPrefix() override { return "V3.0CVANECalibrationConstants"; }
    /// Appends the VANE block: prefix, the TOF decoratee's prefix and constants, then the
    /// polynomial's fields (reserved 0, first and last index, extension flag, Value1, Value2,
    /// Value, Offset, Value0, Parameter0, the stored coefficients, an empty list, three reserved
    /// 0s), as the reader reads them back.
    void SerializeDataToString(std::string& text) override;

    /// Cost per element of the vector forms, which sizes their thread teams (nanoseconds on one
    /// core of the build machine: a root search with half powers, an evaluation in lanes).
    static constexpr double kMassToRawNanoseconds = 200.0;
    static constexpr double kRawToMassNanoseconds = 9.0;
    /// The element operations of the frame, and their block forms (lanes for the common case).
    double MassToRawElement(double mass) const;
    double RawToMassElement(double raw) const;
    std::int64_t MassToRawBlock(const double* in, double* out, std::int64_t n,
                                std::int64_t* redo) const;
    std::int64_t RawToMassBlock(const double* in, double* out, std::int64_t n,
                                std::int64_t* redo) const;

    /// The layer's search range, for inspection.
    const VANESearchRange& GetSearchRange() const { return search_.Range(); }

private:
    using Function = VELN::HRV::RealPowerPolynomial;

    /// Rebuilds F and the search from `polynomial` (nothing without it or a decoratee).
    void UpdateFunction(const CVUKPtr<ICalibrationPolynomialVANE1>& polynomial);
    double F(double t) const { return function_ ? function_->Value(t) : 0.0; }

    std::shared_ptr<const Function> function_; ///< F; built once per rebuild, then only read
    VANERootSearch search_;                    ///< of F, on the (raw - offset) axis
};

} // namespace Veln::QEL::Transformation
