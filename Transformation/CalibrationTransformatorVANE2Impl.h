// CalibrationTransformatorVANE2: the VANE2 layer over a TOF transformator. Two numeric functions
// built from its own copy of a VANE2 polynomial replace the relation between raw and mass:
//   mass -> raw:  rawFunction(sqrt(|massFunction(mass)|)) + rawOffset
//   raw -> mass:  q = s^2 with rawFunction(s) = raw - rawOffset, s searched on
//                 [searchLow, searchHigh] (0 when the search fails); with a calibration mode other
//                 than 0 then x with massFunction(x) = q, searched on q -+ massSearchWidth (q when
//                 that fails)
// rawFunction is Polynomial1 on its range [Parameter1, Parameter2] and massFunction Polynomial2 on
// its range (the toolbox's function type 6: integer powers, continued linearly outside). The
// search range is Polynomial1's range with the polynomial's range extension on (conversions then
// widen it as needed, VANESearchRange), else rawFunction applied to the decoratee's raw at the
// first index minus offset minus 1 and at the last index minus offset plus 1 (a conversion widens
// it for its own target alone; the layer's range stays). massSearchWidth is
// four times the largest |massFunction(x) - x| over x from searchLow^2 to searchHigh^2 + 10 in
// steps of 10 (at most kWidthSamples samples; a wider span is sampled evenly, and a non-finite end
// gives width 0).
//
// Only setting a polynomial rebuilds the functions and the derived values; SetDecoratee, the
// forwarded setters and SetCalibMode change none of them. A default layer holds a default TOF
// transformator and polynomial and converts everything to 0.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Serialization/BlobTypeIds.h"
#include "Transformation/Utilities/Transformations/VANEFrame.h"
#include "Transformation/Utilities/Transformations/VANERootSearch.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorVANE2
    : public Component<CalibrationTransformatorVANE2>,
      public VANEFrame<CalibrationTransformatorVANE2, ICalibrationPolynomialVANE2> {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorVANE2", GetCalibrationTransformatorVANE2Guid(),
        ClassIdentities::kCalibrationTransformatorVANE2.alternateGuid};
    /// Create with arguments: (polynomial, decoratee).
    using CreationForms = ConstructorForms<
        ConstructorForm<CVUKPtr<ICalibrationPolynomialVANE>, CVUKPtr<ICalibrationTransformator>>>;

    /// Samples of the width scan at most.
    static constexpr double kWidthSamples = 1e5;

    CalibrationTransformatorVANE2();
    /// Copies of both; raises "type casting problem" for a polynomial that is no VANE2 one.
    CalibrationTransformatorVANE2(CVUKPtr<ICalibrationPolynomialVANE> polynomial,
                                  CVUKPtr<ICalibrationTransformator> decoratee);
    /// Deep copies of polynomial and decoratee; functions shared, derived values as they stand.
    CalibrationTransformatorVANE2(const CalibrationTransformatorVANE2& other);

    // ICalibrationTransformatorVANE.
    /// Holds a copy, computes its coefficients and rebuilds the functions and derived values; a
    /// refused polynomial leaves the layer as it was.
    void SetVANEPolynomial(CVUKPtr<ICalibrationPolynomialVANE> polynomial) override;

    _Bool IsEqual(CVUKPtr<ICalibrationTransformator> other) override;
    int GetCalibrationStrategy() override { return CalibrationStrategy::kVANE2; }

    // ICalibrationSerializationTransformators.
    void SerializeDataToBlob(std::vector<unsigned char>& blob) override;
    int GetSerializationType() override { return BlobTypeId::kVANE2; }
    std::string GetPrefix() override { return "V1.0CVane2CalibrationConstants"; }
    /// Appends the VANE2 type part (DumpData).
    void SerializeDataToString(std::string& text) override;
    /// Writes the VANE2 type part: prefix, the TOF decoratee's prefix and constants, the
    /// collection, Polynomial0, the coefficient list, IntValue0, the mode, Value, Offset, Value0,
    /// Polynomial1, Polynomial2, the index bounds, the extension flag, "1 1 " and the mode again.
    void DumpData(std::ostream& out);
    /// The same, appended to a string.
    void DumpData(std::string& text);

    /// Cost per element of the vector forms, which sizes their thread teams (nanoseconds on one
    /// core of the build machine: two evaluations in lanes, a root search in lanes).
    static constexpr double kMassToRawNanoseconds = 3.0;
    static constexpr double kRawToMassNanoseconds = 12.0;
    /// The element operations of the frame, and their block forms (lanes for the common case).
    double MassToRawElement(double mass) const;
    double RawToMassElement(double raw) const;
    std::int64_t MassToRawBlock(const double* in, double* out, std::int64_t n,
                                std::int64_t* redo) const;
    std::int64_t RawToMassBlock(const double* in, double* out, std::int64_t n,
                                std::int64_t* redo) const;

    /// Derived values, for inspection.
    const VANESearchRange& GetSearchRange() const { return search_.Range(); }
    double GetMassSearchWidth() const { return massSearchWidth_; }

private:
    using Function = VELN::HRV::RealPowerPolynomial;

    /// Rebuilds the functions and derived values from `polynomial` (nothing without it or a
    /// decoratee).
    /// Whether the block forms run in lanes (integer powers, as every VANE2 function has).
    bool HasLanes() const;
    void UpdateFunctions(const CVUKPtr<ICalibrationPolynomialVANE2>& polynomial);

    double massSearchWidth_ = 0.0;                 ///< half-width of the second search
    std::shared_ptr<const Function> massFunction_; ///< from Polynomial2, applied to mass
    std::shared_ptr<const Function> rawFunction_;  ///< from Polynomial1: raw - offset of sqrt mass
    bool extendRange_ = false;                     ///< the polynomial's flag at the last rebuild
    double rawOffset_ = 0.0;                       ///< the polynomial's offset at the last rebuild
    VANERootSearch search_;                        ///< of rawFunction, on the sqrt(mass) axis
};

} // namespace Veln::QEL::Transformation
