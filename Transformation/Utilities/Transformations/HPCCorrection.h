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
// block forms run H and its inverse in SIMD lanes with the same bits (HPCCorrectionLanes.h).
//
// Built once per polynomial and never changed: any number of threads and layers may share one.
#pragma once

#include <cstdint>
#include <vector>

#include "Transformation/Utilities/Transformations/HPCCorrectionLanes.h"
#include "numerics/CFunction.h"
#include "numerics/HPCExtendedPolynomial.h"

namespace Veln::QEL::Transformation {

class HPCCorrection {
public:
    /// H for p's coefficients (ascending powers, at least one) on [minMass, maxMass].
    HPCCorrection(const std::vector<double>& coefficients, double minMass, double maxMass);

    double MinMass() const { return minMass_; }
    double MaxMass() const { return maxMass_; }

    /// H(mass).
    double Apply(double mass) const { return value_(mass); }
    /// The mass m with H(m) = value, the root search's half-width at least searchWidth; NaN where
    /// none is found (a root found is always finite).
    double Invert(double value, double searchWidth) const;

    /// What one element of the inverse's block form costs (one core, AVX2), which sizes the array
    /// loops' teams: about 4 ns where the first guess holds, about 10 ns more with the root
    /// search, weighed by how often the guess holds across the mass range.
    double InverseNanoseconds() const { return inverseNanoseconds_; }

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
    HPCCorrection(const std::vector<double>& nodes, const std::vector<double>& coefficients);
    /// The half-width of the root search: searchWidth, widened by twice the end corrections
    /// (signed: a correction below zero never widens it).
    double SearchHalfWidth(double searchWidth) const;
    /// Whether the inverse takes its first guess for the value.
    bool GuessHolds(double value) const;
    double MeasureInverseNanoseconds() const;

    VELN::HRV::CFunction function_;          // H, for its root search
    VELN::HRV::HPCExtendedPolynomial value_; // H's value, inline
    double minMass_;
    double maxMass_;
    double aboveWidth_; // 2 (H(maxMass) - maxMass)
    double belowWidth_; // 2 (H(minMass) - minMass)
    HPCCorrectionLanes lanes_;
    double inverseNanoseconds_;
};

} // namespace Veln::QEL::Transformation
