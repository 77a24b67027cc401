// The TOF utilities component: D1 = 1.0e6 / c1 and c1 = 1.0e6 / D1.
//
// The same reciprocal law both ways is the one consistent with the TOF2 constants, whose squared
// linear coefficient is 1.0e12 / (D1 * D1).
#pragma once

#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationTOFUtilities.h"

namespace Veln::QEL::Components {

class CalibrationTOFUtilities final : public VUK::CVUK, public virtual ICalibrationTOFUtilities {
public:
    static constexpr double kScale = 1.0e6;

    CalibrationTOFUtilities() : CVUK(VUK::_Bool(true)) {}
    CalibrationTOFUtilities(const CalibrationTOFUtilities&) : CVUK(VUK::_Bool(true)) {}

    double ToTOF1Constant(double linearCoefficient) const override {
        return kScale / linearCoefficient;
    }
    double FromTOF1Constant(double tof1Constant) const override { return kScale / tof1Constant; }

    VUK::CVUKPtr<VUK::IObject> Clone() const override;
    VUK::CVUKPtr<VUK::IType> GetType() const override;

    static VUK::CVUKPtr<VUK::IObject> CreateDefault();
    static VUK::CVUKPtr<VUK::IType> GetStaticType();
};

} // namespace Veln::QEL::Components
