// The simple calibration polynomial: a coefficient list and three general parameters; the VANE
// polynomials derive from it. Its text is the simple-polynomial text of the calibration format.
#pragma once

#include <vector>

#include "ICalibrationPolynomial.h"

namespace Veln::QEL {

class VUK_VISIBLE ICalibrationPolynomialSimple : public virtual ICalibrationPolynomial {
public:
    /// Replaces the coefficient list by a copy of `coefficients`.
    virtual void SetCoefficients(const std::vector<double>& coefficients) = 0;
};

/// Class GUID of CalibrationPolynomialSimple.
inline constexpr VUK::VUK_GUID kCalibrationPolynomialSimpleGuid =
    VUK::GuidFromText("5f96c402-6530-43c4-a750-714139490ab4");

} // namespace Veln::QEL
