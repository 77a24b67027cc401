// CalibrationTransformatorFactory: turns calibration constants (or plain numbers) into the
// transformator class that matches them, and decorates it with an HPC or PSD layer where asked. It
// holds no state; every object it makes is created through the framework by class GUID.
//
// Choice by the functional constants' interfaces, in this order (the first match decides; a
// physical mismatch raises at once): TOF2 (physical TOF), TOF1 (physical TOF), FTMS (physical
// FTMS), Tessara (physical Tessara), Linear (any physical constants); anything else is unknown.
// Within TOF1 the quadratic term decides: d2 == 0.0 (also -0.0) gives the linear law, any other
// value (NaN included) the quadratic one.
//
// From plain numbers it builds the constants itself, hands them to the family's chooser and puts
// the operation's layers on: PSD (classic or SPC/OCP polynomial) and VANE1 layers over the TOF
// transformator of the same first five numbers, and for each HPC variant an HPC layer outermost.
#pragma once

#include <vector>

#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

class CalibrationTransformatorFactory : public Component<CalibrationTransformatorFactory>,
                                        public virtual ICalibrationTransformatorFactory {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationTransformatorFactory",
                                             GuidFromText("e0af1a4d-52a3-481f-90a2-3ae9cab5ab68")};
    using CreationForms = DefaultCreationOnly;

    CalibrationTransformatorFactory() : Component(_Bool(true)) {}
    CalibrationTransformatorFactory(const CalibrationTransformatorFactory& other)
        : IObject(other), ICalibrationTransformatorFactory(other), Component(other) {}

    // 0, 1: from constants objects.
    CVUKPtr<ICalibrationTransformator>
    CreateTransformator(CVUKPtr<ICalibrationConstantsFunctional> functional,
                        CVUKPtr<ICalibrationConstantsPhysical> physical,
                        CVUKPtr<IAdditionalParameter> additionalParameter) override;
    CVUKPtr<ICalibrationTransformator>
    CreateTransformator(CVUKPtr<ICalibrationConstantsFunctional> functional,
                        CVUKPtr<ICalibrationConstantsPhysical> physical) override;

    // 2-16: from plain numbers.
    CVUKPtr<ICalibrationTransformator> CreateTransformatorTrap(double offset,
                                                               double scale) override;
    CVUKPtr<ICalibrationTransformator> CreateTransformatorLinear(double c0, double c1) override;
    CVUKPtr<ICalibrationTransformator>
    CreateTransformatorLinear(double c0, double c1, const Doubles& hpcCoefficients, double hpcC0,
                              double hpcC2, double hpcMinMass, double hpcMaxMass,
                              _Bool hpcUse) override;
    CVUKPtr<ICalibrationTransformator> CreateTransformatorIcr(int pointCount, int icrMode,
                                                              int ignoreRawOffset, _Bool rootFlag,
                                                              double rawOffset, double rawSpan,
                                                              double icrValue0, double icrValue1,
                                                              double icrValue2) override;
    CVUKPtr<ICalibrationTransformator>
    CreateTransformatorIcr(int pointCount, int icrMode, int ignoreRawOffset, _Bool rootFlag,
                           double rawOffset, double rawSpan, double icrValue0, double icrValue1,
                           double icrValue2, double sccMode, double sccParameter1,
                           double sccParameter0, const Doubles& sccCoefficients0,
                           const Doubles& sccCoefficients1) override;
    CVUKPtr<ICalibrationTransformator> CreateTransformatorTof(double offset, double step, double d0,
                                                              double d1, double d2) override;
    CVUKPtr<ICalibrationTransformator>
    CreateTransformatorTof(double offset, double step, double d0, double d1, double d2,
                           const Doubles& hpcCoefficients, double hpcC0, double hpcC2,
                           double hpcMinMass, double hpcMaxMass, _Bool hpcUse) override;
    CVUKPtr<ICalibrationTransformator> CreateTransformatorReserved1() override { return {}; }
    CVUKPtr<ICalibrationTransformator>
    CreateTransformatorPsd(double offset, double step, double d0, double d1, double d2,
                           double psdValue0, double psdValue1, double psdParameter0,
                           int psdParameter1, int psdParameter2,
                           const Doubles& psdCoefficients) override;
    CVUKPtr<ICalibrationTransformator>
    CreateTransformatorPsd(double offset, double step, double d0, double d1, double d2,
                           double psdValue0, double psdValue1, double psdParameter0,
                           int psdParameter1, int psdParameter2, const Doubles& psdCoefficients,
                           const Doubles& hpcCoefficients, double hpcC0, double hpcC2,
                           double hpcMinMass, double hpcMaxMass, _Bool hpcUse) override;
    CVUKPtr<ICalibrationTransformator> CreateTransformatorReserved2() override { return {}; }
    CVUKPtr<ICalibrationTransformator> CreateTransformatorSpcOcp(
        double offset, double step, double d0, double d1, double d2, double psdValue0,
        double psdValue1, double psdParameter0, double spcOcpValue, int psdParameter1,
        int psdParameter2, const Doubles& spcCoefficients, const Doubles& ocpCoefficients) override;
    CVUKPtr<ICalibrationTransformator>
    CreateTransformatorSpcOcp(double offset, double step, double d0, double d1, double d2,
                              double psdValue0, double psdValue1, double psdParameter0,
                              double spcOcpValue, int psdParameter1, int psdParameter2,
                              const Doubles& spcCoefficients, const Doubles& ocpCoefficients,
                              const Doubles& hpcCoefficients, double hpcC0, double hpcC2,
                              double hpcMinMass, double hpcMaxMass, _Bool hpcUse) override;
    CVUKPtr<ICalibrationTransformator>
    CreateTransformatorVane(double offset, double step, double d0, double d1, double d2,
                            double vaneParameter0, double vaneOffset,
                            const Doubles& vaneCoefficients, double vaneValue0,
                            double vaneParameter1, double vaneParameter2, int vaneFirstIndex,
                            int vaneLastIndex) override;
    CVUKPtr<ICalibrationTransformator> CreateTransformatorVane(
        double offset, double step, double d0, double d1, double d2, double vaneParameter0,
        double vaneOffset, const Doubles& vaneCoefficients, double vaneValue0,
        double vaneParameter1, double vaneParameter2, int vaneFirstIndex, int vaneLastIndex,
        const Doubles& hpcCoefficients, double hpcC0, double hpcC2, double hpcMinMass,
        double hpcMaxMass, _Bool hpcUse) override;

    /// A new decorator around `transformator`: an HPC layer for an HPC polynomial, a PSD layer for
    /// a PSD polynomial.
    CVUKPtr<ICalibrationTransformator>
    CreateDecoratedTransformator(CVUKPtr<ICalibrationTransformator> transformator,
                                 CVUKPtr<IAdditionalParameter> additionalParameter);

    // The per-family choosers.
    CVUKPtr<ICalibrationTransformator>
    CreateTransformatorTof(CVUKPtr<ICalibrationConstantsFunctional> functional,
                           CVUKPtr<ICalibrationConstantsPhysical> physical);
    CVUKPtr<ICalibrationTransformator>
    CreateTransformatorTof2(CVUKPtr<ICalibrationConstantsFunctional> functional,
                            CVUKPtr<ICalibrationConstantsPhysical> physical);
    /// FTMS by the functional constants' mode: 0 and 4 FTMS04, 1 and 5 FTMS15, 3 and 6 FTMS36,
    /// 2 FTMS2; any other mode (negative ones included) raises "unknown ftms mode".
    CVUKPtr<ICalibrationTransformator>
    CreateTransformatorIcr(CVUKPtr<ICalibrationConstantsFunctional> functional,
                           CVUKPtr<ICalibrationConstantsPhysical> physical);
    /// Tessara: the linear class when 1e-9 * q1 >= |q2| (false for NaN), else the quadratic one.
    CVUKPtr<ICalibrationTransformator>
    CreateTransformatorTrap(CVUKPtr<ICalibrationConstantsFunctional> functional,
                            CVUKPtr<ICalibrationConstantsPhysical> physical);
    /// Linear, with any physical constants that offer a raw axis.
    CVUKPtr<ICalibrationTransformator>
    CreateTransformatorLinear(CVUKPtr<ICalibrationConstantsFunctional> functional,
                              CVUKPtr<ICalibrationConstantsPhysical> physical);

private:
    /// This factory through its interface: an operation that builds on another calls it there.
    ICalibrationTransformatorFactory* Self() { return this; }
};

/// Puts `polynomial` on the HPC layer `transformator` already carries, or wraps it in a new one.
CVUKPtr<ICalibrationTransformatorHPC> AttachHPC(CVUKPtr<ICalibrationTransformator> transformator,
                                                CVUKPtr<ICalibrationPolynomialHPC> polynomial);
/// The same with a new HPC polynomial of these values (coefficients in ascending powers, c0, c2,
/// the mass range in which it holds).
CVUKPtr<ICalibrationTransformatorHPC> AttachHPC(CVUKPtr<ICalibrationTransformator> transformator,
                                                const std::vector<double>& coefficients, double c0,
                                                double c2, double minMass, double maxMass);
/// The same, then the layer's use flag set to `use` (also on a layer that was already there).
CVUKPtr<ICalibrationTransformatorHPC> AttachHPC(CVUKPtr<ICalibrationTransformator> transformator,
                                                const std::vector<double>& coefficients, double c0,
                                                double c2, double minMass, double maxMass,
                                                bool use);

} // namespace Veln::QEL::Transformation
