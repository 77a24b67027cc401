// The TOF utilities component: type record and creation.
#include "CalibrationTOFUtilities.h"

namespace Veln::QEL::Components {

using VUK::CVUKPtr;

// The copy constructor of the base gives the copy a reference count of its own, so the clone's
// lifetime does not depend on the source object.
CVUKPtr<VUK::IObject> CalibrationTOFUtilities::Clone() const {
    auto* copy = new CalibrationTOFUtilities(*this);
    // Release deletes an object at count zero only while automatic deletion is on, so without this
    // switch the copy would outlive its last pointer.
    copy->EnableAutoDelete(true);
    return CVUKPtr<VUK::IObject>(static_cast<VUK::IObject*>(copy));
}

CVUKPtr<VUK::IType> CalibrationTOFUtilities::GetType() const {
    return GetStaticType();
}

CVUKPtr<VUK::IObject> CalibrationTOFUtilities::CreateDefault() {
    auto* object = new CalibrationTOFUtilities();
    object->EnableAutoDelete(true);
    return CVUKPtr<VUK::IObject>(static_cast<VUK::IObject*>(object));
}

CVUKPtr<VUK::IType> CalibrationTOFUtilities::GetStaticType() {
    // The last argument, the callback for creation with arguments, is null, so the record offers
    // default creation only.
    return VUK::Type::Create("Veln.QEL.Utilities.CalibrationTOFUtilities", "Veln.QEL.Utilities",
                             "Veln.QEL.Components", "2.1.73.0", kCalibrationTOFUtilitiesGuid,
                             &CreateDefault, nullptr);
}

} // namespace Veln::QEL::Components
