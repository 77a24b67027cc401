// CalibrationTransformatorTOF2Quadratic: everything lives in the header and the shared TOF2 parts.
#include "Transformation/CalibrationTransformatorTOF2QuadraticImpl.h"

#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorTOF2Quadratic>();
} // namespace Veln::QEL::Transformation
