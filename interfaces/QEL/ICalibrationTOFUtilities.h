// ICalibrationTOFUtilities: the outside component that converts the linear coefficient of the TOF
// calibration law into the TOF1 constant D1 and back. Reached only through the framework, by the
// class GUID 835056c9-3ea3-4763-8667-e63888c2d498 and the version "2.1.73.0".
#pragma once

#include "../VUK/IObject.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationTOFUtilities : public virtual VUK::IObject {
public:
    // The TOF1 constant D1 that belongs to the linear coefficient c1.
    virtual double ToTOF1Constant(double linearCoefficient) const = 0;
    // The linear coefficient c1 that belongs to D1; the inverse of ToTOF1Constant.
    virtual double FromTOF1Constant(double tof1Constant) const = 0;
};

// The class GUID of the TOF utilities component.
inline constexpr VUK::VUK_GUID kCalibrationTOFUtilitiesGuid =
    VUK::GuidFromText("835056c9-3ea3-4763-8667-e63888c2d498");

} // namespace Veln::QEL
