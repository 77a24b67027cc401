// AdditionalParameterReferenceInfo; see the header.
#include "Transformation/AdditionalParameterReferenceInfoImpl.h"

#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {

// Supplies the single validity test behind both IsValid adapters: this one override implements the
// pure virtual KeysAreValid of each base, so their answers cannot differ.
bool AdditionalParameterReferenceInfo::KeysAreValid() {
    // Keys 1, 2, 255, 4 fail at the third test; the default 0, 0, 0, 0 passes.
    return key0_ != kUnsetKey && key1_ != kUnsetKey && key2_ != kUnsetKey && key3_ != kUnsetKey;
}

// Emits the function whose address row 0 of the registration list takes.
template CVUKPtr<IType> RegisteredTypeRecord<AdditionalParameterReferenceInfo>();

} // namespace Veln::QEL::Transformation
