// The contract every function element follows, with the defaults most elements keep.
//
// A function element computes a function's values over its geometric element. It stores no
// coordinates or values of its owner (the function implementation): only the index of its
// geometric element in the owner's list and indices into the owner's coefficients. The owner is
// handed in with every call.
//
// mode travels unchanged from CFunction::operator() to the element; every library caller
// passes 1. Only the Haar element reads it (mode 2 gives the unsigned, unnormalised value).
//
// Element type codes: 1 CConst1dElem, 2 CHaar1dElem, 3 CLinear1dElem, 4 CSpec1dLinearElem,
// 5 CSpec1dConstElem, 6 CSpec1dCubicSplineElem, 7 CSpec1dIntPolynomElemXAll,
// 8 CSpec1dIntPolynomElemXCopyExt, 9 CSpec1dRealPolynomElemXDerivExt,
// 10 CSpec1dIntPolynomElemHPCExt, 11 CSpec1dAkimaElem, 12 CSpec1dAkimaPosConstrainedElem.
#pragma once

#include <cstdint>
#include <vector>

namespace VELN::HRV {

class CFunctionImp;

// An open bound: a range without a limit on a side ends there at -2^1023 or +2^1023.
inline constexpr double kOpenBound = 0x1p1023;

class CFuncBaseElem {
public:
    explicit CFuncBaseElem(std::uint32_t geomIndex) : m_nGeomIndex(geomIndex) {}
    CFuncBaseElem(const CFuncBaseElem& other) = default;
    virtual ~CFuncBaseElem();

    // Copies the geometric and coefficient indices; nothing on self-assignment.
    virtual CFuncBaseElem& operator=(const CFuncBaseElem& other);
    virtual CFuncBaseElem* Clone() const = 0;
    // y resized to the size of x (0.0), then y[i] = Evaluate(owner, x[i], mode).
    virtual void Evaluate(const CFunctionImp& owner, const std::vector<double>& x,
                          std::vector<double>& y, int mode) const;
    // The element's value at x; x is not tested against the geometric element.
    virtual double Evaluate(const CFunctionImp& owner, double x, int mode) const = 0;
    // Central difference (f(x + 1e-6) - f(x - 1e-6)) / 2e-6.
    virtual double Derivative(const CFunctionImp& owner, double x, int mode) const;
    // Newton with bisection on [a, b] through this element's Evaluate and Derivative, tolerance
    // max(1e-13, |y| * 1e-13); status 1 converged, 0 not; residual f(x) - y.
    virtual double Inverse(const CFunctionImp& owner, double y, double x0, double a, double b,
                           std::uint32_t& status, double& residual, int mode) const;
    // Scalar inversion of every y[i], each after the first starting from the previous solution.
    virtual void Inverse(const CFunctionImp& owner, const std::vector<double>& y,
                         std::vector<double>& x, double x0, double a, double b,
                         std::vector<int>& status, std::vector<double>& residual, int mode) const;
    // Factor of each coefficient (in coefficient-index order) in the value at x.
    virtual std::vector<double> GetWeights(const CFunctionImp& owner, double x, int mode) const = 0;
    // The x of the points of the geometric element.
    virtual void GetNodes(const CFunctionImp& owner, std::vector<double>& out) const;
    virtual std::uint32_t GetTypeCode() const = 0;

    // Whether the geometric element contains x.
    bool IsInside(const CFunctionImp& owner, double x) const;

    std::uint32_t GetGeomIndex() const { return m_nGeomIndex; }
    const std::vector<std::uint32_t>& GetCoefIndices() const { return m_vCoefIndices; }

protected:
    std::uint32_t m_nGeomIndex;                // index into the owner's geometric elements
    std::vector<std::uint32_t> m_vCoefIndices; // indices into the owner's coefficients
};

// Clone and the type-checked assignment for a concrete element class Derived, which supplies
// AssignFields(const Derived&) for its own data. Assignment copies the base part always and the
// element's own data only when the other element has the same type code.
template <class Derived, class Base = CFuncBaseElem> class CFuncElemImpl : public Base {
public:
    using Base::Base;

    CFuncBaseElem* Clone() const override {
        return new Derived(static_cast<const Derived&>(*this));
    }
    CFuncBaseElem& operator=(const CFuncBaseElem& other) override {
        if (this == &other)
            return *this;
        CFuncBaseElem::operator=(other);
        if (other.GetTypeCode() == this->GetTypeCode())
            static_cast<Derived&>(*this).AssignFields(static_cast<const Derived&>(other));
        return *this;
    }
};

} // namespace VELN::HRV
