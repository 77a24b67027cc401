// CalibrationTransformatorTOFLinear: everything lives in the header and the shared TOF parts.
#include "Transformation/CalibrationTransformatorTOFLinearImpl.h"

#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorTOFLinear>();
} // namespace Veln::QEL::Transformation
