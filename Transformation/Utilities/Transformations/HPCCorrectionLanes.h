// The HPC correction H and its inverse over a block of the array loops (the block forms of
// VectorBlocks.h), with the scalar evaluation's bits.
//
// H is the HPC-extended polynomial of the toolbox (numerics/HPCExtendedPolynomial.h): P(x) inside
// [lo - 1e-10, hi + 1e-10], (P(edge) - edge) exp(-(d c d)) + x outside, and its slope. A block is
// evaluated pass by pass over arrays of its lanes (one Horner step of all lanes at a time), which
// vectorises whatever the degree; the exponential of the lanes outside the range is the scalar
// evaluation's (HPCFade), called lane by lane, since a vector exponential would not give its bits.
//
// The inverse runs the scalar inversion's steps in every lane side by side:
//  1. the first guess x0 = (v - H(v)) + v, taken where |v - H(x0)| < 1e-5;
//  2. for the other lanes the root search on [v - w, v + w] from its midpoint: the bracket test,
//     then Newton steps while the residual exceeds the element's tolerance. A lane leaves the
//     search when it converges; a lane whose bracket holds no sign change, or whose Newton steps
//     end without converging (the scalar search would bisect then), is finished by the scalar
//     inversion, a non-throwing form that returns NaN where the scalar one raises.
// Lanes still searching are packed together once fewer than a quarter of them remain, so that a
// lane that needs many more steps than the others does not keep the whole block stepping.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "Transformation/Utilities/Transformations/VectorBlocks.h"
#include "numerics/HPCExtendedPolynomial.h"
#include "numerics/NewtonBisection.h"

#define QEL_HPC_LANES [[gnu::always_inline]] inline

namespace Veln::QEL::Transformation {

/// What the lanes of one correction read; everything the scalar evaluation computes on each call
/// from the coefficients and the range (the slack ends, the slope's coefficients, the edges'
/// excess over the identity) is computed once, with the same operations.
class HPCCorrectionLanes {
public:
    /// Accept the first guess when H(guess) is this close to the value (m/z).
    static constexpr double kGuessTolerance = 1e-5;

    explicit HPCCorrectionLanes(const VELN::HRV::HPCExtendedPolynomial& h)
        : coefficients_(h.coefficients), slopeCoefficients_(h.coefficients.size(), 0.0),
          degree_(h.degree), lo_(h.lo), hi_(h.hi), loSlack_(h.lo - VELN::HRV::kPolynomRangeSlack),
          hiSlack_(h.hi + VELN::HRV::kPolynomRangeSlack), damping_(h.damping),
          twiceDamping_(h.damping * 2),
          loExcess_(VELN::HRV::HornerValue(h.coefficients, h.degree, h.lo) - h.lo),
          hiExcess_(VELN::HRV::HornerValue(h.coefficients, h.degree, h.hi) - h.hi) {
        for (int i = 0; i <= degree_; ++i)
            slopeCoefficients_[i] = i * coefficients_[i];
    }

    /// out[k] := H(in[k]) for k < count.
    template <class Input>
    QEL_HPC_LANES void ApplyBlock(const Input in, double* out, std::int64_t count) const {
        double x[kVectorBlock];
        for (std::int64_t k = 0; k < count; ++k)
            x[k] = static_cast<double>(in[k]);
        Evaluate<false>(x, out, nullptr, count);
    }

