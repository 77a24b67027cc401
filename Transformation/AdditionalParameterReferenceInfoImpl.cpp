// AdditionalParameterReferenceInfo; see the header.
#include "Transformation/AdditionalParameterReferenceInfoImpl.h"

namespace Veln::QEL::Transformation {

bool AdditionalParameterReferenceInfo::KeysAreValid() {
    return key0_ != kUnsetKey && key1_ != kUnsetKey && key2_ != kUnsetKey && key3_ != kUnsetKey;
}

} // namespace Veln::QEL::Transformation
