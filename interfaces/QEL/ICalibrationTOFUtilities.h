// The outside TOF utilities component (not part of this library): converts between the TOF1
// constant D1 and the law's linear coefficient c1. Reached by class GUID through the framework; the
// two conversions are inverse to each other and keep no state.
#pragma once

#include "interfaces/QEL/FrameworkTypes.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationTOFUtilities : public virtual IObject {
public:
    /// Linear coefficient c1 -> TOF1 constant D1.
    virtual double ToTOF1Constant(double linearCoefficient) = 0;
    /// TOF1 constant D1 -> linear coefficient c1.
    virtual double FromTOF1Constant(double d1) = 0;
};

} // namespace Veln::QEL
