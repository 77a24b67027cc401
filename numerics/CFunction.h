// CFunction: the toolbox's handle for a real function of one real variable.
//
// A caller picks a function type by number, hands in nodes x and values y (and, for type 6,
// optional integer exponent parameters), then evaluates, differentiates and solves f(x) = y
// inside a bracket. The handle owns one implementation (CFunctionImp) and forwards to it; without
// an implementation every operation gives neutral results (0.0, zero vectors, inversion status
// 0).
//
//   type  function                                         nodes x        values y
//   1     piecewise constant                               nodes          one per interval
//   2     piecewise linear (also every unknown type)       nodes          one per node
//   3     cubic spline                                     nodes          n values, n 2nd derivs
//   4     polynomial everywhere                            any non-empty  coefficients
//   5     polynomial inside [x0, x1], identity outside     [x0, x1]       coefficients
//   6     real-exponent polynomial, linear continuation    [x0, x1]       coefficients
//   7     linear grid (fixed-grid function)                grid nodes     one per node
//   8     Haar decomposition of linear grid data           grid nodes     one per node
//   9     HPC-extended polynomial (Gaussian-faded outside) [lo, hi, c]    coefficients
//   10    Akima (value and slope per node)                 nodes          n values, n slopes [, lb]
//   11    position-constrained Akima                       nodes          as type 10
// (lb: an optional lower bound of the Akima values.)
//
// Status codes: 1 success; 2100 failure by any exception in Init, in the constructor with
// parameters, or while creating the implementation; 2101 failure by a toolbox exception
// (CBaseException) in the constructor without parameters.
//
// Threads: operator() and the inversions are const. Types 6 and 9 keep no state at all; the
// other types keep only search hints held as relaxed atomics, so one function may be evaluated
// and inverted from several threads at once. Construction, Init, assignment and destruction must
// not overlap with any other call on the same function.
//
// Example (HPC correction of mass m, type 9):
//   std::uint32_t status = 0;
//   VELN::HRV::CFunction h(9, {minMass, maxMass, damping}, coefficients, status);
//   double corrected = h(m, 1);
//   double residual = 0.0;
//   double m0 = h.Inverse(corrected, corrected - w, corrected + w, status, residual);
//   // status 1: m0 solves h(m0) = corrected within max(1e-13, |corrected| 1e-13)
#pragma once

#include "numerics/CFunctionImp.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VELN::HRV {

inline constexpr std::uint32_t kFunctionStatusOk = 1;
inline constexpr std::uint32_t kFunctionStatusFailed = 2100;
inline constexpr std::uint32_t kFunctionStatusToolboxFailure = 2101;

class CFunction {
public:
    // No implementation, status 1, type 0.
    CFunction();
    // Builds a function of the given type from nodes x and values y; status 1 on success. A
    // toolbox exception sets status 2101 and is thrown on as a CBaseException copy; any other
    // exception sets status 2100 and is rethrown unchanged.
    CFunction(std::uint32_t type, const std::vector<double>& x, const std::vector<double>& y,
              std::uint32_t& status);
    // As above with integer parameters (type 6: exponent offset params[0] / params[1] and step
    // params[2] / params[3]); every exception sets status 2100 and is rethrown unchanged.
    CFunction(std::uint32_t type, const std::vector<double>& x, const std::vector<double>& y,
              const std::vector<int>& params, std::uint32_t& status);
    // Deep copies; the copy shares nothing with its source.
    CFunction(const CFunction& other);
    CFunction& operator=(const CFunction& other);
    virtual ~CFunction();

    // Replace the implementation by a new one of the given type. Every exception sets status
    // (and GetStatus) to 2100 and is rethrown unchanged; an empty x raises "Container(s) empty".
    void Init(std::uint32_t type, const std::vector<double>& x, const std::vector<double>& y,
              std::uint32_t& status);
    void Init(std::uint32_t type, const std::vector<double>& x, const std::vector<double>& y,
              const std::vector<int>& params, std::uint32_t& status);

    std::uint32_t GetStatus() const { return m_nStatus; }
    std::uint32_t GetType() const { return m_nType; }
    bool HasImplementation() const { return m_pImplementation != nullptr; }

    // f(x); every caller passes mode 1. 0.0 without implementation.
    double operator()(double x, int mode) const;
    // y resized to x's size, y[i] = f(x[i]).
    void Evaluate(const std::vector<double>& x, std::vector<double>& y) const;
    // dy resized to x's size, dy[i] = f'(x[i]).
    void Derivative(const std::vector<double>& x, std::vector<double>& dy) const;

    // x with f(x) close to y, searched from x0 inside [a, b]; status 1 converged, 0 not;
    // residual f(x) - y. Without implementation: 0.0 with status 0 and residual 0.0.
    double Inverse(double y, double x0, double a, double b, std::uint32_t& status,
                   double& residual) const;
    // As above from the bracket's middle (a + b) * 0.5.
    double Inverse(double y, double a, double b, std::uint32_t& status, double& residual) const;
    // Every y[i]; each element after the first starts from the previous solution.
    void Inverse(const std::vector<double>& y, std::vector<double>& x, double x0, double a,
                 double b, std::vector<int>& status, std::vector<double>& residual) const;
    void Inverse(const std::vector<double>& y, std::vector<double>& x, double a, double b,
                 std::vector<int>& status, std::vector<double>& residual) const;

private:
    void CreateImplementation();
    template <class Initialise>
    void InitWith(std::uint32_t type, std::uint32_t& status, const Initialise& initialise);

    std::uint32_t m_nStatus;                         // last construction status
    std::unique_ptr<CFunctionImp> m_pImplementation; // the function proper, may be empty
    std::uint32_t m_nType;                           // type code of the last construction
};

} // namespace VELN::HRV
