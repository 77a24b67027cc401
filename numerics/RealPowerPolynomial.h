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
    // Whether the lane forms exist: integer powers or half powers (p = 0, q = 1/2).
    bool HasLanes() const { return p_ == 0.0 && (q_ == 1.0 || q_ == 0.5); }

    // The lane forms (where HasLanes): `V` is a vector of doubles and `M` its mask type (as the
    // compiler's vector extensions give them); each lane has the scalar form's bits.
    template <class V, class M> [[gnu::always_inline]] V LaneValue(V x) const {
        const M inside = (loEdge_ <= x) & (x <= hiEdge_);
        const M positive = x > 0.0;
        const V t = Blend<V, M>(positive, q_ == 1.0 ? x : LaneHalfPower<V, M>(x, positive & inside),
                                V{} + 0.0);
        V v = V{} + coefficients_[degree_];
        for (int i = degree_ - 1; i >= 0; --i)
            v = v * t + coefficients_[i];
        const V below = loValue_ - (lo_ - x) * loSlope_;
        const V above = hiValue_ + (x - hi_) * hiSlope_;
        return Blend<V, M>(inside, v, Blend<V, M>(x <= lo_, below, above));
    }

    template <class V, class M> [[gnu::always_inline]] V LaneSlope(V x) const {
        const M inside = (loEdge_ <= x) & (x <= hiEdge_);
        const M positive = x > 0.0;
        const M wanted = positive & inside;
        const bool half = q_ != 1.0;
        const V t = Blend<V, M>(positive, half ? LaneHalfPower<V, M>(x, wanted) : x, V{} + 0.0);
        V d = V{} + slopeFactors_[degree_];
        for (int i = degree_ - 1; i >= 1; --i)
            d = t * d + slopeFactors_[i];
        // w = x^(q - 1): 1 for integer powers (and x <= 0), pow(x, -0.5) for half powers.
        if (half)
            d = d * Blend<V, M>(positive, LaneInverseHalfPower<V, M>(x, wanted), V{} + 1.0);
        const V edge = Blend<V, M>(x <= lo_, V{} + loSlope_, V{} + hiSlope_);
        return Blend<V, M>(inside, d, edge);
    }

    // pow(x, 0.5) for the lanes in `wanted`: sqrt(x) where that is certainly what pow gives,
    // pow itself for the others. sqrt is correctly rounded, and pow is within about 0.52 ulp of
    // the exact result (the C library's bound), so a candidate is pow's result wherever the exact
    // root lies closer than 0.45 ulp to it: a residual computed exactly with Dekker's products
    // tells.
    template <class V, class M> [[gnu::always_inline]] static V LaneHalfPower(V x, M wanted) {
        const V s = LaneSqrt(x);
        // root = s + (x - s^2) / (2 s).
        V high, low;
        TwoProduct<V>(s, s, high, low);
        const V offset = ((x - high) - low) / (2.0 * s);
        return Certified<V, M>(x, s, offset, wanted, 0.5);
    }

    // pow(x, -0.5) for the lanes in `wanted`, as LaneHalfPower: the nearest double to r = 1 /
    // sqrt(x) (rounded twice), certified by the residual e = 1 - x r^2, the exact root being
    // r (1 + e / 2 + ...).
    template <class V, class M>
    [[gnu::always_inline]] static V LaneInverseHalfPower(V x, M wanted) {
        const V r = 1.0 / LaneSqrt(x);
        V square, squareLow, product, productLow;
        TwoProduct<V>(r, r, square, squareLow);
        TwoProduct<V>(x, square, product, productLow);
        const V e = ((1.0 - product) - productLow) - x * squareLow;
        V candidate = r;
        V offset = r * e * 0.5;
        // The neighbour the exact root lies nearer to, when r is not the nearest double itself.
        const V ulp = Ulp<V, M>(r);
        const M up = offset > 0.5 * ulp;
        const M down = offset < -0.5 * ulp;
        candidate = reinterpret_cast<V>(reinterpret_cast<M>(r) + (up & 1) - (down & 1));
        offset = offset - (candidate - r);
        return Certified<V, M>(x, candidate, offset, wanted, -0.5);
    }

    // `candidate` where the exact power lies less than 0.45 ulp from it (`offset` away), the
    // argument being in the range where the residuals are exact and the candidate no power of two
    // (whose lower neighbour lies half an ulp away); pow(x, e) for the other lanes in `wanted`.
    template <class V, class M>
    [[gnu::always_inline]] static V Certified(V x, V candidate, V offset, M wanted, double e) {
        constexpr int kLanes = sizeof(V) / sizeof(double);
        const M mantissa = reinterpret_cast<M>(candidate) & 0x000fffffffffffffLL;
        const V distance = reinterpret_cast<V>(reinterpret_cast<M>(offset) & 0x7fffffffffffffffLL);
        const M certain = (distance < 0.45 * Ulp<V, M>(candidate)) & (x >= 0x1p-900) &
                          (x <= 0x1p900) & (mantissa != 0) & (mantissa != 0x000fffffffffffffLL);
        for (int k = 0; k < kLanes; ++k)
            if (wanted[k] && !certain[k])
                candidate[k] = LibraryPow(x[k], e);
        return candidate;
    }

    // pow(x, e) as the C library computes it, for an exponent the compiler may know: clang turns
    // pow(x, 0.5) with a known exponent into a square root, which differs from the library's pow
    // in the last bit where the scalar form (whose exponent is a member) calls the library.
    static double LibraryPow(double x, double e) {
        __asm__("" : "+x"(e));
        return std::pow(x, e);
    }

    template <class V> [[gnu::always_inline]] static V LaneSqrt(V x) {
        constexpr int kLanes = sizeof(V) / sizeof(double);
        V s;
        for (int k = 0; k < kLanes; ++k)
            s[k] = __builtin_sqrt(x[k]);
        return s;
    }

    // The spacing of the doubles at positive normal x (2^(exponent - 52)).
    template <class V, class M> [[gnu::always_inline]] static V Ulp(V x) {
        return reinterpret_cast<V>(reinterpret_cast<M>(x) & 0x7ff0000000000000LL) * 0x1p-52;
    }

    // a b = high + low exactly (Dekker; no fused operations in this build).
    template <class V> [[gnu::always_inline]] static void TwoProduct(V a, V b, V& high, V& low) {
        const V ca = 134217729.0 * a; // 2^27 + 1: the split
        const V aHigh = ca - (ca - a);
        const V aLow = a - aHigh;
        const V cb = 134217729.0 * b;
        const V bHigh = cb - (cb - b);
        const V bLow = b - bHigh;
        high = a * b;
        low = ((aHigh * bHigh - high) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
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
