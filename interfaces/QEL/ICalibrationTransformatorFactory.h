// The transformator factory: turns calibration constants, or plain numbers, into a working
// transformator, decorated with an HPC, PSD or VANE layer where the operation says so. The 17
// operations are declared in slot order; keep it. Every result is a new object owned by the caller.
//
// The "six HPC values" that the HPC variants append: the correction polynomial's coefficients in
// ascending powers, its c0 and c2, the mass range [minMass, maxMass] (m/z) in which it holds, and
// whether the correction is applied.
#pragma once

#include <vector>

#include "ICalibrationTransformator.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationTransformatorFactory : public virtual IObject {
public:
    using Doubles = std::vector<double>;

    // 0: the transformator of the constants (op 1), decorated with the additional parameter (an HPC
    //    or PSD polynomial).
    virtual CVUKPtr<ICalibrationTransformator>
    CreateTransformator(CVUKPtr<ICalibrationConstantsFunctional> functional,
                        CVUKPtr<ICalibrationConstantsPhysical> physical,
                        CVUKPtr<IAdditionalParameter> additionalParameter) = 0;
    // 1: the transformator class that matches the constants' interfaces and coefficients.
    virtual CVUKPtr<ICalibrationTransformator>
    CreateTransformator(CVUKPtr<ICalibrationConstantsFunctional> functional,
                        CVUKPtr<ICalibrationConstantsPhysical> physical) = 0;
    // 2: Tessara ion trap, raw = (offset + index) / scale, mass = raw.
    virtual CVUKPtr<ICalibrationTransformator> CreateTransformatorTrap(double offset,
                                                                       double scale) = 0;
    // 3, 4: Linear mass = c0 + c1 * raw over default physical constants; 4 with an HPC layer.
    virtual CVUKPtr<ICalibrationTransformator> CreateTransformatorLinear(double c0, double c1) = 0;
    virtual CVUKPtr<ICalibrationTransformator>
    CreateTransformatorLinear(double c0, double c1, const Doubles& hpcCoefficients, double hpcC0,
                              double hpcC2, double hpcMinMass, double hpcMaxMass, _Bool hpcUse) = 0;
    // 5, 6: FTMS/ICR; 6 with space-charge constants.
    virtual CVUKPtr<ICalibrationTransformator>
    CreateTransformatorIcr(int pointCount, int icrMode, int ignoreRawOffset, _Bool rootFlag,
                           double rawOffset, double rawSpan, double icrValue0, double icrValue1,
                           double icrValue2) = 0;
    virtual CVUKPtr<ICalibrationTransformator>
    CreateTransformatorIcr(int pointCount, int icrMode, int ignoreRawOffset, _Bool rootFlag,
                           double rawOffset, double rawSpan, double icrValue0, double icrValue1,
                           double icrValue2, double sccMode, double sccParameter1,
                           double sccParameter0, const Doubles& sccCoefficients0,
                           const Doubles& sccCoefficients1) = 0;
    // 7, 8: TOF from the physical offset and step and d0, d1, d2; 8 with an HPC layer.
    virtual CVUKPtr<ICalibrationTransformator>
    CreateTransformatorTof(double offset, double step, double d0, double d1, double d2) = 0;
    virtual CVUKPtr<ICalibrationTransformator>
    CreateTransformatorTof(double offset, double step, double d0, double d1, double d2,
                           const Doubles& hpcCoefficients, double hpcC0, double hpcC2,
                           double hpcMinMass, double hpcMaxMass, _Bool hpcUse) = 0;
    // 9: reserved; an empty pointer.
    virtual CVUKPtr<ICalibrationTransformator> CreateTransformatorReserved1() = 0;
    // 10, 11: PSD layer (classic polynomial) over a TOF transformator; 11 with an HPC layer.
    virtual CVUKPtr<ICalibrationTransformator>
    CreateTransformatorPsd(double offset, double step, double d0, double d1, double d2,
                           double psdValue0, double psdValue1, double psdParameter0,
                           int psdParameter1, int psdParameter2,
                           const Doubles& psdCoefficients) = 0;
    virtual CVUKPtr<ICalibrationTransformator>
    CreateTransformatorPsd(double offset, double step, double d0, double d1, double d2,
                           double psdValue0, double psdValue1, double psdParameter0,
                           int psdParameter1, int psdParameter2, const Doubles& psdCoefficients,
                           const Doubles& hpcCoefficients, double hpcC0, double hpcC2,
                           double hpcMinMass, double hpcMaxMass, _Bool hpcUse) = 0;
    // 12: reserved; an empty pointer.
    virtual CVUKPtr<ICalibrationTransformator> CreateTransformatorReserved2() = 0;
    // 13, 14: PSD layer (SPC/OCP polynomial) over a TOF transformator; 14 with an HPC layer.
    virtual CVUKPtr<ICalibrationTransformator>
    CreateTransformatorSpcOcp(double offset, double step, double d0, double d1, double d2,
                              double psdValue0, double psdValue1, double psdParameter0,
                              double spcOcpValue, int psdParameter1, int psdParameter2,
                              const Doubles& spcCoefficients, const Doubles& ocpCoefficients) = 0;
    virtual CVUKPtr<ICalibrationTransformator>
    CreateTransformatorSpcOcp(double offset, double step, double d0, double d1, double d2,
                              double psdValue0, double psdValue1, double psdParameter0,
                              double spcOcpValue, int psdParameter1, int psdParameter2,
                              const Doubles& spcCoefficients, const Doubles& ocpCoefficients,
                              const Doubles& hpcCoefficients, double hpcC0, double hpcC2,
                              double hpcMinMass, double hpcMaxMass, _Bool hpcUse) = 0;
    // 15, 16: VANE1 layer over a TOF transformator; 16 with an HPC layer.
    virtual CVUKPtr<ICalibrationTransformator> CreateTransformatorVane(
        double offset, double step, double d0, double d1, double d2, double vaneParameter0,
        double vaneOffset, const Doubles& vaneCoefficients, double vaneValue0,
        double vaneParameter1, double vaneParameter2, int vaneFirstIndex, int vaneLastIndex) = 0;
    virtual CVUKPtr<ICalibrationTransformator>
    CreateTransformatorVane(double offset, double step, double d0, double d1, double d2,
                            double vaneParameter0, double vaneOffset,
                            const Doubles& vaneCoefficients, double vaneValue0,
                            double vaneParameter1, double vaneParameter2, int vaneFirstIndex,
                            int vaneLastIndex, const Doubles& hpcCoefficients, double hpcC0,
                            double hpcC2, double hpcMinMass, double hpcMaxMass, _Bool hpcUse) = 0;
};

} // namespace Veln::QEL
