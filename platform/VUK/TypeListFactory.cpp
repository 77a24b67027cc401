// A class factory over a fixed list of type records (IObjectFactory without the map interfaces).
#include "FrameworkObject.h"

namespace Veln::VUK {
namespace {

// Finds type records by scanning a vector from front to back and creates objects through the
// record found. Each CreateObject overload calls the GetType with the matching key and then the
// record's CreateInstance; an unknown key gives an empty pointer, not an exception. The first
// match wins, so a record added later never replaces an earlier one with the same key. The list
// has no lock of its own.
class TypeListFactory final : public Internal::FrameworkObject<TypeListFactory>,
                              public virtual IObjectFactory {
public:
    static constexpr const char* kTypeName = "Veln.VUK.TypeListFactory";
    static VUK_GUID ClassGuid() { return VUK_GUID{}; }

    explicit TypeListFactory(std::vector<CVUKPtr<IType>> types) : m_types(std::move(types)) {}

    // An empty pointer is dropped because the look-ups call methods on each entry without testing
    // it.
    void RegisterType(CVUKPtr<IType> type) override {
        if (type)
            m_types.push_back(std::move(type));
    }
    CVUKPtr<IObject> CreateObject(const std::string& typeName, const Arguments& args) override {
        const CVUKPtr<IType> type = GetType(typeName);
        return type ? type->CreateInstance(args) : CVUKPtr<IObject>();
    }
    CVUKPtr<IObject> CreateObject(const std::string& typeName) override {
        const CVUKPtr<IType> type = GetType(typeName);
        return type ? type->CreateInstance() : CVUKPtr<IObject>();
    }
    CVUKPtr<IObject> CreateObject(const VUK_GUID& guid, const std::string& version,
                                  const Arguments& args) override {
        const CVUKPtr<IType> type = GetType(guid, version);
        return type ? type->CreateInstance(args) : CVUKPtr<IObject>();
    }
    CVUKPtr<IObject> CreateObject(const VUK_GUID& guid, const Arguments& args) override {
        const CVUKPtr<IType> type = GetType(guid);
        return type ? type->CreateInstance(args) : CVUKPtr<IObject>();
    }
    CVUKPtr<IObject> CreateObject(const VUK_GUID& guid, const std::string& version) override {
        const CVUKPtr<IType> type = GetType(guid, version);
        return type ? type->CreateInstance() : CVUKPtr<IObject>();
    }
    CVUKPtr<IObject> CreateObject(const VUK_GUID& guid) override {
        const CVUKPtr<IType> type = GetType(guid);
        return type ? type->CreateInstance() : CVUKPtr<IObject>();
    }
    // Compares the whole text with the record's plain name; namespace and version are neither
    // parsed nor checked.
    CVUKPtr<IType> GetType(const std::string& typeName) override {
        for (const CVUKPtr<IType>& t : m_types)
            if (t->GetName() == typeName)
                return t;
        return CVUKPtr<IType>();
    }
    CVUKPtr<IType> GetType(const VUK_GUID& guid) override {
        for (const CVUKPtr<IType>& t : m_types)
            if (t->GetGuid() == guid)
                return t;
        return CVUKPtr<IType>();
    }
    // A record without a version fits every request. With records "1.0" and "2.0" under one GUID,
    // asking for "2.0" skips the first and returns the second; an unversioned record ahead of both
    // would be returned instead.
    CVUKPtr<IType> GetType(const VUK_GUID& guid, const std::string& version) override {
        for (const CVUKPtr<IType>& t : m_types)
            if (t->GetGuid() == guid && (t->GetVersion().empty() || t->GetVersion() == version))
                return t;
        return CVUKPtr<IType>();
    }
    // The flag is tested first because a record without a second GUID reports the null GUID, and a
    // search for that would otherwise match it.
    CVUKPtr<IType> GetTypeByAlternateGuid(const VUK_GUID& guid) override {
        for (const CVUKPtr<IType>& t : m_types)
            if (t->HasAlternateGuid() && t->GetAlternateGuid() == guid)
                return t;
        return CVUKPtr<IType>();
    }
    using FrameworkObject::GetType;

private:
    std::vector<CVUKPtr<IType>> m_types;
};

} // namespace

CVUKPtr<IObjectFactory> CreateTypeListFactory(std::vector<CVUKPtr<IType>> types) {
    return TypeListFactory::Make<IObjectFactory>(std::move(types));
}

} // namespace Veln::VUK
