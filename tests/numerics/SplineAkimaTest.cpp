// Cubic spline and Akima functions (types 3, 10, 11) and their kernels, worked out by hand.
#include "FunctionTestSupport.h"
#include "numerics/CAkima.h"
#include "numerics/CBaseException.h"
#include "numerics/CFunction.h"
#include "numerics/CSpline.h"

#include <gtest/gtest.h>

#include <cmath>

using VELN::HRV::CAkima;
using VELN::HRV::CFunction;
using VELN::HRV::CSpline;
using VELN::HRV::EXCEPTION::CBaseException;

using numerics_test::MakeFunction;

// Nodes {0, 1, 2}, values {0, 1, 0}, second derivatives {0, -3, 0}. At 0.5: A = B = 0.5,
// y = ((0.125 - 0.5) * -3) / 6 + 0.5 = 0.6875. At 3 (end cubic extended): A = -1, B = 2,
// y = ((-1 + 1) * -3) / 6 - 1 = -1; likewise at -1.
TEST(SplineAkima, SplineValues) {
    const CFunction f = MakeFunction(3, {0.0, 1.0, 2.0}, {0.0, 1.0, 0.0, 0.0, -3.0, 0.0});
    const std::vector<std::pair<double, double>> cases = {
        {0.5, 0.6875}, {1.5, 0.6875}, {1.0, 1.0}, {3.0, -1.0}, {-1.0, -1.0}};
    for (const auto& [x, y] : cases)
        EXPECT_DOUBLE_EQ(f(x, 1), y) << x;
    std::vector<double> ys;
    f.Evaluate({1.5, 0.5, 3.0}, ys);
    ASSERT_EQ(ys.size(), 3u);
    EXPECT_NEAR(ys[0], 0.6875, 1e-15);
    EXPECT_NEAR(ys[1], 0.6875, 1e-15);
    EXPECT_NEAR(ys[2], -1.0, 1e-15);
}

TEST(SplineAkima, SplineRequiresTwiceAsManyValuesAsNodes) {
    std::uint32_t status = 0;
    try {
        CFunction(3, {0.0, 1.0, 2.0}, {0, 1, 0, 0, 0}, status);
        ADD_FAILURE() << "no exception";
    } catch (const CBaseException& e) {
        EXPECT_EQ(e.GetLine(), 119u);
        EXPECT_EQ(e.GetFile(), ".\\CSpec1dCubicSplineElem");
        EXPECT_STREQ(e.what(), "not initialized correctly, 2*xValues.size() != yValues.size()");
    }
    EXPECT_EQ(status, 2101u);
}

TEST(SplineAkima, SplineKernelChecksSizes) {
    const CSpline spline;
    double y = 5.0;
    EXPECT_EQ(spline.xy_splint({0, 1, 2}, {0, 1}, {0, 0, 0}, 0.5, y), 2421);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(spline.xy_splint({0, 1, 2}, {0, 1, 2}, {0}, 0.5, y), 2421);
    EXPECT_EQ(spline.xy_splint({}, {}, {}, 0.5, y), 2420);

    std::vector<double> ys; // not pre-sized: the kernel sizes it
    EXPECT_EQ(spline.xy_splint({0, 1, 2}, {0, 1, 0}, {0, -3, 0}, {0.5, 1.5}, ys), 1);
    EXPECT_EQ(ys.size(), 2u);
    EXPECT_EQ(spline.xy_splint({}, {}, {}, {0.5, 1.5}, ys), 2420);
    EXPECT_EQ(ys, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(spline.xy_splint({0, 1, 2}, {0, 1, 0}, {0, 0}, {0.5}, ys), 2421);

    // The power-form evaluator reports a short second-derivative table instead of success.
    const double xs[] = {0.5, 1.5};
    double raw[] = {5.0, 5.0};
    EXPECT_EQ(spline.xy_splint_powers({0, 1, 2}, {0, 1, 0}, {0, -3}, xs, raw, 2), 2421);
    EXPECT_EQ(raw[0], 0.0);
    EXPECT_EQ(raw[1], 0.0);
}

// Natural spline through (0, 0), (1, 1), (2, 0): sig = 0.5, p = 2, y2[1] = -0.25,
// u[1] = (6 * (-1 - 1) / 2) / 2 = -3, back substitution y2 = {0, -3, 0}.
TEST(SplineAkima, SecondDerivativesAndPowerForm) {
    const CSpline spline;
    std::vector<double> y2;
    EXPECT_EQ(spline.xy_spline({0, 1, 2}, {0, 1, 0}, 1e10, 1e10, y2), 1);
    EXPECT_EQ(y2, (std::vector<double>{0.0, -3.0, 0.0}));
    EXPECT_EQ(spline.xy_spline({1.0}, {1.0}, 1e10, 1e10, y2), 2420);
    EXPECT_TRUE(y2.empty());

    const std::vector<double> xa = {0.0, 0.7, 1.5, 2.0, 3.1};
    const std::vector<double> ya = {1.0, -0.5, 2.0, 0.25, 1.5};
    ASSERT_EQ(spline.xy_spline(xa, ya, 0.3, -1.0, y2), 1);
    const std::vector<double> xs = {0.1, 0.9, 2.9, 1.7, -0.2, 3.5};
    std::vector<double> viaHunt;
    spline.xy_splint(xa, ya, y2, xs, viaHunt);
    std::vector<double> viaPowers(xs.size());
    EXPECT_EQ(spline.xy_splint_powers(xa, ya, y2, xs.data(), viaPowers.data(),
                                      static_cast<int>(xs.size())),
              1);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        double scalar = 0.0;
        spline.xy_splint(xa, ya, y2, xs[i], scalar);
        EXPECT_NEAR(viaHunt[i], scalar, 1e-12) << xs[i];
        EXPECT_NEAR(viaPowers[i], scalar, 1e-12) << xs[i];
    }
    // The clamped start slope is met: central difference at 0.
    double left = 0.0, right = 0.0;
    spline.xy_splint(xa, ya, y2, 1e-7, right);
    spline.xy_splint(xa, ya, y2, -1e-7, left);
    EXPECT_NEAR((right - left) / 2e-7, 0.3, 1e-6);
}

