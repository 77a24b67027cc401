// The two width algorithms every transformator and decorator runs on itself, through its own
// MassToIndex and IndexToMass (so a decorator's widths see its corrections and clamps).
//
//  MassWidth:  i = MassToIndex(mass); the index window [i - w/2, i + w/2], moved up to start at 0
//              when it starts below; |IndexToMass(hi) - IndexToMass(lo)|.
//  IndexWidth: the mass window [mass - w/2, mass + w/2]; when the mass of index 0 (integer form) is
//              not below its start, the window becomes [m0, m0 + w]; |MassToIndex(hi) -
//              MassToIndex(lo)|.
#pragma once

#include <cmath>

#include "interfaces/QEL/ICalibrationTransformator.h"

namespace Veln::QEL::Transformation {

inline double MassWidthOf(ICalibrationTransformator& transformator, double mass,
                          double indexWidth) {
    const double index = transformator.MassToIndex(mass);
    const double half = indexWidth * 0.5;
    double lo = index - half;
    double hi = half + index;
    if (0 > lo) {
        hi = hi + (0 - lo);
        lo = 0;
    }
    const double massLo = transformator.IndexToMass(lo);
    const double massHi = transformator.IndexToMass(hi);
    return std::fabs(massHi - massLo);
}

inline double IndexWidthOf(ICalibrationTransformator& transformator, double mass,
                           double massWidth) {
    const double half = massWidth * 0.5;
    double lo = mass - half;
    double hi = half + mass;
    const double massAtZero = transformator.IndexToMass(0);
    if (massAtZero >= lo) {
        lo = massAtZero;
        hi = massAtZero + massWidth;
    }
    // The lower end first, as MassWidthOf does (the operands of '-' have no set order).
    const double indexLo = transformator.MassToIndex(lo);
    const double indexHi = transformator.MassToIndex(hi);
    return std::fabs(indexHi - indexLo);
}

} // namespace Veln::QEL::Transformation
