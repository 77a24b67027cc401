// CalibrationTransformatorHPC: the decorator that applies the HPC mass correction
//   H(m) = m + p(m)            for m in [minMass, maxMass] (m/z),
//   H(m) = m + p(e) exp(-c (m - e)^2)   outside, e being the nearer end of the range,
// p being the correction polynomial of an HPC polynomial and c the damping derived from the two end
// corrections when the polynomial is set (c = min(1, e/(4 d^2)), d the larger signed end
// correction of p, whatever the use flag is then, so that switching the flag on later converts as
// a restored copy does). Conversions from mass apply H before the decoratee; conversions to mass
// invert H after it (MassMappingFrame composes them); index and raw pass to the decoratee.
//
// The correction (HPCCorrection: the numeric function type 9 of the toolbox, its inline value and
// its inversion) is built once per polynomial and never changed afterwards, so a copy shares it and
// the parallel loops evaluate it from every thread. With the use flag off, or before a polynomial
// with coefficients was set, H is the identity and every conversion equals the decoratee's.
//
// The vector forms of the correction attempt every element and report failures after the loop (the
// generic transformation error), whatever their length, unless the caller is already inside a
// parallel region; there they run in order and let the failing element's error through. They run
// H and its inverse in SIMD blocks with the scalar forms' bits.
#pragma once

#include <memory>

#include "Transformation/Utilities/Transformations/HPCCorrection.h"
#include "Transformation/Utilities/Transformations/MassMappingFrame.h"
#include "interfaces/QEL/ClassIdentities.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorHPC : public Component<CalibrationTransformatorHPC>,
                                    public MassMappingFrame<CalibrationTransformatorHPC>,
                                    public virtual ICalibrationTransformatorHPC {
public:
    static constexpr ClassIdentity kIdentity{
        "CalibrationTransformatorHPC", GuidFromText("474377bb-9b16-4ca3-83b4-83dc5a2ece16"),
        ClassIdentities::kCalibrationTransformatorHPC.alternateGuid};
    using CreationForms = ConstructorForms<
        ConstructorForm<CVUKPtr<ICalibrationPolynomialHPC>>,
        ConstructorForm<CVUKPtr<ICalibrationTransformator>, CVUKPtr<ICalibrationPolynomialHPC>>>;

    /// Identity correction over a new default Linear transformator; use off.
    CalibrationTransformatorHPC();
    /// The polynomial's correction over a new default Linear transformator; use on.
    explicit CalibrationTransformatorHPC(CVUKPtr<ICalibrationPolynomialHPC> polynomial);
    /// The polynomial's correction over a deep copy of `decoratee`; use on.
    CalibrationTransformatorHPC(CVUKPtr<ICalibrationTransformator> decoratee,
                                CVUKPtr<ICalibrationPolynomialHPC> polynomial);
    /// Converts exactly like `other`: shares its correction, copies flag and width.
    CalibrationTransformatorHPC(const CalibrationTransformatorHPC& other);

    // ICalibrationTransformatorHPC.
    CVUKPtr<ICalibrationPolynomialHPC> GetHPCPolynomial() override;
    void SetHPCPolynomial(CVUKPtr<ICalibrationPolynomialHPC> polynomial) override;
    _Bool GetUse() override { return _Bool(use_); }
    void SetUse(const _Bool& use) override { use_ = static_cast<bool>(use); }
    double GetSearchWidth() override { return searchWidth_; }
    void SetSearchWidth(const double& width) override { searchWidth_ = width; }
    double ApplyHPC(double mass) override;
    double InvertHPC(double value) override;
    void ApplyHPC(const Doubles& masses, Doubles& corrected) override;
    void InvertHPC(const Doubles& corrected, Doubles& masses) override;

    // ICalibrationTransformator.
    _Bool IsEqual(CVUKPtr<ICalibrationTransformator> other) override;

    // ICalibrationSerializationTransformators: the decoratee's payload, then the HPC record.
    void SerializeDataToBlob(std::vector<unsigned char>& blob) override;

private:
    friend class MassMappingFrame<CalibrationTransformatorHPC>;

    // The maps of the mass conversions: H towards the decoratee, its inverse back.
    double ToInnerMass(double mass) { return ApplyHPC(mass); }
    void ToInnerMasses(const Doubles& masses, Doubles& inner) { ApplyHPC(masses, inner); }
    void ToInnerMassesInPlace(Doubles& values);
    double FromInnerMass(double value) { return InvertHPC(value); }
    void FromInnerMasses(const Doubles& inner, Doubles& masses) { InvertHPC(inner, masses); }
    void FromInnerMassesInPlace(Doubles& values);

    /// The correction the conversions apply: none with the use flag off.
    const HPCCorrection* Applied() const { return use_ ? correction_.get() : nullptr; }

    CVUKPtr<ICalibrationPolynomialHPC> polynomial_;   // private copy of what was set
    bool use_ = false;                                // the correction is applied only when set
    double searchWidth_ = 1.0;                        // smallest half-width of the inverse's search
    std::shared_ptr<const HPCCorrection> correction_; // H; empty until coefficients were set
};

} // namespace Veln::QEL::Transformation
