// CalibrationTransformatorTOF2Cubic: everything lives in the header and the shared TOF2 parts.
#include "Transformation/CalibrationTransformatorTOF2CubicImpl.h"

#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorTOF2Cubic>();
} // namespace Veln::QEL::Transformation
