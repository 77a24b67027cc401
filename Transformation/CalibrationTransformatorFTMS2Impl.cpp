// CalibrationTransformatorFTMS2: the rest lives in the header and the shared FTMS parts.
#include "Transformation/CalibrationTransformatorFTMS2Impl.h"

#include "registry/RegisteredTypeRecord.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {

CVUKPtr<ICalibrationConstantsFunctional> CalibrationTransformatorFTMS2::CreateDefaultFunctional() {
    return CVUKPtr<ICalibrationConstantsFunctional>(CreateCalibrationConstantsFunctionalFTMS2());
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorFTMS2>();

} // namespace Veln::QEL::Transformation