    /// out[k] := the mass m with H(m) = in[k], searched on in[k] -+ width; finish(v) inverts a
    /// value the lanes leave to the scalar inversion.
    template <class Input, class Finish>
    QEL_HPC_LANES void InvertBlock(const Input in, double* out, std::int64_t count, double width,
                                   const Finish& finish) const {
        double v[kVectorBlock];
        double h[kVectorBlock];
        for (std::int64_t k = 0; k < count; ++k)
            v[k] = static_cast<double>(in[k]);
        Evaluate<false>(v, h, nullptr, count);
#pragma omp simd
        for (std::int64_t k = 0; k < count; ++k)
            out[k] = (v[k] - h[k]) + v[k];
        Evaluate<false>(out, h, nullptr, count);
        Search search;
        for (std::int64_t k = 0; k < count; ++k) {
            search.index[search.count] = static_cast<std::int32_t>(k);
            search.value[search.count] = v[k];
            search.count += !(std::fabs(v[k] - h[k]) < kGuessTolerance);
        }
        if (search.count == 0)
            return;
        Solve(search, width, out);
        for (std::int64_t j = 0; j < search.unfinished; ++j) {
            const std::int32_t k = search.unfinishedIndex[j];
            out[k] = finish(v[k]);
        }
    }

private:
    enum : std::int64_t { kSearching = 0, kConverged = 1, kUnfinished = 2 };

    /// The lanes of a block that search for their root, packed: lane j is element index[j].
    struct Search {
        std::int64_t count = 0;
        std::int32_t index[kVectorBlock];
        double value[kVectorBlock]; // v
        double x[kVectorBlock];     // the current point
        double r[kVectorBlock];     // H(x) - v
        double d[kVectorBlock];     // H'(x)
        double a[kVectorBlock];     // bracket
        double b[kVectorBlock];
        double tol[kVectorBlock];
        std::int64_t state[kVectorBlock];
        std::int64_t unfinished = 0; // elements left to the scalar inversion
        std::int32_t unfinishedIndex[kVectorBlock];
    };

    /// value[k] := H(x[k]) and, with kSlope, slope[k] := H'(x[k]), for k < count.
    template <bool kSlope>
    QEL_HPC_LANES void Evaluate(const double* __restrict x, double* __restrict value,
                                double* __restrict slope, std::int64_t count) const {
        // The usual degrees in one pass over the lanes each, the polynomial unrolled; any other
        // in one pass per coefficient.
        std::int64_t outside = 0;
        switch (degree_) {
        case 1:
            outside = Polynomial<kSlope, 1>(x, value, slope, count);
            break;
        case 2:
            outside = Polynomial<kSlope, 2>(x, value, slope, count);
            break;
        case 3:
            outside = Polynomial<kSlope, 3>(x, value, slope, count);
            break;
        case 4:
            outside = Polynomial<kSlope, 4>(x, value, slope, count);
            break;
        default:
            outside = Polynomial<kSlope>(x, value, slope, count);
            break;
        }
        if (outside != 0)
            Extend<kSlope>(x, value, slope, count);
    }

    /// P(x[k]) and P'(x[k]) by Horner for the degree kDegree (value: v = cN; v = v x + ci; slope:
    /// s = N cN; s = i ci + s x for i >= 1); whether any x[k] lies outside the range.
    template <bool kSlope, int kDegree>
    QEL_HPC_LANES std::int64_t Polynomial(const double* __restrict x, double* __restrict value,
                                          double* __restrict slope, std::int64_t count) const {
        const double* c = coefficients_.data();
        const double* sc = slopeCoefficients_.data();
        std::int64_t outside = 0;
#pragma omp simd reduction(| : outside)
        for (std::int64_t k = 0; k < count; ++k) {
            const double xk = x[k];
            double v = c[kDegree];
            double s = sc[kDegree];
            for (int i = kDegree - 1; i >= 0; --i) {
                v = v * xk + c[i];
                if (i >= 1)
                    s = sc[i] + s * xk;
            }
            value[k] = v;
            if constexpr (kSlope)
                slope[k] = s;
            outside |= static_cast<std::int64_t>(!Inside(xk));
        }
        return outside;
    }

