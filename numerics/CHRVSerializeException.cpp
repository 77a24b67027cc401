// The numbered exception as raised by serialization code.
#include "numerics/CHRVSerializeException.h"

namespace VELN::HRV {

CHRVSerializeException::~CHRVSerializeException() = default;

} // namespace VELN::HRV
