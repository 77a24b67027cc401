// Position-constrained Akima element (element code 12, function type 11): as the Akima element,
// but on every interval the value never falls below the smaller of the interval's two node
// values (the kernel's clamp mode 1).
#pragma once

#include "numerics/CSpec1dAkimaElem.h"

namespace VELN::HRV {

class CSpec1dAkimaPosConstrainedElem
    : public CFuncElemImpl<CSpec1dAkimaPosConstrainedElem, CSpec1dAkimaElem> {
public:
    CSpec1dAkimaPosConstrainedElem(std::uint32_t geomIndex, const std::vector<double>& x,
                                   const std::vector<double>& y)
        : CFuncElemImpl(geomIndex, x, y, ".\\CSpec1dAkimaPosConstrainedElem") {}

    std::uint32_t GetTypeCode() const override { return 12; }

protected:
    int ClampMode() const override { return 1; }
};

} // namespace VELN::HRV
