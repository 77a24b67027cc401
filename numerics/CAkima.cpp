// Akima kernel.
//
// The slope fit (akimamod) is this library's own variant of a weighted local-cubic estimate:
// - The table is extended by three nodes at each end (extend_ends), placed at 3x0 - 2x2,
//   2x0 - x2, 2x0 - x1 before the first node and mirrored after the last, with values on the
//   quadratic through the three end nodes, so that every original node has three neighbours on
//   each side.
// - For node i, six cubics are fitted, each through i and three of its neighbours within three
//   places: the four runs of four consecutive nodes that contain i, (i-3..i), (i-2..i+1),
//   (i-1..i+2), (i..i+3), and the two balanced sets {i-2, i-1, i, i+2} and {i-2, i, i+1, i+2}.
// - fit_slope gives each cubic's slope at i and its curvature, the larger squared second
//   derivative at the ends of its span. A fit's weight is 1 / (curvature + 1e-200), divided by
//   the largest such weight of the node and by the deviation sum_sq_dev of the three neighbour
//   values from the node's value (plus 1e-200, so flat data stays finite).
// - The node's slope is the weighted mean of the six slopes.
// Data on a quadratic is reproduced exactly (every cubic and the extension are that quadratic),
// which is what the tests fix.
#include "numerics/CAkima.h"

#include "numerics/BracketSearch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace VELN::HRV {

namespace {
constexpr double kTiny = 1e-200;
constexpr int kExtension = 3;

// Hermite cubic on interval k of the table with slopes s.
void HermiteOnInterval(const std::vector<double>& xa, const std::vector<double>& ya,
                       const std::vector<double>& s, int k, double x, double& y, double& dy) {
    const double h = xa[k + 1] - xa[k];
    const double inv = 1 / h;
    const double dx = x - xa[k];
    const double m = (ya[k + 1] - ya[k]) / h;
    const double c2 = (3 * m - 2 * s[k] - s[k + 1]) * inv;
    const double q = (s[k + 1] + s[k] - 2 * m) * inv * inv * dx;
    y = ((q + c2) * dx + s[k]) * dx + ya[k];
    dy = (3 * q + 2 * c2) * dx + s[k];
}

void Clamp(double low, double high, int mode, double& y, double& dy) {
    if (mode >= 1) {
        const double bound = std::min(low, high);
        if (y < bound) {
            y = bound;
            dy = 0.0;
        }
    } else if (mode < 0) {
        const double bound = std::max(low, high);
        if (y > bound) {
            y = bound;
            dy = 0.0;
        }
    }
}

bool SizesMatch(const std::vector<double>& xa, const std::vector<double>& ya,
                const std::vector<double>& slopes) {
    return ya.size() == xa.size() && slopes.size() == xa.size();
}

// Value of the quadratic through (x0, y0), (x1, y1), (x2, y2) at x (Newton form).
double Quadratic(double x0, double y0, double x1, double y1, double x2, double y2, double x) {
    const double d01 = (y1 - y0) / (x1 - x0);
    const double d12 = (y2 - y1) / (x2 - x1);
    const double d012 = (d12 - d01) / (x2 - x0);
    return y0 + (x - x0) * (d01 + (x - x1) * d012);
}
} // namespace

void CAkima::xy_akima(double x, double& y, double& dy, const std::vector<double>& xa,
                      const std::vector<double>& ya, const std::vector<double>& slopes, int& status,
                      int mode) const {
    status = kAkimaOk;
    if (!SizesMatch(xa, ya, slopes)) {
        status = kAkimaSizeMismatch;
        y = dy = 0.0;
        return;
    }
    const int n = static_cast<int>(xa.size());
    if (n >= 3) {
        if (x < xa[0]) {
            y = ya[0];
            dy = 0.0;
            return;
        }
        if (x > xa[n - 1]) {
            y = ya[n - 1];
            dy = 0.0;
            return;
        }
        int k = 0;
        while (k + 1 < n - 1 && x >= xa[k + 1])
            ++k;
        HermiteOnInterval(xa, ya, slopes, k, x, y, dy);
        Clamp(ya[k], ya[k + 1], mode, y, dy);
    } else if (n == 2) {
        y = (x - xa[0]) * slopes[0] + ya[0];
        dy = slopes[0];
        Clamp(ya[0], ya[1], mode, y, dy);
    } else if (n == 1) {
        y = ya[0];
        dy = 0.0;
    } else {
        y = dy = 0.0;
    }
}

void CAkima::xy_akima(const std::vector<double>& xs, std::vector<double>& ys,
                      std::vector<double>& dys, const std::vector<double>& xa,
                      const std::vector<double>& ya, const std::vector<double>& slopes, int& status,
                      int mode) const {
    status = kAkimaOk;
    ys.assign(xs.size(), 0.0);
    dys.assign(xs.size(), 0.0);
    if (!SizesMatch(xa, ya, slopes)) {
        status = kAkimaSizeMismatch;
        return;
    }
    const int n = static_cast<int>(xa.size());
    if (n < 3) {
        for (std::size_t i = 0; i < xs.size(); ++i)
            xy_akima(xs[i], ys[i], dys[i], xa, ya, slopes, status, mode);
        return;
    }
    if (xs.empty())
        return;
    int klo = 0;
    int khi = 0;
    BracketByBisection(xa, xs[0], klo, khi);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double x = xs[i];
        HuntBracket(xa, x, klo, khi);
        if (x < xa[0]) {
            ys[i] = ya[0];
        } else if (x > xa[n - 1]) {
            ys[i] = ya[n - 1];
        } else {
            HermiteOnInterval(xa, ya, slopes, klo, x, ys[i], dys[i]);
            Clamp(ya[klo], ya[khi], mode, ys[i], dys[i]);
        }
    }
}

