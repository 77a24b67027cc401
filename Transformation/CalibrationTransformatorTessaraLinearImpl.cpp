// CalibrationTransformatorTessaraLinear: everything lives in the header and the shared Tessara
// parts.
#include "Transformation/CalibrationTransformatorTessaraLinearImpl.h"
