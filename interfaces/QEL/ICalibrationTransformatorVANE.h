// The VANE layers: decorators over a TOF transformator that replace the relation between raw and
// mass by numeric functions built from a VANE polynomial; index and raw are converted by the
// decoratee unchanged.
#pragma once

#include "ICalibrationPolynomialVANE.h"
#include "ICalibrationTransformatorDecorator.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationTransformatorVANE
    : public virtual ICalibrationTransformator,
      public virtual ICalibrationTransformatorDecorator {
public:
    /// The held polynomial itself (shared).
    virtual CVUKPtr<ICalibrationPolynomialVANE> GetVANEPolynomial() = 0;
    /// Holds a copy of `polynomial` of the layer's own kind and rebuilds the functions; another
    /// kind, or an empty pointer, raises "type casting problem" and leaves no polynomial.
    virtual void SetVANEPolynomial(CVUKPtr<ICalibrationPolynomialVANE> polynomial) = 0;
};

} // namespace Veln::QEL