// Nodes {0, 1, 2}, values {0, 1, 0}, slopes {1, 0, -1}. At 0.5 (k = 0): m = 1, c2 = 1,
// q = -0.5, y = ((q + c2) 0.5 + 1) 0.5 = 0.625, dy = (3q + 2 c2) 0.5 + 1 = 1.25.
TEST(SplineAkima, AkimaValues) {
    const CFunction f = MakeFunction(10, {0.0, 1.0, 2.0}, {0.0, 1.0, 0.0, 1.0, 0.0, -1.0});
    EXPECT_EQ(f(0.5, 1), 0.625);
    EXPECT_EQ(f(1.5, 1), 0.625);
    EXPECT_EQ(f(-1.0, 1), 0.0);
    EXPECT_EQ(f(5.0, 1), 0.0);

    const CAkima akima;
    double y = 0.0, dy = 0.0;
    int status = 0;
    akima.xy_akima(0.5, y, dy, {0, 1, 2}, {0, 1, 0}, {1, 0, -1}, status, 0);
    EXPECT_EQ(dy, 1.25);
    EXPECT_EQ(status, 1);
}

// Values {0, 0, 1}, slopes {-1, 0, 0}: at 0.5, m = 0, c2 = 2, q = -0.5, y = -0.125. The
// position-constrained element clamps to min(0, 0) = 0; a lower bound 0.7 lifts everything.
TEST(SplineAkima, AkimaClampAndLowerBound) {
    const std::vector<double> nodes = {0.0, 1.0, 2.0};
    const std::vector<double> data = {0.0, 0.0, 1.0, -1.0, 0.0, 0.0};
    EXPECT_EQ(MakeFunction(10, nodes, data)(0.5, 1), -0.125);
    EXPECT_EQ(MakeFunction(11, nodes, data)(0.5, 1), 0.0);

    std::vector<double> bounded = data;
    bounded.push_back(0.7);
    const CFunction f = MakeFunction(10, nodes, bounded);
    EXPECT_EQ(f(0.5, 1), 0.7);
    std::vector<double> ys;
    f.Evaluate({0.5, 1.5, 5.0}, ys);
    for (double v : ys)
        EXPECT_GE(v, 0.7);
}

// Two nodes: the straight line through node 0 with slope s[0], beyond both nodes too.
TEST(SplineAkima, TwoNodeAkimaIsALine) {
    const CFunction f = MakeFunction(10, {0.0, 2.0}, {1.0, 5.0, 3.0, 0.0});
    EXPECT_EQ(f(-1.0, 1), -2.0);
    EXPECT_EQ(f(4.0, 1), 13.0);
}

