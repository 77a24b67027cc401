// CalibrationTransformatorTessaraLinear: everything lives in the header and the shared Tessara
// parts.
#include "Transformation/CalibrationTransformatorTessaraLinearImpl.h"

#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorTessaraLinear>();
} // namespace Veln::QEL::Transformation
