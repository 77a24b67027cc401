// The calibration utilities service "Veln.QEL.Utilities.CalibrationUtilities": whether a
// transformator carries an HPC layer, and that layer.
//
// The walk starts at the transformator and steps through index and raw bounds checkers only; the
// transformator carries an HPC layer when the layer reached is one. This is exactly when its text
// and blob writers write an HPC block or record: a bounds checker writes its decoratee's data,
// while a PSD or VANE layer writes a record of its own in which an HPC layer beneath it has no
// place. The service holds no state and may be called from any thread.
#pragma once

#include "OutsideComponent.h"
#include "interfaces/QEL/ICalibrationUtilities.h"

namespace Veln::QEL::Components {

class CalibrationUtilities final : public OutsideComponent<CalibrationUtilities>,
                                   public virtual ICalibrationUtilities {
public:
    static constexpr const char* kTypeName = "Veln.QEL.Utilities.CalibrationUtilities";
    static constexpr VUK::VUK_GUID kClassGuid = kCalibrationUtilitiesGuid;

    VUK::_Bool IsHPCDecorated(VUK::CVUKPtr<ICalibrationTransformator> transformator) override;
    VUK::CVUKPtr<ICalibrationTransformatorHPC>
    GetHPCTransformator(VUK::CVUKPtr<ICalibrationTransformator> transformator) override;
};

} // namespace Veln::QEL::Components
