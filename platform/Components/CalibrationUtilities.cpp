// The calibration utilities service (see the header).
#include "CalibrationUtilities.h"

#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "interfaces/QEL/ICalibrationTransformatorRawBoundsChecker.h"

namespace Veln::QEL::Components {

using VUK::CVUKDynPtr;
using VUK::CVUKPtr;

namespace {

bool IsBoundsChecker(const CVUKPtr<ICalibrationTransformator>& layer) {
    return CVUKDynPtr<ICalibrationTransformatorIndexBoundsChecker>(layer) ||
           CVUKDynPtr<ICalibrationTransformatorRawBoundsChecker>(layer);
}

} // namespace

VUK::_Bool CalibrationUtilities::IsHPCDecorated(CVUKPtr<ICalibrationTransformator> transformator) {
    return VUK::_Bool(static_cast<bool>(GetHPCTransformator(transformator)));
}

// The HPC layer on top of a stack or under the index and raw bounds checkers on top of it. HPC
// layers and bounds checkers are decorators, so a layer that is no decorator ends the search with
// one cast (a failed cast walks the object's whole class hierarchy, the costly case).
CVUKPtr<ICalibrationTransformatorHPC>
CalibrationUtilities::GetHPCTransformator(CVUKPtr<ICalibrationTransformator> transformator) {
    for (CVUKPtr<ICalibrationTransformator> layer = transformator; layer;) {
        const CVUKDynPtr<ICalibrationTransformatorDecorator> decorator(layer);
        if (!decorator)
            return {};
        if (CVUKDynPtr<ICalibrationTransformatorHPC> hpc{layer})
            return hpc;
        if (!IsBoundsChecker(layer))
            return {};
        layer = decorator->GetDecoratee();
    }
    return {};
}

} // namespace Veln::QEL::Components
