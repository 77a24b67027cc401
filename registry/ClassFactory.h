// ClassFactory: the module's class factory, a map from class GUID to type record that creates
// objects by class GUID, type name or qualified name.
//
// A new factory holds the records of the registration list (ClassRegistration.h) and a second map
// from alternate GUID to class GUID. Its registrations stay writable (RegisterType, IMap,
// ICollection). Factories share nothing; hosts register the one they get with the framework's
// FactoryRegistry so that the module's own creation by GUID finds it.
#pragma once

#include "Native/Include/Templates/MapTemplate.h"
#include "registry/ClassRegistration.h"

#include <map>
#include <span>

namespace Veln::VUK::Factory {

class ClassFactory final : public CVUK,
                           public Collections::CMapTemplate<VUK_GUID, CVUKPtr<IType>>,
                           public virtual IGuidToTypeMap,
                           public virtual IObjectFactory {
public:
    using TypeMap = Collections::CMapTemplate<VUK_GUID, CVUKPtr<IType>>;

    // Registers the module's registration list.
    ClassFactory();
    // Registers the given list instead (tests).
    explicit ClassFactory(std::span<const QEL::TypeRecordFunction> registrationList);
    // Clones every record; copies the alternate-GUID map.
    ClassFactory(const ClassFactory& other);

    static CVUKPtr<IType> GetStaticType();
    static CVUKPtr<IObject> CreateDefault();

    // IObject
    CVUKPtr<IObject> Clone() const override;
    CVUKPtr<IType> GetType() const override;

    // IObjectFactory
    void RegisterType(CVUKPtr<IType> type) override;
    CVUKPtr<IObject> CreateObject(const std::string& typeName, const Arguments& args) override;
    CVUKPtr<IObject> CreateObject(const std::string& typeName) override;
    CVUKPtr<IObject> CreateObject(const VUK_GUID& classGuid, const std::string& version,
                                  const Arguments& args) override;
    CVUKPtr<IObject> CreateObject(const VUK_GUID& classGuid, const Arguments& args) override;
    CVUKPtr<IObject> CreateObject(const VUK_GUID& classGuid, const std::string& version) override;
    CVUKPtr<IObject> CreateObject(const VUK_GUID& classGuid) override;
    CVUKPtr<IType> GetType(const std::string& qualifiedName) override;
    CVUKPtr<IType> GetType(const VUK_GUID& classGuid) override;
    CVUKPtr<IType> GetType(const VUK_GUID& classGuid, const std::string& version) override;
    CVUKPtr<IType> GetTypeByAlternateGuid(const VUK_GUID& alternateGuid) override;

    // The two Add and Remove overloads of the map stay visible beside each other.
    using TypeMap::Add;
    using TypeMap::Remove;

private:
    void RegisterList(std::span<const QEL::TypeRecordFunction> registrationList);

    std::map<VUK_GUID, VUK_GUID> m_alternateGuids;
};

// Splits a qualified name "type name[,namespace[,...,Version=x.y.z.w,...]]" after removing every
// blank. Fields absent from the text stay empty.
struct QualifiedName {
    std::string typeName;
    std::string nameSpace;
    std::string version;
};
QualifiedName ParseQualifiedName(const std::string& text);

} // namespace Veln::VUK::Factory
