// Akima element (element code 11, function type 10): the Hermite cubic through the nodes with
// the slopes the caller supplies, never below an optional lower bound. The value vector holds
// n values, then n slopes, then optionally the lower bound (default -2^1023).
// Immutable after construction; derivative and inversion are the contract's defaults.
#pragma once

#include "numerics/CAkima.h"
#include "numerics/CSpec1dTabulatedElemBase.h"

namespace VELN::HRV {

class CSpec1dAkimaElem : public CSpec1dTabulatedElemBase<CSpec1dAkimaElem> {
public:
    // Raises the kind-0 "BaseException" when y holds fewer than 2 n entries.
    CSpec1dAkimaElem(std::uint32_t geomIndex, const std::vector<double>& x,
                     const std::vector<double>& y);

    using CFuncBaseElem::Evaluate;
    double Evaluate(const CFunctionImp& owner, double x, int mode) const override;
    void Evaluate(const CFunctionImp& owner, const std::vector<double>& xs, std::vector<double>& ys,
                  int mode) const override;
    std::uint32_t GetTypeCode() const override { return 11; }

    void AssignFields(const CSpec1dAkimaElem& other);

protected:
    CSpec1dAkimaElem(std::uint32_t geomIndex, const std::vector<double>& x,
                     const std::vector<double>& y, const char* sourceFile);
    // Clamp mode of the kernel: 0 here, 1 for the position-constrained element.
    virtual int ClampMode() const { return 0; }

private:
    double m_dLowerBound;          // no value falls below it
    std::vector<double> m_vValues; // values at the nodes
    std::vector<double> m_vSlopes; // first derivatives at the nodes
    CAkima m_akima;
};

} // namespace VELN::HRV
