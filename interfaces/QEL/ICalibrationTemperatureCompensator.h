// An outside component's interface that the serializer accepts and releases without use.
#pragma once

#include "FrameworkTypes.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationTemperatureCompensator : public virtual IObject {};

} // namespace Veln::QEL
