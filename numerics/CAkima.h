// Akima kernel: Hermite-cubic evaluation through (xa[i], ya[i]) with given slopes, an optional
// clamp, and the computation of Akima slopes. Stateless; int status codes: 1 success, 2431 sizes
// that do not match.
//
// Clamp modes: 0 none; >= 1 the value never falls below the smaller of the interval's two values
// (the derivative is then 0); < 0 it never rises above the larger one.
// With three or more nodes the value is constant beyond the end nodes; two nodes give the
// straight line through node 0 with node 0's slope everywhere; one node its value; none 0.
#pragma once

#include <vector>

namespace VELN::HRV {

inline constexpr int kAkimaOk = 1;
inline constexpr int kAkimaSizeMismatch = 2431;

class CAkima {
public:
    // y and dy at x; y = dy = 0 with 2431 when ya or slopes differs in size from xa.
    void xy_akima(double x, double& y, double& dy, const std::vector<double>& xa,
                  const std::vector<double>& ya, const std::vector<double>& slopes, int& status,
                  int mode) const;
    // ys and dys (resized to xs, zeros on failure) at every xs, hunting from the previous
    // interval.
    void xy_akima(const std::vector<double>& xs, std::vector<double>& ys, std::vector<double>& dys,
                  const std::vector<double>& xa, const std::vector<double>& ya,
                  const std::vector<double>& slopes, int& status, int mode) const;

    // Per-node slopes for Akima interpolation (see the source for the fit). One node: slope 0;
    // two: the chord's slope; a ya of another size than xa gives 2431.
    void akimamod(const std::vector<double>& xa, const std::vector<double>& ya,
                  std::vector<double>& slopes, int& status) const;
    // The table extended by three nodes before the first and three after the last, with values
    // on the quadratic through the three end nodes at each side. Needs at least three nodes.
    void extend_ends(const std::vector<double>& xa, const std::vector<double>& ya,
                     std::vector<double>& xe, std::vector<double>& ye) const;
    // Slope at node i of the cubic through the four nodes i0 < i1 < i2 < i3 (one of them i), and
    // the larger of the cubic's squared second derivatives at the span's two ends.
    void fit_slope(const std::vector<double>& xe, const std::vector<double>& ye, int i, int i0,
                   int i1, int i2, int i3, double& slope, double& curvature) const;
    // (c - r)^2 + (b - r)^2 + (a - r)^2.
    double sum_sq_dev(double r, double a, double b, double c) const;
};

} // namespace VELN::HRV
