// The implementation behind a numeric function (CFunction): its points, geometric elements,
// function elements and coefficients, and the algorithms every kind shares by default.
//
// Function elements never hold pointers into their owner: they hold the index of their geometric
// element and indices into the coefficient list, and receive the owner with every call; the
// read accessors below are how they reach those lists.
//
// Evaluation, derivative, inversion and node reading are const and may run from several threads
// at once (kinds that keep search hints hold them as relaxed atomics). Init, copy and
// destruction must not overlap with other calls.
#pragma once

#include "numerics/CFuncBaseElem.h"
#include "numerics/CGeomBaseElem.h"
#include "numerics/CGeomBasePoint.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VELN::HRV {

class CFunctionImp {
public:
    virtual ~CFunctionImp();
    CFunctionImp& operator=(const CFunctionImp&) = delete;

    virtual CFunctionImp* Clone() const = 0;
    // Keeps a copy of params, then initialises from x and y.
    virtual void Init(const std::vector<double>& x, const std::vector<double>& y,
                      const std::vector<int>& params, std::uint32_t& status);
    // Builds the lists from nodes x and values y; status is not written.
    virtual void Init(const std::vector<double>& x, const std::vector<double>& y,
                      std::uint32_t& status) = 0;
    virtual double Evaluate(double x, int mode) const = 0;
    // y[i] = f(x[i]) with mode 1 for i below the smaller size; y is not resized.
    virtual void Evaluate(const std::vector<double>& x, std::vector<double>& y) const;
    // Central difference with step 1e-6.
    virtual double Derivative(double x, int mode) const;
    // Newton from x0 with bisection on [a, b]; tolerance |y| * 1e-10; status 1 converged, 0 not;
    // residual f(x) - y.
    virtual double Inverse(double y, double x0, double a, double b, std::uint32_t& status,
                           double& residual) const;
    // Solves every y[i] (for i below the smaller of the sizes of y and x), each element after the
    // first starting from the previous solution.
    virtual void Inverse(const std::vector<double>& y, std::vector<double>& x, double x0, double a,
                         double b, std::vector<int>& status, std::vector<double>& residual) const;
    virtual void GetNodes(std::vector<double>& out) const;
    // 1 for the one-interval function, 2 for the fixed-grid function.
    virtual std::uint32_t GetTypeCode() const = 0;

    // dy[i] = Derivative(x[i], 1) for i below the smaller size.
    void Derivative(const std::vector<double>& x, std::vector<double>& dy) const;

    // Read access for the elements.
    std::size_t PointCount() const { return m_vPoints.size(); }
    double PointX(std::uint32_t i) const { return m_vPoints[i]->GetX(); }
    std::size_t GeomElemCount() const { return m_vGeomElems.size(); }
    const CGeomBaseElem& GeomElem(std::uint32_t i) const { return *m_vGeomElems[i]; }
    std::size_t FuncElemCount() const { return m_vFuncElems.size(); }
    const CFuncBaseElem& FuncElem(std::uint32_t i) const { return *m_vFuncElems[i]; }
    std::size_t CoefficientCount() const { return m_vCoefficients.size(); }
    double Coefficient(std::uint32_t i) const { return m_vCoefficients[i]; }
    std::uint32_t GetLevelCount() const { return m_nLevelCount; }
    const std::vector<int>& GetParams() const { return m_vParams; }

protected:
    CFunctionImp();
    // Deep copy: params, coefficients and level count copied, every point and element cloned in
    // list order so that all indices stay valid.
    CFunctionImp(const CFunctionImp& other);

    std::uint32_t AppendPoint(double x);
    std::uint32_t AppendGeomElem(std::unique_ptr<CGeomBaseElem> elem);
    std::uint32_t AppendFuncElem(std::unique_ptr<CFuncBaseElem> elem);

    std::uint32_t m_nLevelCount;                              // element levels (1 for one interval)
    std::vector<int> m_vParams;                               // extra integer parameters
    std::vector<std::unique_ptr<CGeomBasePoint>> m_vPoints;   // index = point index
    std::vector<std::unique_ptr<CGeomBaseElem>> m_vGeomElems; // index = geometric index
    std::vector<std::unique_ptr<CFuncBaseElem>> m_vFuncElems; // the function elements
    std::vector<double> m_vCoefficients;                      // read by coefficient index
};

} // namespace VELN::HRV
