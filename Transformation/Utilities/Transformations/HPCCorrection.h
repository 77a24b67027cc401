// HPCCorrection: the HPC mass correction of one polynomial p on its mass range [minMass, maxMass],
//   H(m) = m + p(m)                      inside the range,
//   H(m) = m + p(e) exp(-c (m - e)^2)    outside, e being the nearer end,
// with the damping c = min(1, e/(4 d^2)) from the larger signed end correction d of p, and the
// inverse of H: the first guess (v - H(v)) + v where it holds within 1e-5, else the toolbox
// function's root search on [v - w, v + w] (w the search half-width, widened by twice the end
// corrections).
//
// H is the toolbox function of type 9; its value is evaluated inline with that function's own
// formulas (HPCExtendedPolynomial, the same bits without the function object's dispatch). The
// block forms run H and its inverse in SIMD lanes with the same bits (HPCCorrectionLanes.h). The
// function object itself serves the root search alone and is built by the first search.
//
// Built once per polynomial and never changed (the root function and the inverse's cost are
// filled in once, thread-safely, when first asked for): any number of threads and layers may
// share one.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "Transformation/Utilities/Transformations/HPCCorrectionLanes.h"
#include "numerics/CFunction.h"
#include "numerics/HPCExtendedPolynomial.h"

namespace Veln::QEL::Transformation {

class HPCCorrection {
public:
    /// H for p's coefficients (ascending powers, at least one) on [minMass, maxMass].
    HPCCorrection(std::vector<double> coefficients, double minMass, double maxMass);

    double MinMass() const { return minMass_; }
    double MaxMass() const { return maxMass_; }

    /// H(mass).
    double Apply(double mass) const { return value_(mass); }
    /// The mass m with H(m) = value, the root search's half-width at least searchWidth; NaN where
    /// none is found (a root found is always finite).
    double Invert(double value, double searchWidth) const;

    /// What one element of the inverse's block form costs (one core, AVX2), which sizes the array
    /// loops' teams: about 4 ns where the first guess holds, about 10 ns more with the root
    /// search, weighed by how often the guess holds across the mass range. Measured on the first
    /// call, not when the correction is built: only the array loops ask, and a layer that is
    /// restored or copied and then converts single values never needs it.
    double InverseNanoseconds() const;

    /// out[k] := Apply(in[k]) for k < count (`in` an array or the indices of a range block).
    template <class Input>
    [[gnu::always_inline]] void ApplyBlock(const Input in, double* out, std::int64_t count) const {
        lanes_.ApplyBlock(in, out, count);
    }
    /// out[k] := Invert(in[k], searchWidth) for k < count.
    template <class Input>
    [[gnu::always_inline]] void InvertBlock(const Input in, double* out, std::int64_t count,
                                            double searchWidth) const {
        lanes_.InvertBlock(in, out, count, SearchHalfWidth(searchWidth),
                           [this, searchWidth](double v) { return Invert(v, searchWidth); });
    }

private:
    /// The half-width of the root search: searchWidth, widened by twice the end corrections
    /// (signed: a correction below zero never widens it).
    double SearchHalfWidth(double searchWidth) const;
    /// Whether the inverse takes its first guess for the value.
    bool GuessHolds(double value) const;
    double MeasureInverseNanoseconds() const;
    /// H as the toolbox function, for the root search: built on the first search, since most
    /// corrections are restored, copied or applied without ever searching.
    const VELN::HRV::CFunction& RootFunction() const;

    VELN::HRV::HPCExtendedPolynomial value_; // H's value, inline
    double minMass_;
    double maxMass_;
    double aboveWidth_; // 2 (H(maxMass) - maxMass)
    double belowWidth_; // 2 (H(minMass) - minMass)
    HPCCorrectionLanes lanes_;
    // Negative until measured; threads that measure at once store the same value.
    mutable std::atomic<double> inverseNanoseconds_{-1.0};
    mutable std::once_flag rootFunctionBuilt_;
    mutable std::optional<VELN::HRV::CFunction> rootFunction_;
};

} // namespace Veln::QEL::Transformation
