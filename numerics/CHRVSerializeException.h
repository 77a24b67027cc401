// The numbered exception as raised by serialization code; same codes and texts.
#pragma once

#include "numerics/CHRVBaseException.h"

namespace VELN::HRV {

class CHRVSerializeException : public CHRVBaseException {
public:
    explicit CHRVSerializeException(std::uint32_t code) : CHRVBaseException(code) {}
    ~CHRVSerializeException() override;
};

} // namespace VELN::HRV
