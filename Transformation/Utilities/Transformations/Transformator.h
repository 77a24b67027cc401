// Transformator<Class, RM, RI, ConstantsSetting>: the policy template every plain transformator is
// built on (a component class = CVUK + one instantiation).
//
// The template holds its own deep copies of the functional constants, the physical constants and an
// optional additional parameter, caches what its policies read from them, and implements the whole
// ICalibrationTransformator contract on four primitives:
//   R(m) mass -> raw and M(r) raw -> mass   from the RM policy (the calibration law),
//   W(i) index -> raw and I(r) raw -> index from the RI policy (the raw axis and the index offset).
// ConstantsSetting::Adjust runs whenever functional or physical constants are set (FTMS classes
// copy modes into their physical constants there).
//
// Policy requirements: RM offers MassToRaw / RawToMass and an overload of
// ReadFunctionalConstants(RM&, constants); RI offers IndexToRaw / RawToIndex / Nearest, a member
// indexOffset, OffersRawAxis(const RI&, constants) and ReadPhysicalConstants(RI&, constants) (see
// PolicySetup.h).
//
// Rules kept here for all classes: setters store a Clone and ignore an empty functional or physical
// pointer; getters return a Clone; constants the policies cannot read are refused with a framework
// error before anything changes; conversions read only the cached numbers (no call into the
// constants, no allocation per element); the array forms run the shared loop of ArrayLoops.h.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "Transformation/Utilities/Transformations/ArrayLoops.h"
#include "Transformation/Utilities/Transformations/LawElements.h"
#include "Transformation/Utilities/Transformations/PolicySetup.h"
#include "Transformation/Utilities/Transformations/TransformationFunctors.h"
#include "Transformation/Utilities/Transformations/TransformatorWidths.h"
#include "interfaces/HRV/ICalibSerialization.h"
#include "interfaces/QEL/ICalibrationSerializationTransformators.h"
#include "interfaces/QEL/ICalibrationTransformator.h"
#include "registry/FrameworkErrors.h"

