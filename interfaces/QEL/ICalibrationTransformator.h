// ICalibrationTransformator: the contract of every transformator and decorator. Three axes are
// converted among each other: mass (m/z), raw (the instrument's axis: flight time, frequency, scan
// position) and index (zero-based sample number). Every conversion exists as scalar, in-place
// vector and vector-to-vector form (plus integer-index and index-range forms where listed).
//
// The 43 operations are declared in slot order; keep it. Vector forms with a separate output resize
// the output to the input's length. Nearest-index results are (int)(x + 0.5) truncating toward
// zero, saturated for values outside the int range (NaN gives INT_MIN).
#pragma once

#include <vector>

#include "IAdditionalParameter.h"
#include "ICalibrationConstantsFunctional.h"
#include "ICalibrationConstantsPhysical.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationTransformator : public virtual IObject {
public:
    using Doubles = std::vector<double>;
    using Ints = std::vector<int>;

    // Constants management (slots 0-13). Setters store deep copies, getters return deep copies.
    virtual double GetIndexOffset() = 0;
    virtual CVUKPtr<ICalibrationConstantsFunctional> GetFunctionalConstants() = 0;
    virtual void SetFunctionalConstants(const CVUKPtr<ICalibrationConstantsFunctional>& c) = 0;
    virtual CVUKPtr<ICalibrationConstantsPhysical> GetPhysicalConstants() = 0;
    virtual void SetPhysicalConstants(const CVUKPtr<ICalibrationConstantsPhysical>& c) = 0;
    virtual CVUKPtr<IAdditionalParameter> GetAdditionalParameter() = 0;
    virtual void SetAdditionalParameter(const CVUKPtr<IAdditionalParameter>& p) = 0;
    virtual int GetCalibMode() = 0;
    virtual void SetCalibMode(const int& mode) = 0;
    virtual _Bool IsEqual(CVUKPtr<ICalibrationTransformator> other) = 0;
    virtual int GetCalibrationStrategy() = 0;
    virtual void SetIndexOffset(double indexOffset) = 0;
    virtual void AssimilateIndexOffset() = 0;
    virtual void SetRawRange(double first, double second) = 0;

    // Mass -> raw (14-16), raw -> mass (17-19).
    virtual void MassToRaw(Doubles& values) = 0;
    virtual void MassToRaw(const Doubles& masses, Doubles& raws) = 0;
    virtual double MassToRaw(double mass) = 0;
    virtual void RawToMass(Doubles& values) = 0;
    virtual void RawToMass(const Doubles& raws, Doubles& masses) = 0;
    virtual double RawToMass(double raw) = 0;

    // Mass -> index (20-24).
    virtual void MassToNearestIndex(const Doubles& masses, Ints& indices) = 0;
    virtual int MassToNearestIndex(double mass) = 0;
    virtual void MassToIndex(Doubles& values) = 0;
    virtual void MassToIndex(const Doubles& masses, Doubles& indices) = 0;
    virtual double MassToIndex(double mass) = 0;

    // Index -> mass (25-30).
    virtual void IndexToMass(Doubles& values) = 0;
    virtual void IndexToMass(const Doubles& indices, Doubles& masses) = 0;
    virtual double IndexToMass(double index) = 0;
    /// Masses of the indices first..last (inclusive); last < first raises the range error.
    virtual void IndexToMass(int first, int last, Doubles& masses) = 0;
    virtual void IndexToMass(const Ints& indices, Doubles& masses) = 0;
    virtual double IndexToMass(int index) = 0;

    // Widths (31-32).
    /// Mass width of an index window of width indexWidth centred on the mass.
    virtual double GetMassWidth(double mass, double indexWidth) = 0;
    /// Index width of a mass window of width massWidth centred on the mass.
    virtual double GetIndexWidth(double mass, double massWidth) = 0;

    // Index -> raw (33-37); note the integer list comes first here.
    virtual void IndexToRaw(const Ints& indices, Doubles& raws) = 0;
    virtual double IndexToRaw(int index) = 0;
    virtual void IndexToRaw(Doubles& values) = 0;
    virtual void IndexToRaw(const Doubles& indices, Doubles& raws) = 0;
    virtual double IndexToRaw(double index) = 0;

    // Raw -> index (38-42).
    virtual void RawToNearestIndex(const Doubles& raws, Ints& indices) = 0;
    virtual int RawToNearestIndex(double raw) = 0;
    virtual void RawToIndex(Doubles& values) = 0;
    virtual void RawToIndex(const Doubles& raws, Doubles& indices) = 0;
    virtual double RawToIndex(double raw) = 0;
};

} // namespace Veln::QEL
