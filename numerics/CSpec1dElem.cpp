// The geometric element of every one-interval function.
#include "numerics/CSpec1dElem.h"

#include "numerics/CFunctionImp.h"

#include <cmath>

namespace VELN::HRV {

// Tests and measures the interval between the owner's points 0 and 1, reading them anew on each
// call. Both ends count as inside, and the points may stand in either order: with 5 and 1, x = 3
// passes the second comparison.
int CSpec1dElem::Contains(const CFunctionImp& owner, double x) const {
    const double x0 = owner.PointX(0);
    const double x1 = owner.PointX(1);
    return ((x0 <= x && x <= x1) || (x1 <= x && x <= x0)) ? 1 : 0;
}

double CSpec1dElem::Length(const CFunctionImp& owner) const {
    return std::fabs(owner.PointX(1) - owner.PointX(0));
}

} // namespace VELN::HRV
