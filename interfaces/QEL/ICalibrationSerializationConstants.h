// Text form of a constants or polynomial object. Serialize appends the object's values to a string
// (never clears it); Deserialize reads them from the front of a string and returns the unread rest
// of the current line.
#pragma once

#include <string>

#include "FrameworkTypes.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationSerializationConstants : public virtual IObject {
public:
    virtual void Serialize(std::string& text) = 0;
};

class VUK_VISIBLE ICalibrationDeserializationConstants : public virtual IObject {
public:
    virtual std::string Deserialize(std::string text) = 0;
};

} // namespace Veln::QEL
