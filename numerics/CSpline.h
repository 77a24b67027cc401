// Cubic-spline kernel: evaluation of the spline through (xa[i], ya[i]) with second derivatives
// y2a[i], and the computation of those second derivatives. Stateless; int status codes instead of
// exceptions: 1 success, 2420 empty input, 2421 sizes that do not match, 2 no memory.
// Outside [xa[0], xa[n-1]] the end interval's cubic is extended.
#pragma once

#include <vector>

namespace VELN::HRV {

inline constexpr int kSplineOk = 1;
inline constexpr int kSplineNoMemory = 2;
inline constexpr int kSplineEmpty = 2420;
inline constexpr int kSplineSizeMismatch = 2421;

class CSpline {
public:
    // y at x; 0.0 with 2420 for an empty table, with 2421 when ya or y2a differs in size from xa.
    int xy_splint(const std::vector<double>& xa, const std::vector<double>& ya,
                  const std::vector<double>& y2a, double x, double& y) const;
    // ys (resized to xs) at every xs, hunting from the previous interval; zeros with 2420 when
    // any input is empty, with 2421 when the table sizes differ.
    int xy_splint(const std::vector<double>& xa, const std::vector<double>& ya,
                  const std::vector<double>& y2a, const std::vector<double>& xs,
                  std::vector<double>& ys) const;
    // Second derivatives y2 of the spline through the nodes by the tridiagonal sweep; a start or
    // end slope above 9.9e9 means a natural end (zero second derivative). Values below 1e-10 in
    // magnitude or not finite are set to 0. 2420 with an empty y2 for fewer than two nodes, 2421
    // when ya differs in size from xa.
    int xy_spline(const std::vector<double>& xa, const std::vector<double>& ya, double yp1,
                  double ypn, std::vector<double>& y2) const;
    // Spline values over raw arrays, each interval's cubic turned into power form when the
    // interval changes. Returns 1 (also, without writing, for an empty table or count < 1);
    // zeros with 2421 when the table sizes differ.
    int xy_splint_powers(const std::vector<double>& xa, const std::vector<double>& ya,
                         const std::vector<double>& y2a, const double* xs, double* ys,
                         int count) const;
};

} // namespace VELN::HRV
