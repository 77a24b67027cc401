// The one-interval function: one function element spanning all nodes, the implementation behind
// CFunction types 1 to 6 and 9 to 11 (and every unknown type).
//
// Its geometry is two points (the first and the last node) and one CSpec1dElem between them; the
// function element gets the whole node and value vectors and does all the work. Every operation
// forwards to that element, so the element's own derivative and inversion apply.
#pragma once

#include "numerics/CFunctionImp.h"

namespace VELN::HRV {

// Element codes by which the one-interval function chooses its element (also the elements'
// type codes).
enum ESpec1dElementCode : std::uint32_t {
    kElemSpec1dLinear = 4,
    kElemSpec1dConst = 5,
    kElemSpec1dCubicSpline = 6,
    kElemIntPolynomXAll = 7,
    kElemIntPolynomXCopyExt = 8,
    kElemRealPolynomXDerivExt = 9,
    kElemIntPolynomHPCExt = 10,
    kElemSpec1dAkima = 11,
    kElemSpec1dAkimaPosConstrained = 12,
};

class CSpec1dElementFunction : public CFunctionImp {
public:
    explicit CSpec1dElementFunction(std::uint32_t elementCode) : m_nElementCode(elementCode) {}
    CSpec1dElementFunction(const CSpec1dElementFunction& other) = default;

    CFunctionImp* Clone() const override { return new CSpec1dElementFunction(*this); }
    using CFunctionImp::Init;
    // Raises "Container(s) empty" (line 223) for an empty x.
    void Init(const std::vector<double>& x, const std::vector<double>& y,
              std::uint32_t& status) override;
    double Evaluate(double x, int mode) const override;
    void Evaluate(const std::vector<double>& x, std::vector<double>& y) const override;
    double Derivative(double x, int mode) const override;
    using CFunctionImp::Derivative;
    double Inverse(double y, double x0, double a, double b, std::uint32_t& status,
                   double& residual) const override;
    void Inverse(const std::vector<double>& y, std::vector<double>& x, double x0, double a,
                 double b, std::vector<int>& status, std::vector<double>& residual) const override;
    void GetNodes(std::vector<double>& out) const override;
    std::uint32_t GetTypeCode() const override { return 1; }

    std::uint32_t GetElementCode() const { return m_nElementCode; }

private:
    // The single element; raises the kind-0 guard with the caller's line when there is none.
    const CFuncBaseElem& Element(std::uint32_t line) const;
    std::unique_ptr<CFuncBaseElem> CreateElement(std::uint32_t geomIndex,
                                                 const std::vector<double>& x,
                                                 const std::vector<double>& y) const;

    std::uint32_t m_nElementCode; // which element Init builds
};

} // namespace VELN::HRV
