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

// The layer under the index and raw bounds checkers on top of a stack.
CVUKPtr<ICalibrationTransformator> BelowBoundsCheckers(CVUKPtr<ICalibrationTransformator> layer) {
    while (layer && IsBoundsChecker(layer))
        layer = CVUKDynPtr<ICalibrationTransformatorDecorator>(layer)->GetDecoratee();
    return layer;
}

} // namespace

VUK::_Bool CalibrationUtilities::IsHPCDecorated(CVUKPtr<ICalibrationTransformator> transformator) {
    return VUK::_Bool(static_cast<bool>(GetHPCTransformator(transformator)));
}

CVUKPtr<ICalibrationTransformatorHPC>
CalibrationUtilities::GetHPCTransformator(CVUKPtr<ICalibrationTransformator> transformator) {
    return CVUKDynPtr<ICalibrationTransformatorHPC>(BelowBoundsCheckers(transformator));
}

} // namespace Veln::QEL::Components
