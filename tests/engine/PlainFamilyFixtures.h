// Building TOF2, Tessara and Linear transformators from plain numbers through the framework.
#pragma once

#include "EngineFixtures.h"

#include "registry/TypedCreationHelpers.h"

namespace EngineTest {

enum class TOF2Law { Linear, Quadratic, Cubic };

inline VUK_GUID GuidOf(TOF2Law law) {
    switch (law) {
    case TOF2Law::Linear:
        return GetCalibrationTransformatorTOF2LinearGuid();
    case TOF2Law::Quadratic:
        return GetCalibrationTransformatorTOF2QuadraticGuid();
    default:
        return GetCalibrationTransformatorTOF2CubicGuid();
    }
}

/// TOF2 constants with law coefficients c0..c3 and the shift (c1 chosen so that D1 round-trips).
inline CVUKPtr<ICalibrationConstantsFunctionalTOF2>
MakeTOF2Constants(double shift, double c0, double c1, double c2 = 0.0, double c3 = 0.0) {
    return CreateCalibrationConstantsFunctionalTOF2(c0, ToTOF1Constant(c1), c2, c3, shift);
}

inline CVUKPtr<ICalibrationTransformator> MakeTOF2(TOF2Law law, double shift, double c0, double c1,
                                                   double c2 = 0.0, double c3 = 0.0,
                                                   double offset = 0.0, double step = 1.0) {
    return CreateComponentWithArgs<ICalibrationTransformator>(
        GuidOf(law), MakeTOF2Constants(shift, c0, c1, c2, c3), MakePhysicalTOF(offset, step));
}

enum class TessaraLaw { Linear, Quadratic };

/// A Tessara transformator with mass = c0 + c1 * raw (+ c2 * raw^2) on the Tessara raw axis
/// (offset + i) / scale.
inline CVUKPtr<ICalibrationTransformator> MakeTessara(TessaraLaw law, double c0, double c1,
                                                      double c2 = 0.0, double offset = 0.0,
                                                      double scale = 1.0) {
    auto functional = CreateCalibrationConstantsFunctionalTessara();
    functional->SetQ0(c0);
    functional->SetQ1(c1);
    functional->SetQ2(c2);
    auto physical = CreateCalibrationConstantsPhysicalTessara(offset, scale);
    return law == TessaraLaw::Linear
               ? CreateCalibrationTransformatorTessaraLinear(functional, physical)
               : CreateCalibrationTransformatorTessaraQuadratic(functional, physical);
}

inline CVUKPtr<ICalibrationConstantsPhysicalLinear> MakePhysicalLinear(double offset, double step) {
    return CreateComponentWithArgs<ICalibrationConstantsPhysicalLinear>(
        GetCalibrationConstantsPhysicalLinearGuid(), offset, step);
}

/// A Linear transformator with mass = c0 + c1 * raw on the raw axis offset + step * i.
inline CVUKPtr<ICalibrationTransformator> MakeLinear(double c0, double c1, double offset = 0.0,
                                                     double step = 1.0) {
    return CreateCalibrationTransformatorLinear(CreateCalibrationConstantsFunctionalLinear(c0, c1),
                                                MakePhysicalLinear(offset, step));
}

} // namespace EngineTest
