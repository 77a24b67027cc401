// The calibration utilities service: an outside framework singleton, named
// "Veln.QEL.Utilities.CalibrationUtilities", that tells whether a transformator carries an HPC
// layer and hands that layer out. The library calls only these two operations (slots 18 and 19 of
// the service's full table on the platform); "carries an HPC layer" is true exactly when the
// transformator's own text and blob writers write an HPC block or record.
#pragma once

#include "ICalibrationTransformatorHPC.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationUtilities : public virtual IObject {
public:
    virtual _Bool IsHPCDecorated(CVUKPtr<ICalibrationTransformator> transformator) = 0;
    /// The HPC layer of `transformator`; empty when it carries none.
    virtual CVUKPtr<ICalibrationTransformatorHPC>
    GetHPCTransformator(CVUKPtr<ICalibrationTransformator> transformator) = 0;
};

/// Singleton name and class GUID of the service.
inline constexpr const char* kCalibrationUtilitiesName = "Veln.QEL.Utilities.CalibrationUtilities";
inline constexpr VUK::VUK_GUID kCalibrationUtilitiesGuid =
    VUK::GuidFromText("f8685400-4c27-424a-9d4e-9f02d2ee53ca");

} // namespace Veln::QEL
