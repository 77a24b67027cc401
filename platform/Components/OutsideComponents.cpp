// The outside components' factory and its registration with the framework.
#include "OutsideComponents.h"

#include "CalibrationTOFUtilities.h"
#include "CalibrationUtilities.h"

namespace Veln::QEL::Components {

VUK::CVUKPtr<VUK::IObjectFactory> CreateOutsideComponentsFactory() {
    return VUK::CreateTypeListFactory(
        {CalibrationTOFUtilities::GetStaticType(), CalibrationUtilities::GetStaticType()});
}

VUK::FactoryRegistry::Cookie RegisterOutsideComponents() {
    return VUK::FactoryRegistry::Register(CreateOutsideComponentsFactory());
}

} // namespace Veln::QEL::Components
