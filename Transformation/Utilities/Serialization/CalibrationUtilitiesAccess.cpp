// Access to the outside calibration utilities service.
#include "Transformation/Utilities/Serialization/CalibrationUtilitiesAccess.h"

#include <string>

#include "VelnVUK.h"
#include "registry/ClassGuids.h"
#include "registry/FrameworkErrors.h"

namespace Veln::QEL::Transformation {

CVUKPtr<ICalibrationUtilities> GetCalibrationUtilities() {
    // The name as a string once, so that the lookup on every call builds no temporary; never
    // destroyed, so that a host writing calibrations while the process ends still finds it.
    static const std::string& name = *new std::string(kCalibrationUtilitiesName);
    // Looked up on every call: the host may replace the singleton at any time.
    VUK::CVUKDynPtr<ICalibrationUtilities> utilities(VUK::GetVUKSingleton(name));
    if (!utilities)
        utilities = VUK::CVUKDynPtr<ICalibrationUtilities>(
            VUK::CreateVUKSingleton(name, GetCalibrationUtilitiesGuid()));
    if (!utilities)
        RaiseVukError("CalibrationUtilitiesAccess", 24,
                      "Veln::QEL::Transformation::GetCalibrationUtilities",
                      "calibration utilities service not available");
    return utilities;
}

} // namespace Veln::QEL::Transformation