void CAkima::extend_ends(const std::vector<double>& xa, const std::vector<double>& ya,
                         std::vector<double>& xe, std::vector<double>& ye) const {
    const std::size_t n = xa.size();
    xe.assign(n + 2 * kExtension, 0.0);
    ye.assign(n + 2 * kExtension, 0.0);
    std::copy(xa.begin(), xa.end(), xe.begin() + kExtension);
    std::copy(ya.begin(), ya.end(), ye.begin() + kExtension);
    const double x0 = xa[0], x1 = xa[1], x2 = xa[2];
    const double z0 = xa[n - 1], z1 = xa[n - 2], z2 = xa[n - 3];
    const std::array<double, kExtension> before = {3 * x0 - 2 * x2, 2 * x0 - x2, 2 * x0 - x1};
    const std::array<double, kExtension> after = {2 * z0 - z1, 2 * z0 - z2, 3 * z0 - 2 * z2};
    for (int j = 0; j < kExtension; ++j) {
        xe[j] = before[j];
        ye[j] = Quadratic(x0, ya[0], x1, ya[1], x2, ya[2], before[j]);
        xe[n + kExtension + j] = after[j];
        ye[n + kExtension + j] = Quadratic(z0, ya[n - 1], z1, ya[n - 2], z2, ya[n - 3], after[j]);
    }
}

void CAkima::fit_slope(const std::vector<double>& xe, const std::vector<double>& ye, int i, int i0,
                       int i1, int i2, int i3, double& slope, double& curvature) const {
    const double x0 = xe[i0], x1 = xe[i1], x2 = xe[i2], x3 = xe[i3];
    // Newton divided differences of the cubic through the four nodes.
    const double d01 = (ye[i1] - ye[i0]) / (x1 - x0);
    const double d12 = (ye[i2] - ye[i1]) / (x2 - x1);
    const double d23 = (ye[i3] - ye[i2]) / (x3 - x2);
    const double d012 = (d12 - d01) / (x2 - x0);
    const double d123 = (d23 - d12) / (x3 - x1);
    const double d0123 = (d123 - d012) / (x3 - x0);
    const auto firstDerivative = [&](double x) {
        return d01 + d012 * ((x - x0) + (x - x1)) +
               d0123 * ((x - x1) * (x - x2) + (x - x0) * (x - x2) + (x - x0) * (x - x1));
    };
    const auto secondDerivative = [&](double x) {
        return 2 * d012 + 2 * d0123 * ((x - x0) + (x - x1) + (x - x2));
    };
    slope = firstDerivative(xe[i]);
    const double atStart = secondDerivative(x0);
    const double atEnd = secondDerivative(x3);
    curvature = std::max(atStart * atStart, atEnd * atEnd);
}

double CAkima::sum_sq_dev(double r, double a, double b, double c) const {
    return (c - r) * (c - r) + (b - r) * (b - r) + (a - r) * (a - r);
}

void CAkima::akimamod(const std::vector<double>& xa, const std::vector<double>& ya,
                      std::vector<double>& slopes, int& status) const {
    status = kAkimaOk;
    const std::size_t n = xa.size();
    slopes.assign(n, 0.0);
    if (n >= 2 && ya.size() != n) {
        status = kAkimaSizeMismatch;
        return;
    }
    if (n < 2)
        return;
    if (n == 2) {
        slopes[0] = slopes[1] = (ya[1] - ya[0]) / (xa[1] - xa[0]);
        return;
    }
    std::vector<double> xe;
    std::vector<double> ye;
    extend_ends(xa, ya, xe, ye);
    // Neighbour offsets of the six fitted cubics.
    constexpr std::array<std::array<int, 3>, 6> kFits = {{
        {-3, -2, -1},
        {-2, -1, 1},
        {-1, 1, 2},
        {1, 2, 3},
        {-2, -1, 2},
        {-2, 1, 2},
    }};
    for (std::size_t node = 0; node < n; ++node) {
        const int i = static_cast<int>(node) + kExtension;
        std::array<double, 6> fitSlopes{};
        std::array<double, 6> weights{};
        std::array<double, 6> deviations{};
        for (std::size_t f = 0; f < kFits.size(); ++f) {
            std::array<int, 4> idx = {i, i + kFits[f][0], i + kFits[f][1], i + kFits[f][2]};
            std::sort(idx.begin(), idx.end());
            double curvature = 0.0;
            fit_slope(xe, ye, i, idx[0], idx[1], idx[2], idx[3], fitSlopes[f], curvature);
            weights[f] = 1 / (curvature + kTiny);
            deviations[f] =
                sum_sq_dev(ye[i], ye[i + kFits[f][0]], ye[i + kFits[f][1]], ye[i + kFits[f][2]]);
        }
        const double largest = *std::max_element(weights.begin(), weights.end());
        double weightSum = 0.0;
        double slopeSum = 0.0;
        for (std::size_t f = 0; f < kFits.size(); ++f) {
            const double w = weights[f] / largest / (deviations[f] + kTiny);
            weightSum += w;
            slopeSum += w * fitSlopes[f];
        }
        slopes[node] = slopeSum / weightSum;
    }
}

} // namespace VELN::HRV
