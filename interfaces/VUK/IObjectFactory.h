// IObjectFactory: creates objects and looks up type records by class GUID, type name or
// qualified name ("type name, namespace, Version=x.y.z.w"). IGuidToTypeMap marks an object as a map
// from class GUID to type record. Both are implemented by the calibration module's class factory;
// the framework searches the factories that hosts register with it (FactoryRegistry).
#pragma once

#include "ICollections.h"
#include "IType.h"

namespace Veln::VUK {

class VUK_VISIBLE IObjectFactory : public virtual IObject {
public:
    using Arguments = std::vector<CVUKPtr<IObject>>;

    // Slots 0 to 10, in order.
    virtual void RegisterType(CVUKPtr<IType> type) = 0;
    virtual CVUKPtr<IObject> CreateObject(const std::string& typeName, const Arguments& args) = 0;
    virtual CVUKPtr<IObject> CreateObject(const std::string& typeName) = 0;
    virtual CVUKPtr<IObject> CreateObject(const VUK_GUID& classGuid, const std::string& version,
                                          const Arguments& args) = 0;
    virtual CVUKPtr<IObject> CreateObject(const VUK_GUID& classGuid, const Arguments& args) = 0;
    virtual CVUKPtr<IObject> CreateObject(const VUK_GUID& classGuid,
                                          const std::string& version) = 0;
    virtual CVUKPtr<IObject> CreateObject(const VUK_GUID& classGuid) = 0;
    virtual CVUKPtr<IType> GetType(const std::string& qualifiedName) = 0;
    virtual CVUKPtr<IType> GetType(const VUK_GUID& classGuid) = 0;
    virtual CVUKPtr<IType> GetType(const VUK_GUID& classGuid, const std::string& version) = 0;
    virtual CVUKPtr<IType> GetTypeByAlternateGuid(const VUK_GUID& alternateGuid) = 0;

    // IObject::GetType (the factory's own record) stays reachable beside the look-ups.
    using IObject::GetType;
};

class VUK_VISIBLE IGuidToTypeMap : public virtual IMap<VUK_GUID, CVUKPtr<IType>> {};

} // namespace Veln::VUK
