// CalibrationTransformatorPSD: the PSD (post-source-decay) layer over a TOF transformator. The
// decoratee gives a mass for a raw value as the plain calibration law sees it; the PSD mass map
// (PSDMassMap: a polynomial in sqrt(mass) inside a valid mass range, straight lines outside)
// turns it into the mass the layer reports:
//   raw -> mass:  ApplyPSD(decoratee's mass)
//   mass -> raw:  decoratee's raw of InvertPSD(mass)
// Index and raw pass to the decoratee unchanged (MassMappingFrame composes the conversions).
//
// The map is derived once, when the polynomial is set: the coefficients are the polynomial's
// effective coefficients, the valid range runs from the decoratee's mass at the polynomial's
// first index (Parameter1) minus 0.001 to its mass at the last index (Parameter2) plus 0.001, and
// when the polynomial's PSDValue0 exceeds 1e-12 the range is narrowed around Parameter0 if the map
// does not rise on it, and the two end slopes are taken just inside the ends. Changing the
// decoratee afterwards (SetDecoratee, or its constants through this layer) re-derives nothing.
//
// The layer's own calibration mode is -1 until set; it is neither taken from nor given to the
// decoratee. Without a polynomial the layer maps every mass to 0 and inverts to the mass itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Serialization/BlobTypeIds.h"
#include "Transformation/Utilities/Transformations/MassMappingFrame.h"
#include "Transformation/Utilities/Transformations/PSDMassMap.h"
#include "interfaces/QEL/ICalibrationTransformatorPSD.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorPSD : public Component<CalibrationTransformatorPSD>,
                                    public MassMappingFrame<CalibrationTransformatorPSD>,
                                    public virtual ICalibrationTransformatorPSD {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorPSD", GetCalibrationTransformatorPSDGuid(),
        ClassIdentities::kCalibrationTransformatorPSD.alternateGuid};
    /// Create with arguments: (decoratee) holds a deep copy of it; (decoratee, polynomial) shares
    /// both and derives the map.
    using CreationForms = ConstructorForms<
        ConstructorForm<CVUKPtr<ICalibrationTransformator>>,
        ConstructorForm<CVUKPtr<ICalibrationTransformator>, CVUKPtr<ICalibrationPolynomialPSD>>>;

    CalibrationTransformatorPSD();
    explicit CalibrationTransformatorPSD(CVUKPtr<ICalibrationTransformator> decoratee);
    CalibrationTransformatorPSD(CVUKPtr<ICalibrationTransformator> decoratee,
                                CVUKPtr<ICalibrationPolynomialPSD> polynomial);
    /// Deep copies of the polynomial and the decoratee; the derived map copied as it stands.
    CalibrationTransformatorPSD(const CalibrationTransformatorPSD& other);

    // ICalibrationTransformatorPSD.
    CVUKPtr<ICalibrationPolynomialPSD> GetPSDPolynomial() override { return polynomial_; }
    /// Raises a framework error, changing nothing, for an empty polynomial or without decoratee.
    void SetPSDPolynomial(const CVUKPtr<ICalibrationPolynomialPSD>& polynomial) override;
    int GetPSDMode() override;
    double ApplyPSD(double mass) override { return map_->Apply(mass); }
    double InvertPSD(double mass) override;
    void ApplyPSD(const Doubles& in, Doubles& out) override;
    /// Serial: each element after the first is solved from the previous element's result.
    void InvertPSD(const Doubles& in, Doubles& out) override;

    // ICalibrationTransformator: parameter, mode, equality and strategy.
    CVUKPtr<IAdditionalParameter> GetAdditionalParameter() override;
    void SetAdditionalParameter(const CVUKPtr<IAdditionalParameter>& parameter) override;
    int GetCalibMode() override { return calibMode_; }
    void SetCalibMode(const int& mode) override { calibMode_ = mode; }
    _Bool IsEqual(CVUKPtr<ICalibrationTransformator> other) override;
    int GetCalibrationStrategy() override { return CalibrationStrategy::kPSD; }

    // ICalibrationSerializationTransformators.
    void SerializeDataToBlob(std::vector<unsigned char>& blob) override;
    int GetSerializationType() override { return BlobTypeId::kPSD; }
    std::string GetPrefix() override { return "V3.0CPSDCalibrationConstants"; }
    /// Appends the PSD type block: prefix, the TOF decoratee's prefix and constants, the
    /// polynomial kind (1 classic, 2 SPC/OCP, 0 none), the polynomial's text, the layer's mode.
    void SerializeDataToString(std::string& text) override;

    /// The derived map, for inspection.
    const PSDMassMap& GetMassMap() const { return *map_; }

private:
    friend class MassMappingFrame<CalibrationTransformatorPSD>;

    // The maps of the mass conversions: the inverse towards the decoratee, the map back.
    double ToInnerMass(double mass) { return InvertPSD(mass); }
    void ToInnerMasses(const Doubles& masses, Doubles& inner) { InvertPSD(masses, inner); }
    void ToInnerMassesInPlace(Doubles& values);
    double FromInnerMass(double mass) { return ApplyPSD(mass); }
    void FromInnerMasses(const Doubles& inner, Doubles& masses) { ApplyPSD(inner, masses); }
    void FromInnerMassesInPlace(Doubles& values);

    CVUKPtr<ICalibrationPolynomialPSD> polynomial_;
    double firstIndex_ = 0.0; ///< the polynomial's Parameter1: first index of the valid range
    double lastIndex_ = 0.0;  ///< the polynomial's Parameter2: last index of the valid range
    /// Range, brackets, slopes and coefficients of the mass map; built once per polynomial and
    /// shared by copies (never changed once built).
    std::shared_ptr<const PSDMassMap> map_;
    int calibMode_ = -1; ///< the layer's own calibration mode
};

} // namespace Veln::QEL::Transformation
