// IType: the framework's type record of a class.
//
// A record carries the type name, namespace, module, version, the class GUID, an optional second
// ("alternate") GUID and up to two creation callbacks. CreateInstance() runs the default creation
// callback, CreateInstance(args) the create-with-arguments callback. Records are made by
// Type::Create (framework public header).
#pragma once

#include "IObject.h"

namespace Veln::VUK {

class VUK_VISIBLE IType : public virtual IObject {
public:
    virtual std::string GetName() const = 0;
    virtual std::string GetNamespace() const = 0;
    virtual std::string GetModule() const = 0;
    // Empty for records made without a version.
    virtual std::string GetVersion() const = 0;
    virtual VUK_GUID GetGuid() const = 0;
    // The null GUID for a record made without a second GUID.
    virtual VUK_GUID GetAlternateGuid() const = 0;
    virtual _Bool HasAlternateGuid() const = 0;
    // Empty when the record has no default creation callback.
    virtual CVUKPtr<IObject> CreateInstance() const = 0;
    // Without a create-with-arguments callback: an empty vector creates the default object, any
    // other vector gives an empty pointer.
    virtual CVUKPtr<IObject> CreateInstance(const std::vector<CVUKPtr<IObject>>& args) const = 0;
};

} // namespace Veln::VUK
