// CalibrationTransformatorFTMS04: the rest lives in the header and the shared FTMS parts.
#include "Transformation/CalibrationTransformatorFTMS04Impl.h"

#include "registry/RegisteredTypeRecord.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {

CVUKPtr<ICalibrationConstantsFunctional> CalibrationTransformatorFTMS04::CreateDefaultFunctional() {
    return CVUKPtr<ICalibrationConstantsFunctional>(CreateCalibrationConstantsFunctionalFTMS04());
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorFTMS04>();

} // namespace Veln::QEL::Transformation
