// Access to the outside calibration utilities service (the framework singleton
// "Veln.QEL.Utilities.CalibrationUtilities"), looked up afresh on every call.
#pragma once

#include "interfaces/QEL/ICalibrationUtilities.h"

namespace Veln::QEL::Transformation {

/// The registered singleton, or a new one registered under the name; raises a framework error when
/// neither gives the service.
CVUKPtr<ICalibrationUtilities> GetCalibrationUtilities();

} // namespace Veln::QEL::Transformation
