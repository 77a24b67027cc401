// CalibrationTransformatorFTMS36: the rest lives in the header and the shared FTMS parts.
#include "Transformation/CalibrationTransformatorFTMS36Impl.h"

#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {

CVUKPtr<ICalibrationConstantsFunctional> CalibrationTransformatorFTMS36::CreateDefaultFunctional() {
    CVUKPtr<ICalibrationConstantsFunctional> functional = CreateDefaultFTMS1356Functional();
    if (functional)
        functional->SetCalibMode(3);
    return functional;
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationTransformatorFTMS36>();

} // namespace Veln::QEL::Transformation
