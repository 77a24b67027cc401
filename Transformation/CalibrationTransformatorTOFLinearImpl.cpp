// CalibrationTransformatorTOFLinear: everything lives in the header and the shared TOF parts.
#include "Transformation/CalibrationTransformatorTOFLinearImpl.h"
