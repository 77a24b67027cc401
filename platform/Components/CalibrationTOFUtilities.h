// The TOF utilities component: D1 = 1.0e6 / c1 and c1 = 1.0e6 / D1.
//
// The same reciprocal law both ways is the one consistent with the TOF2 constants, whose squared
// linear coefficient is 1.0e12 / (D1 * D1).
#pragma once

#include "OutsideComponent.h"
#include "interfaces/QEL/ICalibrationTOFUtilities.h"

namespace Veln::QEL::Components {

class CalibrationTOFUtilities final : public OutsideComponent<CalibrationTOFUtilities>,
                                      public virtual ICalibrationTOFUtilities {
public:
    static constexpr const char* kTypeName = "Veln.QEL.Utilities.CalibrationTOFUtilities";
    static constexpr VUK::VUK_GUID kClassGuid = kCalibrationTOFUtilitiesGuid;
    static constexpr double kScale = 1.0e6;

    double ToTOF1Constant(double linearCoefficient) const override {
        return kScale / linearCoefficient;
    }
    double FromTOF1Constant(double tof1Constant) const override { return kScale / tof1Constant; }
};

} // namespace Veln::QEL::Components