TEST(SplineAkima, VectorAkimaMatchesScalarOnJumpingSeries) {
    std::vector<double> nodes, data;
    for (int i = 0; i < 12; ++i)
        nodes.push_back(i * 0.5 + 0.01 * i * i);
    for (double x : nodes)
        data.push_back(std::sin(x));
    for (double x : nodes)
        data.push_back(std::cos(x));
    const CFunction f = MakeFunction(10, nodes, data);
    const std::vector<double> xs = {6.0, 5.9, 1.1, 0.2, 4.4, 4.3, -1.0, 7.0, 2.2};
    std::vector<double> ys;
    f.Evaluate(xs, ys);
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(ys[i], f(xs[i], 1), 1e-13) << xs[i];
}

// Short value lists raise the toolbox exception instead of reading past them.
TEST(SplineAkima, AkimaRejectsShortValueLists) {
    std::uint32_t status = 0;
    try {
        CFunction(10, {0.0, 1.0, 2.0}, {0.0, 1.0, 0.0, 1.0}, status);
        ADD_FAILURE() << "no exception";
    } catch (const CBaseException& e) {
        EXPECT_EQ(e.GetKind(), 0u);
        EXPECT_EQ(e.GetFile(), ".\\CSpec1dAkimaElem");
    }
    EXPECT_EQ(status, 2101u);
    EXPECT_THROW(CFunction(11, {0.0, 1.0}, {0.0}, status), CBaseException);
}

// A size mismatch is a failure (2431) with zeroed outputs, in both kernel forms.
TEST(SplineAkima, AkimaKernelChecksSizes) {
    const CAkima akima;
    double y = 5.0, dy = 5.0;
    int status = 0;
    akima.xy_akima(0.5, y, dy, {0, 1, 2}, {0, 1}, {1, 0, -1}, status, 0);
    EXPECT_EQ(status, 2431);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(dy, 0.0);
    akima.xy_akima(0.5, y, dy, {0, 1, 2}, {0, 1, 0}, {1, 0}, status, 0);
    EXPECT_EQ(status, 2431);

    std::vector<double> ys, dys;
    akima.xy_akima({0.5, 1.0}, ys, dys, {0, 1, 2}, {0, 1, 0}, {1}, status, 0);
    EXPECT_EQ(status, 2431);
    EXPECT_EQ(ys, (std::vector<double>{0.0, 0.0}));
}

// Slopes fitted to data on a quadratic: the extension and every cubic reproduce the quadratic,
// so each node's slope is 2x. One node gives 0, two nodes the chord.
TEST(SplineAkima, AkimaSlopeFit) {
    const CAkima akima;
    const std::vector<double> xa = {0.0, 1.0, 2.5, 3.0, 4.5, 6.0};
    std::vector<double> ya;
    for (double x : xa)
        ya.push_back(x * x);
    std::vector<double> slopes;
    int status = 0;
    akima.akimamod(xa, ya, slopes, status);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(slopes.size(), xa.size());
    for (std::size_t i = 0; i < xa.size(); ++i)
        EXPECT_NEAR(slopes[i], 2 * xa[i], 1e-9) << xa[i];

    akima.akimamod({3.0}, {1.0}, slopes, status);
    EXPECT_EQ(slopes, (std::vector<double>{0.0}));
    akima.akimamod({1.0, 3.0}, {1.0, 5.0}, slopes, status);
    EXPECT_EQ(slopes, (std::vector<double>{2.0, 2.0}));
    akima.akimamod({0.0, 1.0, 2.0}, {1.0, 2.0}, slopes, status);
    EXPECT_EQ(status, 2431);
    akima.akimamod({0.0, 1.0, 2.0}, {1.0, 1.0, 1.0}, slopes, status);
    EXPECT_EQ(slopes, (std::vector<double>{0.0, 0.0, 0.0}));

    // Extension points 3x0 - 2x2, 2x0 - x2, 2x0 - x1 and mirrored, on the end quadratics.
    std::vector<double> xe, ye;
    akima.extend_ends({0.0, 1.0, 2.0}, {0.0, 1.0, 4.0}, xe, ye);
    EXPECT_EQ(xe, (std::vector<double>{-4, -2, -1, 0, 1, 2, 3, 4, 6}));
    EXPECT_EQ(ye, (std::vector<double>{16, 4, 1, 0, 1, 4, 9, 16, 36}));
    EXPECT_EQ(akima.sum_sq_dev(1.0, 2.0, 3.0, 4.0), 14.0);
}
