// CalibrationTransformatorTOF2Linear: everything lives in the header and the shared TOF2 parts.
#include "Transformation/CalibrationTransformatorTOF2LinearImpl.h"

#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorTOF2Linear>();
} // namespace Veln::QEL::Transformation
