// TOF2FunctionalConstants<Class>: everything of the TOF2 functional constants except who the class
// is, so that the TOF2 constants and the temperature-compensated TOF2 constants (which are TOF2
// constants with temperature data) share one body. Class is the component class that derives from
// it (for Component's type record, creation and Clone); it declares kIdentity and CreationForms.
//
// Values: D0 (constant term, raw units), D1 (square-root term in the TOF utilities' convention),
// D2 (term linear in mass), D3 (cubic term), a mass shift and a calibration mode that is stored but
// not interpreted. The views answer c0 = D0, c1 = FromTOF1Constant(D1) (computed on every read),
// c2 = D2, c3 = D3 and the shift as stored; the root flag is false and the squared linear
// coefficient is 1e12 / (D1 * D1), without the TOF utilities. Values taken through a D accessor go
// through the object's own (virtual) accessor, so a derived class sees its own accessors used.
//
// Text form: "D0 D1 D2 D3 shift mode " (18 significant digits; D1 in its stored form). Reading
// passes D0..D3 and the shift to the setters and stores the mode, a number truncated toward zero,
// directly; a value that cannot be read is not stored, and neither is anything after it.
#pragma once

#include <string>

#include "Transformation/Utilities/Constants/CalibrationStrategies.h"
#include "Transformation/Utilities/Constants/ConstantsText.h"
#include "Transformation/Utilities/Constants/TOFUtilitiesAccess.h"
#include "Transformation/Utilities/Constants/ToleranceEquality.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

template <class Class>
class TOF2FunctionalConstants : public Component<Class>,
                                public virtual ICalibrationConstantsFunctionalTOF2,
                                public virtual ICalibrationSerializationConstants,
                                public virtual ICalibrationDeserializationConstants {
public:
    static constexpr int kTOF2CalibrationStrategy = CalibrationStrategy::kTOF2;

    // ICalibrationConstantsFunctional
    int GetCalibMode() override { return mode_; }
    void SetCalibMode(const int& mode) override { mode_ = mode; }
    /// False unless `other` offers the TOF2 interface; then D0, D1, D2, D3 and the shift within
    /// the relative tolerance, and the modes exactly.
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional> other) override {
        return EqualsAsTOF2(other);
    }
    int GetCalibrationStrategy() override { return kTOF2CalibrationStrategy; }
    void AssimilateIndexOffset(double) override {}

    // ICalibrationConstantsFunctionalTOF1 and ...TOF2: plain accessors.
    double GetD0() override { return d0_; }
    void SetD0(const double& value) override { d0_ = value; }
    double GetD1() override { return d1_; }
    void SetD1(const double& value) override { d1_ = value; }
    double GetD2() override { return d2_; }
    void SetD2(const double& value) override { d2_ = value; }
    double GetD3() override { return d3_; }
    void SetD3(const double& value) override { d3_ = value; }

    // Computation views.
    double GetCoefficient0() override { return GetD0(); }
    void SetCoefficient0(const double& value) override { SetD0(value); }
    double GetCoefficient1() override { return FromTOF1Constant(d1_); }
    void SetCoefficient1(const double& value) override { SetD1(ToTOF1Constant(value)); }
    double GetCoefficient2() override { return GetD2(); }
    void SetCoefficient2(const double& value) override { SetD2(value); }
    _Bool GetRootFlag() override { return false; }
    double GetCoefficient1Squared() override { return 1.0e12 / (d1_ * d1_); }
    double GetCoefficient3() override { return GetD3(); }
    void SetCoefficient3(const double& value) override { SetD3(value); }
    double GetShift() override { return shift_; }
    void SetShift(const double& value) override { shift_ = value; }

    // Text form
    void Serialize(std::string& text) override { WriteTOF2Values(text); }
    std::string Deserialize(std::string text) override {
        CalibrationTextInput in(text);
        ReadTOF2Values(in);
        return RestOfLine(in);
    }

protected:
    /// D0 0, D1 ToTOF1Constant(1.0), D2 0, D3 0, shift 0, mode -1; the D values are then set once
    /// more through the setters (the TOF utilities are asked twice).
    TOF2FunctionalConstants() : Component<Class>(_Bool(true)), d1_(ToTOF1Constant(1.0)) {
        SetD0(0.0);
        SetD1(ToTOF1Constant(1.0));
        SetD2(0.0);
        SetD3(0.0);
    }
    TOF2FunctionalConstants(const TOF2FunctionalConstants& other)
        : Component<Class>(other), d3_(other.d3_), mode_(other.mode_), shift_(other.shift_),
          d0_(other.d0_), d1_(other.d1_), d2_(other.d2_) {}
    /// Stores the values as given; the TOF utilities are not asked.
    TOF2FunctionalConstants(double d0, double d1, double d2, double d3, double shift, int mode)
        : Component<Class>(_Bool(true)), d3_(d3), mode_(mode), shift_(shift), d0_(d0), d1_(d1),
          d2_(d2) {}

    bool EqualsAsTOF2(const CVUKPtr<ICalibrationConstantsFunctional>& other) {
        CVUKDynPtr<ICalibrationConstantsFunctionalTOF2> tof2(other);
        if (!tof2)
            return false;
        return NearlyEqual(GetD0(), tof2->GetD0()) && NearlyEqual(GetD1(), tof2->GetD1()) &&
               NearlyEqual(GetD2(), tof2->GetD2()) && NearlyEqual(GetD3(), tof2->GetD3()) &&
               NearlyEqual(GetShift(), tof2->GetShift()) && GetCalibMode() == tof2->GetCalibMode();
    }

    /// Writes "D0 D1 D2 D3 shift mode " read through the getters.
    void WriteTOF2Values(std::string& out) {
        const int mode = GetCalibMode();
        const double shift = GetShift();
        const double d3 = GetD3();
        const double d2 = GetD2();
        const double d1 = GetD1();
        const double d0 = GetD0();
        WriteConstant(out, d0);
        WriteConstant(out, d1);
        WriteConstant(out, d2);
        WriteConstant(out, d3);
        WriteConstant(out, shift);
        WriteConstant(out, mode);
    }

    /// Reads the six values in text order; stops storing at the first that cannot be read.
    void ReadTOF2Values(std::istream& in) {
        double value = 0.0;
        if (ReadTextReal(in, value))
            SetD0(value);
        if (ReadTextReal(in, value))
            SetD1(value);
        if (ReadTextReal(in, value))
            SetD2(value);
        if (ReadTextReal(in, value))
            SetD3(value);
        if (ReadTextReal(in, value))
            SetShift(value);
        int mode = 0;
        if (ReadTruncatedMode(in, mode))
            mode_ = mode;
    }

private:
    double d3_ = 0.0;    ///< cubic term
    int mode_ = -1;      ///< calibration mode, not interpreted
    double shift_ = 0.0; ///< mass shift
    double d0_ = 0.0;    ///< constant term (raw units)
    double d1_ = 0.0;    ///< square-root term, TOF utilities convention
    double d2_ = 0.0;    ///< term linear in mass
};

} // namespace Veln::QEL::Transformation