namespace Veln::QEL::Transformation {

namespace TransformatorErrors {
inline constexpr const char* kSource = R"(.\TransformatorTemplate)";
inline constexpr int kFunctionalViewLine = 101;
inline constexpr int kPhysicalViewLine = 102;
inline constexpr int kMissingConstantsLine = 103;
inline constexpr int kFunctionalKindLine = 104;
inline constexpr const char* kFunctionalViewMessage =
    "invalid calibration constants: the functional constants do not offer the coefficients of this "
    "calibration law";
inline constexpr const char* kPhysicalViewMessage =
    "invalid calibration constants: the physical constants do not offer a raw axis";
inline constexpr const char* kMissingConstantsMessage =
    "invalid calibration constants: the transformator holds no constants";
inline constexpr const char* kFunctionalKindMessage =
    "invalid calibration constants: the functional constants do not suit this transformator";
// Raised by the classes' SerializeDataToString when a constants object has no text form.
inline constexpr int kNoTextLine = 120;
inline constexpr const char* kNoTextMessage =
    "invalid calibration constants: the constants offer no text serialization";
} // namespace TransformatorErrors

template <class Class, class RM, class RI, class ConstantsSetting>
class Transformator : public VELN::HRV::ICalibSerialization,
                      public virtual ICalibrationTransformator,
                      public virtual ICalibrationSerializationTransformators {
public:
    using Functional = CVUKPtr<ICalibrationConstantsFunctional>;
    using Physical = CVUKPtr<ICalibrationConstantsPhysical>;
    using Additional = CVUKPtr<IAdditionalParameter>;

    // ----- constants management (slots 0-13) -----

    double GetIndexOffset() override { return ri_.indexOffset; }

    Functional GetFunctionalConstants() override { return functional_.Clone(); }

    void SetFunctionalConstants(const Functional& constants) override {
        if (!constants)
            return;
        Functional copy = constants.Clone();
        RM law = rm_;
        if (!copy || !ReadFunctionalConstants(law, copy))
            Raise(TransformatorErrors::kFunctionalViewLine, "SetFunctionalConstants",
                  TransformatorErrors::kFunctionalViewMessage);
        if (!ConstantsSetting::template Accepts<Class>(copy))
            Raise(TransformatorErrors::kFunctionalKindLine, "SetFunctionalConstants",
                  TransformatorErrors::kFunctionalKindMessage);
        functional_ = copy;
        ConstantsSetting::Adjust(functional_, physical_);
        rm_ = law;
        // The adjustment may have changed the physical constants' raw axis: read it again, so
        // that this object converts as a copy of it would.
        if constexpr (ConstantsSetting::kChangesPhysicalConstants)
            if (physical_)
                ReadRawAxis("SetFunctionalConstants");
    }

    Physical GetPhysicalConstants() override { return physical_.Clone(); }

    void SetPhysicalConstants(const Physical& constants) override {
        if (!constants)
            return;
        Physical copy = constants.Clone();
        // Everything is checked on the copy before anything is stored: the raw axis is read after
        // the ConstantsSetting step, which may prepare it, and an error raised on the way leaves
        // the object as it was.
        if (!copy || !OffersRawAxis(ri_, copy))
            Raise(TransformatorErrors::kPhysicalViewLine, "SetPhysicalConstants",
                  TransformatorErrors::kPhysicalViewMessage);
        ConstantsSetting::Adjust(functional_, copy);
        RI axis = ri_;
        if (!ReadPhysicalConstants(axis, copy))
            Raise(TransformatorErrors::kPhysicalViewLine, "SetPhysicalConstants",
                  TransformatorErrors::kPhysicalViewMessage);
        physical_ = copy;
        ri_ = axis;
    }

    Additional GetAdditionalParameter() override { return additional_.Clone(); }

    void SetAdditionalParameter(const Additional& parameter) override {
        additional_ = parameter ? parameter.Clone() : Additional();
    }

    int GetCalibMode() override { return RequireFunctional("GetCalibMode")->GetCalibMode(); }

    void SetCalibMode(const int& mode) override {
        RequireFunctional("SetCalibMode")->SetCalibMode(mode);
    }

    /// Same class, and equal functional and physical constants by the constants' own rules (the
    /// other's copies compare with this object's copies); index offset and additional parameter
    /// are not compared.
    _Bool IsEqual(CVUKPtr<ICalibrationTransformator> other) override {
        CVUKDynPtr<Class> same(other);
        if (!same)
            return false;
        Functional theirFunctional = same->GetFunctionalConstants();
        Physical theirPhysical = same->GetPhysicalConstants();
        if (!theirFunctional || !theirPhysical || !functional_ || !physical_)
            return false;
        const bool equalFunctional = theirFunctional->IsEqual(GetFunctionalConstants());
        const bool equalPhysical = theirPhysical->IsEqual(GetPhysicalConstants());
        return equalFunctional && equalPhysical;
    }

    int GetCalibrationStrategy() override {
        return RequireFunctional("GetCalibrationStrategy")->GetCalibrationStrategy();
    }

    void SetIndexOffset(double indexOffset) override { ri_.indexOffset = indexOffset; }

    /// Folds the index offset into the constants: W(i) stays the same function of i.
    void AssimilateIndexOffset() override {
        const double indexOffset = ri_.indexOffset;
        Physical physical = RequirePhysical("AssimilateIndexOffset");
        Functional functional = RequireFunctional("AssimilateIndexOffset");
        physical->AssimilateIndexOffset(indexOffset);
        functional->AssimilateIndexOffset(indexOffset);
        ri_.indexOffset = 0.0;
        ReadRawAxis("AssimilateIndexOffset");
    }

    void SetRawRange(double first, double second) override {
        RequirePhysical("SetRawRange")->SetRawRange(first, second);
        ReadRawAxis("SetRawRange");
    }

    // ----- conversions (slots 14-42) -----

    void MassToRaw(Doubles& values) override { TransformInPlace(values, MassToRawLaw()); }
    void MassToRaw(const Doubles& masses, Doubles& raws) override {
        TransformInto(masses, raws, MassToRawLaw());
    }
    double MassToRaw(double mass) override { return rm_.MassToRaw(mass); }

    void RawToMass(Doubles& values) override { TransformInPlace(values, RawToMassLaw()); }
    void RawToMass(const Doubles& raws, Doubles& masses) override {
        TransformInto(raws, masses, RawToMassLaw());
    }
    double RawToMass(double raw) override { return rm_.RawToMass(raw); }

    void MassToNearestIndex(const Doubles& masses, Ints& indices) override {
        TransformInto(masses, indices, [rm = rm_, ri = ri_](double mass) {
            return ri.Nearest(ri.RawToIndex(rm.MassToRaw(mass)));
        });
    }
    int MassToNearestIndex(double mass) override {
        return ri_.Nearest(ri_.RawToIndex(rm_.MassToRaw(mass)));
    }
    void MassToIndex(Doubles& values) override { TransformInPlace(values, MassToIndexLaw()); }
    void MassToIndex(const Doubles& masses, Doubles& indices) override {
        TransformInto(masses, indices, MassToIndexLaw());
    }
    double MassToIndex(double mass) override { return ri_.RawToIndex(rm_.MassToRaw(mass)); }

    void IndexToMass(Doubles& values) override { TransformInPlace(values, IndexToMassLaw()); }
    void IndexToMass(const Doubles& indices, Doubles& masses) override {
        TransformInto(indices, masses, IndexToMassLaw());
    }
    double IndexToMass(double index) override { return rm_.RawToMass(ri_.IndexToRaw(index)); }
    void IndexToMass(int first, int last, Doubles& masses) override {
        Functors::RangeTransformation(first, last, masses, IndexToMassLaw());
    }
    void IndexToMass(const Ints& indices, Doubles& masses) override {
        TransformInto(indices, masses, IndexToMassLaw());
    }
    double IndexToMass(int index) override { return IndexToMass(static_cast<double>(index)); }

    /// Mass width of an index window of width indexWidth centred on the mass; a window reaching
    /// below index 0 is moved up to start there.
    double GetMassWidth(double mass, double indexWidth) override {
        return MassWidthOf(*this, mass, indexWidth);
    }
    /// Index width of a mass window of width massWidth centred on the mass; a window reaching below
    /// the mass of index 0 is moved up to start there.
    double GetIndexWidth(double mass, double massWidth) override {
        return IndexWidthOf(*this, mass, massWidth);
    }

    void IndexToRaw(const Ints& indices, Doubles& raws) override {
        TransformInto(indices, raws, IndexToRawLaw());
    }
    double IndexToRaw(int index) override { return ri_.IndexToRaw(static_cast<double>(index)); }
    void IndexToRaw(Doubles& values) override { TransformInPlace(values, IndexToRawLaw()); }
    void IndexToRaw(const Doubles& indices, Doubles& raws) override {
        TransformInto(indices, raws, IndexToRawLaw());
    }
    double IndexToRaw(double index) override { return ri_.IndexToRaw(index); }

    void RawToNearestIndex(const Doubles& raws, Ints& indices) override {
        TransformInto(raws, indices,
                      [ri = ri_](double raw) { return ri.Nearest(ri.RawToIndex(raw)); });
    }
    int RawToNearestIndex(double raw) override { return ri_.Nearest(ri_.RawToIndex(raw)); }
    void RawToIndex(Doubles& values) override { TransformInPlace(values, RawToIndexLaw()); }
    void RawToIndex(const Doubles& raws, Doubles& indices) override {
        TransformInto(raws, indices, RawToIndexLaw());
    }
    double RawToIndex(double raw) override { return ri_.RawToIndex(raw); }

    // ----- serialization -----

    /// The whole text calibration (header, HPC block, SerializeDataToString); also the toolbox's
    /// ICalibSerialization::SerializeToString.
    void SerializeToString(std::string& text) override {
        SerializeTransformatorTemplate(CVUKPtr<ICalibrationTransformator>(this), text);
    }
    /// The toolbox's blob form: the payload record without header.
    void SerializeToBlob(std::vector<unsigned char>& blob) override { SerializeDataToBlob(blob); }

protected:
    Transformator(Functional functional, Physical physical) {
        SetFunctionalConstants(functional);
        SetPhysicalConstants(physical);
    }
    Transformator(Functional functional, Physical physical, double indexOffset,
                  Additional additional)
        : Transformator(std::move(functional), std::move(physical)) {
        SetAdditionalParameter(additional);
        ri_.indexOffset = indexOffset;
    }
    /// A copy holds its own copies of the source's constants and additional parameter.
    Transformator(const Transformator& source)
        : Transformator(source.functional_, source.physical_, source.ri_.indexOffset,
                        source.additional_) {}
    ~Transformator() override = default;

    /// The held constants (no copy), for the class's serialization operations.
    const Functional& HeldFunctional() const { return functional_; }
    const Physical& HeldPhysical() const { return physical_; }
    const Additional& HeldAdditional() const { return additional_; }

    /// After the held functional constants changed in place (mode, flags): runs the
    /// ConstantsSetting step again and reads the raw axis it may have changed.
    void ReapplyConstantsSetting(const char* operation) {
        if constexpr (ConstantsSetting::kChangesPhysicalConstants) {
            ConstantsSetting::Adjust(functional_, physical_);
            if (physical_)
                ReadRawAxis(operation);
        }
    }

    /// Raises the template's framework error from the named operation.
    [[noreturn]] static void Raise(int line, const char* operation, const char* message) {
        RaiseVukError(TransformatorErrors::kSource, line,
                      std::string("Veln::QEL::Transformation::Transformator::") + operation,
                      message);
    }

    Functional RequireFunctional(const char* operation) const {
        if (!functional_)
            Raise(TransformatorErrors::kMissingConstantsLine, operation,
                  TransformatorErrors::kMissingConstantsMessage);
        return functional_;
    }
    Physical RequirePhysical(const char* operation) const {
        if (!physical_)
            Raise(TransformatorErrors::kMissingConstantsLine, operation,
                  TransformatorErrors::kMissingConstantsMessage);
        return physical_;
    }

private:
    // Element functors with the laws copied in, so the loops work on locals.
    MassToRawElement<RM> MassToRawLaw() const { return {rm_}; }
    RawToMassElement<RM> RawToMassLaw() const { return {rm_}; }
    MassToIndexElement<RM, RI> MassToIndexLaw() const { return {rm_, ri_}; }
    IndexToMassElement<RM, RI> IndexToMassLaw() const { return {rm_, ri_}; }
    IndexToRawElement<RI> IndexToRawLaw() const { return {ri_}; }
    RawToIndexElement<RI> RawToIndexLaw() const { return {ri_}; }

    /// RI setup: rawOffset and rawStep from the held physical constants.
    void ReadRawAxis(const char* operation) {
        if (!ReadPhysicalConstants(ri_, RequirePhysical(operation)))
            Raise(TransformatorErrors::kPhysicalViewLine, operation,
                  TransformatorErrors::kPhysicalViewMessage);
    }

    Functional functional_;
    Physical physical_;
    Additional additional_;
    RM rm_{};
    RI ri_{};
};

} // namespace Veln::QEL::Transformation
