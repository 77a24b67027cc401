// Allocation failure of a given size.
#include "numerics/COutOfMemory.h"

#include "numerics/HRVExceptionKinds.h"

namespace VELN::HRV::EXCEPTION {

// Builds the failure text from the requested size and hands it to the base class with a fixed name
// and kind; the number itself is kept for GetSize.
COutOfMemory::COutOfMemory(const std::string& file, std::uint32_t line, std::uint32_t sizeBytes)
    : CBaseException(file, line,
                     "unable to allocate enough memory (size = " + FormatNumber(sizeBytes) +
                         " bytes) ",
                     "Out Of Memory", kKindOutOfMemory),
      m_nSize(sizeBytes) {}

} // namespace VELN::HRV::EXCEPTION
