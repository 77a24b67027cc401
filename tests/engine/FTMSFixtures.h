// Building FTMS transformators from plain numbers through the framework, for the engine tests.
#pragma once

#include "support/FrameworkEnvironment.h"

#include "registry/TypedCreationHelpers.h"

namespace EngineTest {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

/// FTMS physical constants: raw offset x, raw span y, point count n (mode and flag come from the
/// functional constants).
inline CVUKPtr<ICalibrationConstantsPhysicalFTMS> MakeFTMSPhysical(double x, double y, int n) {
    return CreateComponentWithArgs<ICalibrationConstantsPhysicalFTMS>(
        GetCalibrationConstantsPhysicalFTMSGuid(), x, y, n);
}

/// FTMS1356 constants with the law's coefficients c0, c1, c2 and the root flag.
inline CVUKPtr<ICalibrationConstantsFunctionalFTMS1356>
MakeFTMS1356(double c0, double c1, double c2, int mode, bool rootFlag) {
    auto constants = CreateCalibrationConstantsFunctionalFTMS1356(c2, c0, c1, mode);
    constants->SetRootFlag(rootFlag);
    return constants;
}

inline CVUKPtr<ICalibrationTransformator>
AsTransformator(CVUKPtr<ICalibrationTransformatorFTMS> t) {
    return CVUKPtr<ICalibrationTransformator>(t);
}
inline CVUKPtr<ICalibrationTransformator>
AsTransformator(CVUKPtr<ICalibrationTransformatorFTMSQuadratic> t) {
    return CVUKPtr<ICalibrationTransformator>(t);
}

/// The quadratic laws with c0, c1, c2 and the root flag on the physical axis (x, y, n).
inline CVUKPtr<ICalibrationTransformator> MakeFTMS15(double c0, double c1, double c2, bool rootFlag,
                                                     double x = 0, double y = 0, int n = 0) {
    return AsTransformator(CreateCalibrationTransformatorFTMS15(
        MakeFTMS1356(c0, c1, c2, 5, rootFlag), MakeFTMSPhysical(x, y, n)));
}
inline CVUKPtr<ICalibrationTransformator> MakeFTMS36(double c0, double c1, double c2, bool rootFlag,
                                                     double x = 0, double y = 0, int n = 0) {
    return AsTransformator(CreateCalibrationTransformatorFTMS36(
        MakeFTMS1356(c0, c1, c2, 6, rootFlag), MakeFTMSPhysical(x, y, n)));
}
/// FTMS04 with A, B (c0 = -A, c1 = B) in the given mode.
inline CVUKPtr<ICalibrationTransformator> MakeFTMS04(double a, double b, int mode, double x,
                                                     double y, int n) {
    return AsTransformator(CreateCalibrationTransformatorFTMS04(
        CreateCalibrationConstantsFunctionalFTMS04(a, b, mode), MakeFTMSPhysical(x, y, n)));
}
/// FTMS2 with raw = mass over n points (functional N = n, so that it stores as it is: A = 0 and
/// B = n give c0 = n * -0.0 = -0.0 and c1 = n / n = 1; n = 0 takes B = 1); in mode 2 raw equals
/// the clamped index.
inline CVUKPtr<ICalibrationTransformator> MakeFTMS2(int n) {
    const double b = n == 0 ? 1.0 : static_cast<double>(n);
    return AsTransformator(CreateCalibrationTransformatorFTMS2(
        CreateCalibrationConstantsFunctionalFTMS2(0.0, b, n), MakeFTMSPhysical(0, 0, n)));
}

} // namespace EngineTest
