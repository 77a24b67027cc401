// Calling a constants object's own text form from a test: TextOf appends nothing but the object's
// text to an empty string; ReadText lets the object read `text` and returns the rest it gives back.
#pragma once

#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationSerializationConstants.h"

#include <string>

namespace QelTest {

template <class Interface> std::string TextOf(const Veln::VUK::CVUKPtr<Interface>& constants) {
    std::string text;
    Veln::VUK::CVUKDynPtr<Veln::QEL::ICalibrationSerializationConstants>(constants)->Serialize(
        text);
    return text;
}

template <class Interface>
std::string ReadText(const Veln::VUK::CVUKPtr<Interface>& constants, const std::string& text) {
    return Veln::VUK::CVUKDynPtr<Veln::QEL::ICalibrationDeserializationConstants>(constants)
        ->Deserialize(text);
}

} // namespace QelTest
