// CalibrationTransformatorFTMS15: everything lives in the header and the shared FTMS parts.
#include "Transformation/CalibrationTransformatorFTMS15Impl.h"
