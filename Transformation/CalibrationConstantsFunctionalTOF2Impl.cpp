// CalibrationConstantsFunctionalTOF2: everything lives in the header; this source compiles its type
// record.
#include "Transformation/CalibrationConstantsFunctionalTOF2Impl.h"

#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationConstantsFunctionalTOF2>();

} // namespace Veln::QEL::Transformation
