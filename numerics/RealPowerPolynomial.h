// RealPowerPolynomial: the real-exponent polynomial with linear continuation, as a plain value.
//
// Inside [lo - 1e-10, hi + 1e-10] the value is x^(q p) * sum ci x^(q i), computed as s * P(t)
// with t = x^q and s = t^p (t = 0 and s = 1 for x <= 0, so c0 there). Outside, it is the straight
// line through the nearer edge's value with the edge's slope. p is the exponent offset, q the
// exponent step; the calibrations use p = 0 with q = 0.5 or 1.
//
// This is the arithmetic of the function element of type 6 (which holds one of these), written
// so that callers with many arguments can evaluate it without the element's indirections: the
// edge values and the slope's constant factors are computed once, by the same operations the
// evaluation would make, so every result has the element's bits. Powers with the exponents 0 and 1
// are not computed by pow: x^0 is 1 and x^1 is x for every x > 0, which pow gives exactly too.
//
// Immutable after construction: any number of threads may evaluate it at once.
#pragma once

#include <cmath>
#include <vector>

#include "numerics/PolynomialHorner.h"

// The lane forms pass vectors wider than the baseline's registers between inline functions only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace VELN::HRV {

class RealPowerPolynomial {
public:
    // Range x when it holds exactly two values (a negative bound is raised to 0), otherwise
    // [1e-10, 1]; coefficients y in ascending powers of t (an empty y is the zero polynomial).
    RealPowerPolynomial(const std::vector<double>& x, const std::vector<double>& y,
                        double exponentOffset, double exponentStep)
        : coefficients_(PolynomCoefficients(y)),
          degree_(static_cast<int>(coefficients_.size()) - 1), p_(exponentOffset),
          q_(exponentStep) {
        if (x.size() == 2) {
            lo_ = x[0] < 0 ? 0.0 : x[0];
            hi_ = x[1] < 0 ? 0.0 : x[1];
        }
        loEdge_ = lo_ - kPolynomRangeSlack;
        hiEdge_ = hi_ + kPolynomRangeSlack;
        // The slope's factors for p = 0: e_i ci with e_N = N q and e_i = e_(i+1) - q.
        double e = degree_ * q_;
        slopeFactors_.assign(coefficients_.size(), 0.0);
        if (degree_ >= 0)
            slopeFactors_[degree_] = e * coefficients_[degree_];
        for (int i = degree_ - 1; i >= 1; --i) {
            e = e - q_;
            slopeFactors_[i] = e * coefficients_[i];
        }
        loValue_ = InsideValue(lo_);
        loSlope_ = InsideSlope(lo_);
        hiValue_ = InsideValue(hi_);
        hiSlope_ = InsideSlope(hi_);
    }

    double Value(double x) const {
        if (loEdge_ <= x && x <= hiEdge_)
            return InsideValue(x);
        if (x <= lo_)
            return loValue_ - (lo_ - x) * loSlope_;
        return hiValue_ + (x - hi_) * hiSlope_;
    }

    double Slope(double x) const {
        if (loEdge_ <= x && x <= hiEdge_)
            return InsideSlope(x);
        return x <= lo_ ? loSlope_ : hiSlope_;
    }

    // The inside formulas, applied without a range test.
    double InsideValue(double x) const {
        double t = 0.0;
        double s = 1.0;
        if (x > 0) {
            t = Power(x, q_);
            s = Power(t, p_);
        }
        return s * HornerValue(coefficients_, degree_, t);
    }

    double InsideSlope(double x) const {
        if (p_ != 0.0 && x > 0) {
            // Exact slope of sum ci x^(q (i + p)): (s / x) * sum ci q (i + p) t^i.
            const double t = std::pow(x, q_);
            const double s = std::pow(t, p_);
            double d = coefficients_[degree_] * q_ * (degree_ + p_);
            for (int i = degree_ - 1; i >= 0; --i)
                d = d * t + coefficients_[i] * q_ * (i + p_);
            return d * s / x;
        }
        // p = 0: d = sum i q ci t^(i - 1), times w = x^(q - 1); for x <= 0 this is q c1.
        double w = 1.0;
        double t = 0.0;
        if (x > 0) {
            w = Power(x, q_ + p_ - 1);
            t = Power(x, q_);
        }
        double d = slopeFactors_[degree_];
        for (int i = degree_ - 1; i >= 1; --i)
            d = t * d + slopeFactors_[i];
        return d * w;
    }

    // Whether the powers are the integer ones (p = 0, q = 1): the value is then the polynomial
    // itself, which the lane forms below compute.
    bool HasIntegerPowers() const { return p_ == 0.0 && q_ == 1.0; }
    // Whether LaneValue exists: integer powers or half powers (p = 0, q = 1/2).
    bool HasLaneValue() const { return p_ == 0.0 && (q_ == 1.0 || q_ == 0.5); }

