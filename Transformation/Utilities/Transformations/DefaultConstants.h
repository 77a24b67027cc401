// The constants a default-constructed transformator starts with: for each family a new physical
// constants object (made first) and a new functional constants object, each created through the
// framework by class GUID with its own defaults.
#pragma once

#include "interfaces/QEL/ICalibrationConstantsFunctional.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"

namespace Veln::QEL::Transformation {

struct DefaultConstants {
    CVUKPtr<ICalibrationConstantsFunctional> functional;
    CVUKPtr<ICalibrationConstantsPhysical> physical;

    /// TOF physical, TOF1 functional.
    static DefaultConstants TOF();
    /// TOF physical, TOF2 functional.
    static DefaultConstants TOF2();
    /// Linear physical, Tessara functional (the Tessara linear transformator).
    static DefaultConstants TessaraLinear();
    /// Tessara physical, Tessara functional (the Tessara quadratic transformator).
    static DefaultConstants TessaraQuadratic();
    /// Linear physical, Linear functional.
    static DefaultConstants Linear();
};

} // namespace Veln::QEL::Transformation
