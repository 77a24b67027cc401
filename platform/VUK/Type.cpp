// Type records: the framework's IType made by Type::Create.
#include "FrameworkObject.h"

namespace Veln::VUK {
namespace {

// Describes one class to the framework: its names, its version, one or two GUIDs and the two
// function pointers that make instances. The three Type::Create forms all build this record and
// hand it out as an IType, supplying an empty version or no second GUID where the form lacks them.
// No method here changes a field after construction, so a factory can match a record by its
// getters and then call CreateInstance on it.
class TypeRecord final : public Internal::FrameworkObject<TypeRecord>, public virtual IType {
public:
    static constexpr const char* kTypeName = "Veln.VUK.Type";
    static VUK_GUID ClassGuid() { return GuidFromText("0b1c2d3e-4f50-4617-8a29-3b4c5d6e7f80"); }

    // The second GUID comes as a pointer so that null can mean none. It is copied here, so the
    // pointer only has to be valid during the call.
    TypeRecord(std::string name, std::string nameSpace, std::string module, std::string version,
               const VUK_GUID& guid, const VUK_GUID* alternateGuid,
               DefaultCreationCallback createDefault, ArgumentsCreationCallback createWithArgs)
        : m_name(std::move(name)), m_namespace(std::move(nameSpace)), m_module(std::move(module)),
          m_version(std::move(version)), m_guid(guid),
          m_alternateGuid(alternateGuid ? *alternateGuid : VUK_GUID{}),
          m_hasAlternateGuid(alternateGuid != nullptr), m_createDefault(createDefault),
          m_createWithArguments(createWithArgs) {}

    std::string GetName() const override { return m_name; }
    std::string GetNamespace() const override { return m_namespace; }
    std::string GetModule() const override { return m_module; }
    std::string GetVersion() const override { return m_version; }
    VUK_GUID GetGuid() const override { return m_guid; }
    VUK_GUID GetAlternateGuid() const override { return m_alternateGuid; }
    _Bool HasAlternateGuid() const override { return m_hasAlternateGuid; }

    // A record made with a null default callback yields an empty pointer, which CreateVUKObject
    // returns just as it does for an unknown class.
    CVUKPtr<IObject> CreateInstance() const override {
        return m_createDefault ? m_createDefault() : CVUKPtr<IObject>();
    }
    // The argument callback, when set, receives even an empty list. Without it, no arguments means
    // default creation, while a list of two, for example, gives an empty pointer rather than an
    // object that ignored them.
    CVUKPtr<IObject> CreateInstance(const std::vector<CVUKPtr<IObject>>& args) const override {
        if (m_createWithArguments)
            return m_createWithArguments(args);
        return args.empty() ? CreateInstance() : CVUKPtr<IObject>();
    }

    std::string ToString() const override { return m_name; }

private:
    std::string m_name;
    std::string m_namespace;
    std::string m_module;
    std::string m_version;
    VUK_GUID m_guid;
    VUK_GUID m_alternateGuid;
    // Kept apart from the GUID because a caller may pass a null second GUID, which the value alone
    // could not tell from none.
    bool m_hasAlternateGuid;
    DefaultCreationCallback m_createDefault;
    ArgumentsCreationCallback m_createWithArguments;
};

} // namespace

// The empty version stored here makes the record match whatever version TypeListFactory is asked
// for.
CVUKPtr<IType> Type::Create(const std::string& name, const std::string& nameSpace,
                            const std::string& module, const VUK_GUID& classGuid,
                            DefaultCreationCallback createDefault,
                            ArgumentsCreationCallback createWithArguments) {
    return TypeRecord::Make<IType>(name, nameSpace, module, std::string(), classGuid, nullptr,
                                   createDefault, createWithArguments);
}

CVUKPtr<IType> Type::Create(const std::string& name, const std::string& nameSpace,
                            const std::string& module, const std::string& version,
                            const VUK_GUID& classGuid, DefaultCreationCallback createDefault,
                            ArgumentsCreationCallback createWithArguments) {
    return TypeRecord::Make<IType>(name, nameSpace, module, version, classGuid, nullptr,
                                   createDefault, createWithArguments);
}

CVUKPtr<IType> Type::Create(const std::string& name, const std::string& nameSpace,
                            const std::string& module, const std::string& version,
                            const VUK_GUID& classGuid, const VUK_GUID& alternateGuid,
                            DefaultCreationCallback createDefault,
                            ArgumentsCreationCallback createWithArguments) {
    return TypeRecord::Make<IType>(name, nameSpace, module, version, classGuid, &alternateGuid,
                                   createDefault, createWithArguments);
}

} // namespace Veln::VUK
