// CalibrationTransformatorTOFQuadratic: everything lives in the header and the shared TOF parts.
#include "Transformation/CalibrationTransformatorTOFQuadraticImpl.h"

#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorTOFQuadratic>();
} // namespace Veln::QEL::Transformation