    // The lane forms: `V` is a vector of doubles and `M` its mask type (as the compiler's vector
    // extensions give them); each lane has the scalar form's bits. LaneValue for integer or half
    // powers, LaneSlope for integer powers.
    template <class V, class M> [[gnu::always_inline]] V LaneValue(V x) const {
        const M inside = (loEdge_ <= x) & (x <= hiEdge_);
        const M positive = x > 0.0;
        const V t =
            Blend<V, M>(positive, q_ == 1.0 ? x : LaneHalfPower<V, M>(x, positive), V{} + 0.0);
        V v = V{} + coefficients_[degree_];
        for (int i = degree_ - 1; i >= 0; --i)
            v = v * t + coefficients_[i];
        const V below = loValue_ - (lo_ - x) * loSlope_;
        const V above = hiValue_ + (x - hi_) * hiSlope_;
        return Blend<V, M>(inside, v, Blend<V, M>(x <= lo_, below, above));
    }

    template <class V, class M> [[gnu::always_inline]] V LaneSlope(V x) const {
        const M inside = (loEdge_ <= x) & (x <= hiEdge_);
        const V t = Blend<V, M>(x > 0.0, x, V{} + 0.0);
        V d = V{} + slopeFactors_[degree_];
        for (int i = degree_ - 1; i >= 1; --i)
            d = t * d + slopeFactors_[i];
        const V edge = Blend<V, M>(x <= lo_, V{} + loSlope_, V{} + hiSlope_);
        return Blend<V, M>(inside, d, edge);
    }

    // pow(x, 0.5) for the lanes in `wanted`: sqrt(x) where that is certainly what pow gives,
    // pow itself for the others. sqrt is correctly rounded, and pow is within about 0.52 ulp of
    // the exact root (the C library's bound), so the two agree wherever the exact root lies
    // closer than 0.45 ulp to sqrt(x): the residual x - s^2, exact as a Dekker product, tells.
    template <class V, class M> [[gnu::always_inline]] static V LaneHalfPower(V x, M wanted) {
        constexpr int kLanes = sizeof(V) / sizeof(double);
        V s;
        for (int k = 0; k < kLanes; ++k)
            s[k] = __builtin_sqrt(x[k]);
        const V c = 134217729.0 * s; // 2^27 + 1: Dekker's split
        const V hi = c - (c - s);
        const V lo = s - hi;
        const V square = s * s;
        const V error = ((hi * hi - square) + 2.0 * hi * lo) + lo * lo;
        const V residual = (x - square) - error;
        const M exponent = reinterpret_cast<M>(s) & 0x7ff0000000000000LL;
        const V ulp = reinterpret_cast<V>(exponent) * 0x1p-52;
        const M mantissa = reinterpret_cast<M>(s) & 0x000fffffffffffffLL;
        const V absolute =
            reinterpret_cast<V>(reinterpret_cast<M>(residual) & 0x7fffffffffffffffLL);
        // Away from the ends of the range (no underflow in the residual, no overflow in the split)
        // and from powers of two (whose lower neighbour is half an ulp away).
        const M certain =
            (absolute < 0.9 * s * ulp) & (x >= 0x1p-900) & (x <= 0x1p900) & (mantissa != 0);
        for (int k = 0; k < kLanes; ++k)
            if (wanted[k] && !certain[k])
                s[k] = std::pow(x[k], 0.5);
        return s;
    }

    // mask ? a : b, lane by lane, on the bits.
    template <class V, class M> [[gnu::always_inline]] static V Blend(M mask, V a, V b) {
        return reinterpret_cast<V>((reinterpret_cast<M>(a) & mask) |
                                   (reinterpret_cast<M>(b) & ~mask));
    }

private:
    // base^e; 1 for e = 0 and base for e = 1 without calling pow, which gives the same.
    static double Power(double base, double e) {
        if (e == 0.0)
            return 1.0;
        if (e == 1.0)
            return base;
        return std::pow(base, e);
    }

    std::vector<double> coefficients_; // c0 .. cN
    int degree_;                       // N
    double p_;                         // exponent offset
    double q_;                         // exponent step
    double lo_ = 1e-10;
    double hi_ = 1.0;
    double loEdge_ = 0.0; // lo - 1e-10
    double hiEdge_ = 0.0; // hi + 1e-10
    std::vector<double> slopeFactors_;
    double loValue_ = 0.0;
    double loSlope_ = 0.0;
    double hiValue_ = 0.0;
    double hiSlope_ = 0.0;
};

} // namespace VELN::HRV

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
