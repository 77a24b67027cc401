// QELRefCalibKeyImpl: an immutable snapshot of a reference-calibration key, handed to hosts that
// ask which reference calibration a stored calibration refers to.
//
// A plain heap object (no framework base, no reference count): made with new from another key,
// whose answers it copies once, and destroyed through IRefCalibKey's virtual destructor. It
// outlives the key it was made from; reading it from several threads needs no locking.
#pragma once

#include "interfaces/HRV/IRefCalibKey.h"

namespace Veln::QEL::Transformation {

class QELRefCalibKeyImpl : public virtual VELN::HRV::IRefCalibKey {
public:
    // Copies source's IsValid and GetKey0 .. GetKey3; source must not be null.
    explicit QELRefCalibKeyImpl(VELN::HRV::IRefCalibKey* source);

    bool IsValid() override { return m_bValid; }
    unsigned char GetKey0() override { return m_nKey0; }
    unsigned char GetKey1() override { return m_nKey1; }
    unsigned char GetKey2() override { return m_nKey2; }
    unsigned char GetKey3() override { return m_nKey3; }

private:
    bool m_bValid;         // the source's validity answer, not recomputed from the bytes
    unsigned char m_nKey0; // key bytes 0 .. 3
    unsigned char m_nKey1;
    unsigned char m_nKey2;
    unsigned char m_nKey3;
};

} // namespace Veln::QEL::Transformation
