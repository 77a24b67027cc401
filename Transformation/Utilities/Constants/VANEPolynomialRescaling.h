// The computations the VANE2 and VANE3 polynomials share: the list item nearest to a target value
// and the rescaling of a Simple polynomial to a new reference value.
#pragma once

#include <vector>

#include "interfaces/QEL/ICalibrationPolynomialSimple.h"
#include "interfaces/VUK/IObjectCollection.h"

namespace Veln::QEL::Transformation {

/// The items of `collection` as Simple polynomials, in order; an empty collection pointer holds
/// none. An item that is no Simple polynomial raises a framework error naming `function`.
std::vector<CVUKPtr<ICalibrationPolynomialSimple>>
SimplePolynomialItems(const CVUKPtr<VUK::IObjectCollection>& collection, const char* source,
                      const char* function);

/// Index of the item whose Parameter0 is nearest to `target`: item 0 first, a later item wins only
/// when strictly nearer (so the lowest index wins a tie and a NaN distance never wins). The list
/// must not be empty.
std::size_t NearestItem(const std::vector<CVUKPtr<ICalibrationPolynomialSimple>>& items,
                        double target);

/// Rescales `from` (reference value P = its Parameter0, coefficients c) into `to` for the target
/// value V, when P > 1e-12 and V > 1e-12 (else `to` is left as it is):
///   square root (ratio r = sqrt(V / P), u = sqrt(P / V)): ends times r, d_i = r u^i c_i;
///   linear (r = V / P, u = P / V):                        ends times r, d_i = r u^i c_i;
/// then to.Parameter0 = V. The factor starts at r and is multiplied by u after each element.
/// Returns whether it applied. `to` may be `from`.
bool RescaleSimplePolynomial(ICalibrationPolynomialSimple& from, ICalibrationPolynomialSimple& to,
                             double target, bool squareRoot);

} // namespace Veln::QEL::Transformation
