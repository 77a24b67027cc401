// CalibrationTransformatorFTMS15: everything lives in the header and the shared FTMS parts.
#include "Transformation/CalibrationTransformatorFTMS15Impl.h"

#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorFTMS15>();
} // namespace Veln::QEL::Transformation
