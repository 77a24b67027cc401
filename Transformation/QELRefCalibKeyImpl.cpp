// Snapshot of a reference-calibration key.
#include "Transformation/QELRefCalibKeyImpl.h"

namespace Veln::QEL::Transformation {

// Source is dereferenced in the initialiser list and its pointer is not stored, so it need only
// live through construction.
QELRefCalibKeyImpl::QELRefCalibKeyImpl(VELN::HRV::IRefCalibKey* source)
    : m_bValid(source->IsValid()), m_nKey0(source->GetKey0()), m_nKey1(source->GetKey1()),
      m_nKey2(source->GetKey2()), m_nKey3(source->GetKey3()) {}

} // namespace Veln::QEL::Transformation
