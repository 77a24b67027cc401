// The module's class factory: registration, the eleven IObjectFactory operations and the
// qualified-name look-up.
#include "registry/ClassFactory.h"

#include "registry/LibraryIdentity.h"

#include <algorithm>
#include <mutex>

namespace Veln::VUK::Factory {
namespace {

constexpr VUK_GUID kClassFactoryGuid = GuidFromText("f5f4efc5-b1e0-4d7c-a97b-cac7c4f6d878");

bool IsLibraryVersion(const std::string& version) {
    return version == QEL::kLibraryVersion;
}

// The module's list; every entry-point call hands it over again, from any thread.
std::mutex& ModuleListMutex() {
    static std::mutex mutex;
    return mutex;
}
std::span<const QEL::TypeRecordFunction>& ModuleList() {
    static std::span<const QEL::TypeRecordFunction> list;
    return list;
}

std::span<const QEL::TypeRecordFunction> CurrentModuleList() {
    const std::lock_guard<std::mutex> lock(ModuleListMutex());
    return ModuleList();
}

} // namespace

QualifiedName ParseQualifiedName(const std::string& text) {
    std::string compact = text;
    compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());

    QualifiedName parsed;
    const std::size_t firstComma = compact.find(',');
    if (firstComma == std::string::npos) {
        parsed.typeName = compact;
        return parsed;
    }
    parsed.typeName = compact.substr(0, firstComma);
    const std::size_t secondComma = compact.find(',', firstComma + 1);
    if (secondComma == std::string::npos)
        return parsed; // no namespace is read without a second comma
    parsed.nameSpace = compact.substr(firstComma + 1, secondComma - firstComma - 1);

    static const std::string kVersionKey = "Version=";
    const std::size_t key = compact.find(kVersionKey, secondComma + 1);
    if (key != std::string::npos) {
        const std::size_t start = key + kVersionKey.size();
        const std::size_t end = compact.find(',', start);
        parsed.version = compact.substr(start, end == std::string::npos ? end : end - start);
    }
    return parsed;
}

void ClassFactory::SetModuleRegistrationList(
    std::span<const QEL::TypeRecordFunction> registrationList) {
    const std::lock_guard<std::mutex> lock(ModuleListMutex());
    ModuleList() = registrationList;
}

ClassFactory::ClassFactory() : CVUK(_Bool(true)) {
    RegisterList(CurrentModuleList());
}

ClassFactory::ClassFactory(std::span<const QEL::TypeRecordFunction> registrationList)
    : CVUK(_Bool(true)) {
    RegisterList(registrationList);
}

ClassFactory::ClassFactory(const ClassFactory& other)
    : CVUK(_Bool(true)), TypeMap(other), m_alternateGuids(other.m_alternateGuids) {}

// Later registrations of a GUID replace earlier ones in both maps. Records without a second GUID
// stay out of the alternate-GUID map, so that the null GUID finds nothing.
void ClassFactory::RegisterList(std::span<const QEL::TypeRecordFunction> registrationList) {
    for (const QEL::TypeRecordFunction typeRecord : registrationList) {
        const CVUKPtr<IType> type = typeRecord();
        if (!type)
            continue;
        _SetItem(type->GetGuid(), type);
        if (type->HasAlternateGuid() && !type->GetAlternateGuid().IsNull())
            m_alternateGuids[type->GetAlternateGuid()] = type->GetGuid();
    }
}

CVUKPtr<IType> ClassFactory::GetStaticType() {
    return Type::Create("Veln.VUK.Factory.ClassFactory", QEL::kTypeNamespace, "",
                        QEL::kLibraryVersion, kClassFactoryGuid, &ClassFactory::CreateDefault,
                        nullptr);
}

// Like every object the module hands out, the factory is deleted at its last Release, whichever
// way it was made: here, by Clone or by the entry point.
CVUKPtr<IObject> ClassFactory::CreateDefault() {
    return AdoptNewObject(new ClassFactory());
}

CVUKPtr<IObject> ClassFactory::Clone() const {
    return AdoptNewObject(new ClassFactory(*this));
}

CVUKPtr<IType> ClassFactory::GetType() const {
    return GetStaticType();
}

void ClassFactory::RegisterType(CVUKPtr<IType> type) {
    if (type)
        SetItem(type->GetGuid(), type);
}

CVUKPtr<IObject> ClassFactory::CreateObject(const std::string& typeName, const Arguments& args) {
    const CVUKPtr<IType> type = GetType(typeName);
    return type ? type->CreateInstance(args) : CVUKPtr<IObject>();
}

CVUKPtr<IObject> ClassFactory::CreateObject(const std::string& typeName) {
    const CVUKPtr<IType> type = GetType(typeName);
    return type ? type->CreateInstance() : CVUKPtr<IObject>();
}

CVUKPtr<IObject> ClassFactory::CreateObject(const VUK_GUID& classGuid, const std::string& version,
                                            const Arguments& args) {
    return IsLibraryVersion(version) ? CreateObject(classGuid, args) : CVUKPtr<IObject>();
}

// An unregistered GUID raises "KeyNotFound" from GetItem.
CVUKPtr<IObject> ClassFactory::CreateObject(const VUK_GUID& classGuid, const Arguments& args) {
    const CVUKPtr<IType> type = GetItem(classGuid);
    return type ? type->CreateInstance(args) : CVUKPtr<IObject>();
}

CVUKPtr<IObject> ClassFactory::CreateObject(const VUK_GUID& classGuid, const std::string& version) {
    return IsLibraryVersion(version) ? CreateObject(classGuid) : CVUKPtr<IObject>();
}

CVUKPtr<IObject> ClassFactory::CreateObject(const VUK_GUID& classGuid) {
    const CVUKPtr<IType> type = GetItem(classGuid);
    return type ? type->CreateInstance() : CVUKPtr<IObject>();
}

CVUKPtr<IType> ClassFactory::GetType(const std::string& qualifiedName) {
    const QualifiedName parsed = ParseQualifiedName(qualifiedName);
    if (!parsed.nameSpace.empty() && parsed.nameSpace != QEL::kTypeNamespace)
        return CVUKPtr<IType>();
    if (!parsed.version.empty() && !IsLibraryVersion(parsed.version))
        return CVUKPtr<IType>();
    for (const auto& entry : GetEntries())
        if (entry.second && entry.second->GetName() == parsed.typeName)
            return entry.second;
    return CVUKPtr<IType>();
}

// Every object the module creates looks its class up here: the record is copied straight out of
// the map (one reference taken), not assigned through TryGetValue's out parameter.
CVUKPtr<IType> ClassFactory::GetType(const VUK_GUID& classGuid) {
    const auto it = GetEntries().find(classGuid);
    return it == GetEntries().end() ? CVUKPtr<IType>() : it->second;
}

CVUKPtr<IType> ClassFactory::GetType(const VUK_GUID& classGuid, const std::string& version) {
    return IsLibraryVersion(version) ? GetType(classGuid) : CVUKPtr<IType>();
}

CVUKPtr<IType> ClassFactory::GetTypeByAlternateGuid(const VUK_GUID& alternateGuid) {
    const auto it = m_alternateGuids.find(alternateGuid);
    return it == m_alternateGuids.end() ? CVUKPtr<IType>() : GetType(it->second);
}

} // namespace Veln::VUK::Factory
