// The calibration utilities service "Veln.QEL.Utilities.CalibrationUtilities": whether a
// transformator carries an HPC layer, and that layer.
//
// The walk starts at the transformator and steps through index and raw bounds checkers only; the
// transformator carries an HPC layer when the layer reached is one. This is exactly when its text
// and blob writers write an HPC block or record: a bounds checker writes its decoratee's data, while
// a PSD or VANE layer writes a record of its own in which an HPC layer beneath it has no place.
// The service holds no state and may be called from any thread.
#pragma once

#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationUtilities.h"

namespace Veln::QEL::Components {

class CalibrationUtilities final : public VUK::CVUK, public virtual ICalibrationUtilities {
public:
    CalibrationUtilities() : CVUK(VUK::_Bool(true)) {}
    CalibrationUtilities(const CalibrationUtilities& other)
        : IObject(other), ICalibrationUtilities(other), CVUK(VUK::_Bool(true)) {}

    VUK::_Bool IsHPCDecorated(VUK::CVUKPtr<ICalibrationTransformator> transformator) override;
    VUK::CVUKPtr<ICalibrationTransformatorHPC>
    GetHPCTransformator(VUK::CVUKPtr<ICalibrationTransformator> transformator) override;

    VUK::CVUKPtr<VUK::IObject> Clone() const override;
    VUK::CVUKPtr<VUK::IType> GetType() const override;

    static VUK::CVUKPtr<VUK::IObject> CreateDefault();
    static VUK::CVUKPtr<VUK::IType> GetStaticType();
};

} // namespace Veln::QEL::Components
