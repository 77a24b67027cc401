// CalibrationConstantsFunctionalTOF2: the functional constants of the TOF2 calibration, the TOF1
// constants D0, D1, D2 with a cubic term D3, a mass shift and a calibration mode. It offers the
// TOF1 interface, so whatever reads TOF1 constants reads these too, and the linear, quadratic,
// cubic and shift views the TOF2 transformators read. Calibration strategy 12. The body, with its
// views, equality and text form "D0 D1 D2 D3 shift mode ", is TOF2FunctionalConstants.
#pragma once

#include "Transformation/Utilities/Constants/TOF2FunctionalConstants.h"
#include "registry/ClassGuids.h"

namespace Veln::QEL::Transformation {

class CalibrationConstantsFunctionalTOF2 final
    : public TOF2FunctionalConstants<CalibrationConstantsFunctionalTOF2> {
public:
    static constexpr ClassIdentity kIdentity{"CalibrationConstantsFunctionalTOF2",
                                             GetCalibrationConstantsFunctionalTOF2Guid()};
    /// Create with arguments: no elements gives the default object; (D0, D1, D2, D3, shift) and
    /// (D0, D1, D2, D3, shift, mode) take boxed values; anything else gives an empty pointer.
    using CreationForms =
        ConstructorForms<ConstructorForm<double, double, double, double, double>,
                         ConstructorForm<double, double, double, double, double, int>>;

    static constexpr int kCalibrationStrategy = kTOF2CalibrationStrategy;

    CalibrationConstantsFunctionalTOF2() = default;
    CalibrationConstantsFunctionalTOF2(const CalibrationConstantsFunctionalTOF2& other) = default;
    CalibrationConstantsFunctionalTOF2(double d0, double d1, double d2, double d3, double shift,
                                       int mode = -1)
        : TOF2FunctionalConstants(d0, d1, d2, d3, shift, mode) {}
};

} // namespace Veln::QEL::Transformation
