// CalibrationTransformatorTessaraQuadratic: everything lives in the header and the shared Tessara
// parts.
#include "Transformation/CalibrationTransformatorTessaraQuadraticImpl.h"

#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorTessaraQuadratic>();
} // namespace Veln::QEL::Transformation