    /// The same for any degree, one pass over the lanes per coefficient.
    template <bool kSlope>
    QEL_HPC_LANES std::int64_t Polynomial(const double* __restrict x, double* __restrict value,
                                          double* __restrict slope, std::int64_t count) const {
        const double* c = coefficients_.data();
        const double* sc = slopeCoefficients_.data();
        const int n = degree_;
#pragma omp simd
        for (std::int64_t k = 0; k < count; ++k) {
            value[k] = c[n];
            if constexpr (kSlope)
                slope[k] = sc[n];
        }
        for (int i = n - 1; i >= 0; --i) {
            const double ci = c[i];
            const double si = sc[i];
#pragma omp simd
            for (std::int64_t k = 0; k < count; ++k) {
                value[k] = value[k] * x[k] + ci;
                if constexpr (kSlope)
                    slope[k] = i >= 1 ? si + slope[k] * x[k] : slope[k];
            }
        }
        std::int64_t outside = 0;
#pragma omp simd reduction(| : outside)
        for (std::int64_t k = 0; k < count; ++k)
            outside |= static_cast<std::int64_t>(!Inside(x[k]));
        return outside;
    }

    /// The lanes outside the range take the extension: (P(edge) - edge) e + x and
    /// 1 - (P(edge) - edge) (2 c d) e, with e = exp(-(d c d)) and d = x - edge.
    template <bool kSlope>
    QEL_HPC_LANES void Extend(const double* __restrict x, double* __restrict value,
                              double* __restrict slope, std::int64_t count) const {
        double e[kVectorBlock];
        for (std::int64_t k = 0; k < count; ++k) {
            const double d = x[k] - Edge(x[k]);
            e[k] = Inside(x[k]) ? 0.0 : VELN::HRV::HPCFade(-(d * damping_ * d));
        }
#pragma omp simd
        for (std::int64_t k = 0; k < count; ++k) {
            const bool below = x[k] < lo_;
            const double edge = Select(below, lo_, hi_);
            const double excess = Select(below, loExcess_, hiExcess_);
            const double d = x[k] - edge;
            const bool inside = Inside(x[k]);
            value[k] = Select(inside, value[k], excess * e[k] + x[k]);
            if constexpr (kSlope)
                slope[k] = Select(inside, slope[k], 1 - excess * (twiceDamping_ * d) * e[k]);
        }
    }

    // Conditions are combined with & and |, not && and ||: a branch per lane would keep the loops
    // scalar.
    QEL_HPC_LANES bool Inside(double x) const {
        return (loSlack_ <= x) & (x <= hiSlack_);
    }
    QEL_HPC_LANES double Edge(double x) const {
        return Select(x < lo_, lo_, hi_);
    }

