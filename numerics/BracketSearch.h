// Bracketing of x between two table nodes xa[klo] <= x < xa[khi], shared by the spline and
// Akima kernels: a bisection over the whole table, and hunting from the previous bracket for
// monotone series of points (one step up or down, a fresh bisection when that is not enough).
// Indices are signed; the table must not be empty.
#pragma once

#include <vector>

namespace VELN::HRV {

// klo = 0, khi = n - 1, then halving while more than one interval remains (only for n > 2).
inline void BracketByBisection(const std::vector<double>& xa, double x, int& klo, int& khi) {
    klo = 0;
    khi = static_cast<int>(xa.size()) - 1;
    if (khi <= 1)
        return;
    while (khi - klo > 1) {
        const int k = (khi + klo) / 2;
        if (x >= xa[k])
            klo = k;
        else
            khi = k;
    }
}

// Moves the bracket towards x; true when it changed (the caller recomputes its interval data).
inline bool HuntBracket(const std::vector<double>& xa, double x, int& klo, int& khi) {
    const int last = static_cast<int>(xa.size()) - 1;
    if (x > xa[khi] && khi < last) {
        ++klo;
        ++khi;
        if (x > xa[khi] && khi != last)
            BracketByBisection(xa, x, klo, khi);
        return true;
    }
    if (x < xa[klo] && klo >= 1) {
        --klo;
        --khi;
        if (x < xa[klo] && klo != 0)
            BracketByBisection(xa, x, klo, khi);
        return true;
    }
    return false;
}

} // namespace VELN::HRV
