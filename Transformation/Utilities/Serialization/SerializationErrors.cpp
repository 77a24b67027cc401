// Raising the serialization errors in the framework's format.
#include "Transformation/Utilities/Serialization/SerializationErrors.h"

#include "registry/FrameworkErrors.h"

namespace Veln::QEL::Transformation {

void RaiseSerializationError(const SerializationError& error) {
    if (error.withIdentifier)
        RaiseVukError(error.source, error.line, error.function, error.message);
    RaiseVukErrorFiveFacts(error.source, error.line, error.function, error.message);
}

} // namespace Veln::QEL::Transformation
