// ClassFactory: the module's class factory, a map from class GUID to type record that creates
// objects by class GUID, type name or qualified name.
//
// A new factory holds the records of a registration list and a second map from alternate GUID to
// class GUID. The factory knows no list of its own: the module's entry point hands the module's
// list over (SetModuleRegistrationList) before it makes a factory, and every factory made without
// a list, as the factory's own type record makes one, holds that list. Its registrations stay
// writable (RegisterType, IMap, ICollection). Factories share nothing; hosts register the one they
// get with the framework's FactoryRegistry so that the module's own creation by GUID finds it.
#pragma once

#include "Native/Include/Templates/MapTemplate.h"
#include "VelnVUK.h"

#include <map>
#include <span>

namespace Veln::QEL {

// A class's type-record function, as a registration list names it.
using TypeRecordFunction = VUK::CVUKPtr<VUK::IType> (*)();

} // namespace Veln::QEL

namespace Veln::VUK::Factory {

class ClassFactory final : public CVUK,
                           public Collections::CMapTemplate<VUK_GUID, CVUKPtr<IType>>,
                           public virtual IGuidToTypeMap,
                           public virtual IObjectFactory {
public:
    using TypeMap = Collections::CMapTemplate<VUK_GUID, CVUKPtr<IType>>;

    // The list that factories made without one register; the module's entry point sets it.
    static void
    SetModuleRegistrationList(std::span<const QEL::TypeRecordFunction> registrationList);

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
