// CalibrationTransformatorTOFQuadratic: everything lives in the header and the shared TOF parts.
#include "Transformation/CalibrationTransformatorTOFQuadraticImpl.h"