    /// The root search of the lanes in `search`, writing the converged roots to out.
    QEL_HPC_LANES void Solve(Search& s, double width, double* out) const {
        double fa[kVectorBlock];
        double fb[kVectorBlock];
#pragma omp simd
        for (std::int64_t j = 0; j < s.count; ++j) {
            s.a[j] = s.value[j] - width;
            s.b[j] = s.value[j] + width;
        }
        Evaluate<false>(s.a, fa, nullptr, s.count);
        Evaluate<false>(s.b, fb, nullptr, s.count);
        std::int64_t unbracketed = 0;
#pragma omp simd reduction(+ : unbracketed)
        for (std::int64_t j = 0; j < s.count; ++j) {
            const double ra = fa[j] - s.value[j];
            const double rb = fb[j] - s.value[j];
            s.state[j] = ra * rb > 0 ? kUnfinished : kSearching;
            s.x[j] = (s.a[j] + s.b[j]) * 0.5;
            s.tol[j] = VELN::HRV::ElementInverseTolerance(s.value[j]);
            unbracketed += s.state[j] == kUnfinished;
        }
        if (unbracketed == s.count) {
            Retire(s, out);
            return;
        }
        if (unbracketed != 0)
            Pack(s, out);
        Evaluate<true>(s.x, s.r, s.d, s.count);
#pragma omp simd
        for (std::int64_t j = 0; j < s.count; ++j)
            s.r[j] = s.r[j] - s.value[j];

        double f[kVectorBlock];
        double slope[kVectorBlock];
        double previous[kVectorBlock];
        std::int64_t stepOk[kVectorBlock];
        std::int64_t searching = s.count;
        for (int step = 0; step < VELN::HRV::kNewtonMaxSteps && searching > 0; ++step) {
            // The scalar step: converged when |r| <= tol; else x - r / d, a step that leaves the
            // bracket or a slope of 1e-18 or less ending Newton.
#pragma omp simd
            for (std::int64_t j = 0; j < s.count; ++j) {
                const bool converged = std::fabs(s.r[j]) <= s.tol[j];
                const bool steep = std::fabs(s.d[j]) > VELN::HRV::kNewtonMinSlope;
                const double next = s.x[j] - Select(steep, s.r[j] / s.d[j], 0.0);
                const bool searching = s.state[j] == kSearching;
                const bool moves = searching & !converged;
                stepOk[j] = steep & !((next <= s.a[j]) | (next >= s.b[j]));
                previous[j] = s.x[j];
                s.x[j] = Select(moves, next, s.x[j]);
                s.state[j] = (searching & converged) ? kConverged : s.state[j];
            }
            Evaluate<true>(s.x, f, slope, s.count);
            searching = 0;
#pragma omp simd reduction(+ : searching)
            for (std::int64_t j = 0; j < s.count; ++j) {
                const bool moved = s.state[j] == kSearching;
                s.r[j] = Select(moved, f[j] - s.value[j], s.r[j]);
                s.d[j] = Select(moved, slope[j], s.d[j]);
                const bool ends = moved & ((stepOk[j] == 0) | (s.x[j] == previous[j]));
                s.state[j] = ends ? kUnfinished : s.state[j];
                searching += s.state[j] == kSearching;
            }
            if (searching > 0 && 4 * searching < s.count)
                Pack(s, out);
        }
        Retire(s, out);
    }

    /// Ends the search: the converged lanes' roots go to out, the other lanes' elements (still
    /// searching after the last Newton step, or unfinished) to the scalar inversion.
    static void Retire(Search& s, double* out) {
        for (std::int64_t j = 0; j < s.count; ++j) {
            out[s.index[j]] = s.x[j];
            s.unfinishedIndex[s.unfinished] = s.index[j];
            s.unfinished += s.state[j] != kConverged;
        }
        s.count = 0;
    }

    /// Takes the lanes that left the search out of it: a converged lane's root goes to out, an
    /// unfinished lane's element to the scalar inversion; the searching lanes move together.
    /// Without branches: every lane writes its point to out (a lane still searching or unfinished
    /// writes it again later) and is copied to the next free place, which only a searching lane
    /// keeps.
    static void Pack(Search& s, double* out) {
        std::int64_t kept = 0;
        for (std::int64_t j = 0; j < s.count; ++j) {
            const std::int64_t state = s.state[j];
            out[s.index[j]] = s.x[j];
            s.unfinishedIndex[s.unfinished] = s.index[j];
            s.unfinished += state == kUnfinished;
            s.index[kept] = s.index[j];
            s.value[kept] = s.value[j];
            s.x[kept] = s.x[j];
            s.r[kept] = s.r[j];
            s.d[kept] = s.d[j];
            s.a[kept] = s.a[j];
            s.b[kept] = s.b[j];
            s.tol[kept] = s.tol[j];
            s.state[kept] = kSearching;
            kept += state == kSearching;
        }
        s.count = kept;
    }

    std::vector<double> coefficients_;      // c0 .. cN of H
    std::vector<double> slopeCoefficients_; // i ci, the slope's Horner coefficients
    int degree_;
    double lo_, hi_;           // the range H holds its polynomial in
    double loSlack_, hiSlack_; // its ends with the evaluation's slack
    double damping_, twiceDamping_;
    double loExcess_, hiExcess_; // P(edge) - edge at each end
};

} // namespace Veln::QEL::Transformation

#undef QEL_HPC_LANES
