// CalibrationTransformatorTOF2Linear: everything lives in the header and the shared TOF2 parts.
#include "Transformation/CalibrationTransformatorTOF2LinearImpl.h"
