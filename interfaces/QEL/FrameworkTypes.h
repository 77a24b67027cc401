// The framework names the calibration interfaces are written in: IObject, _Bool and the smart
// pointer CVUKPtr. One place to include them from, so the interface headers depend on the
// framework's headers through this file only.
#pragma once

#include "../VUK/IObject.h"

namespace Veln::QEL {
using VUK::_Bool;
using VUK::CVUKDynPtr;
using VUK::CVUKPtr;
using VUK::IObject;
} // namespace Veln::QEL
