// The framework's object collection (version "1.0.61.0"): an ordered list of objects.
#include "FrameworkClasses.h"
#include "FrameworkObject.h"

namespace Veln::VUK {
namespace {

constexpr VUK_GUID kObjectCollectionGuid = GuidFromText("fbc099a5-c07b-915c-04a0-2c35ee000000");
constexpr const char* kObjectCollectionVersion = "1.0.61.0";

class ObjectCollectionObject final : public Internal::FrameworkObject<ObjectCollectionObject>,
                                     public virtual IObjectCollection {
public:
    static constexpr const char* kTypeName = "Veln.VUK.ObjectCollection";
    static VUK_GUID ClassGuid() { return kObjectCollectionGuid; }

    // Declaring the copy constructor suppresses the implicit default constructor, which
    // CreateDefault needs.
    ObjectCollectionObject() = default;
    // A copy holds clones of the items.
    ObjectCollectionObject(const ObjectCollectionObject& other) : FrameworkObject(other) {
        m_items.reserve(other.m_items.size());
        // Cloning each item keeps later changes to an item in one collection from showing in the
        // other. The order of the items is kept.
        for (const CVUKPtr<IObject>& item : other.m_items)
            m_items.push_back(item.Clone());
    }

    int GetCount() const override { return static_cast<int>(m_items.size()); }
    CVUKPtr<IObject> GetItem(int index) const override {
        // Valid indexes run from 0 to GetCount() - 1, so an empty collection rejects every index.
        // The negative test must stay ahead of the cast below, which would turn -1 into a huge
        // unsigned number.
        if (index < 0 || index >= GetCount())
            Internal::RaiseFrameworkError("ObjectCollection", 1,
                                          "Veln::VUK::ObjectCollection::GetItem",
                                          "ArgumentOutOfRange");
        return m_items[static_cast<std::size_t>(index)];
    }
    void Add(CVUKPtr<IObject> item) override { m_items.push_back(std::move(item)); }
    // The destination's former contents are replaced, not appended to. Unlike the copy
    // constructor, this shares the item objects with the collection.
    void CopyTo(std::vector<CVUKPtr<IObject>>& destination) const override {
        destination = m_items;
    }
    // The whole list is replaced, and the new items are shared with the caller instead of cloned.
    void SetItems(const std::vector<CVUKPtr<IObject>>& items) override { m_items = items; }

    static CVUKPtr<IObject> CreateDefault() { return Make<IObject>(); }
    static CVUKPtr<IType> GetStaticType() {
        return Type::Create(kTypeName, "Veln.VUK", "Veln.VUK", kObjectCollectionVersion,
                            kObjectCollectionGuid, &CreateDefault, nullptr);
    }

private:
    std::vector<CVUKPtr<IObject>> m_items;
};

} // namespace

VUK_GUID ObjectCollection::GetClassGuid() {
    return kObjectCollectionGuid;
}
// The type record uses the same constant, so the version reported here and the recorded one cannot
// drift apart.
const char* ObjectCollection::GetVersion() {
    return kObjectCollectionVersion;
}

CVUKPtr<IType> Internal::GetObjectCollectionType() {
    return ObjectCollectionObject::GetStaticType();
}

[[noreturn]] void Internal::RaiseFrameworkError(const char* source, int line, const char* function,
                                                const char* identifier) {
    // What is thrown is the smart pointer returned by Create, so a handler must catch
    // CVUKPtr<IException> and not a class derived from std::exception. The identifier also serves
    // as the message, being the only text.
    throw Exception::Create("VUK", source, line, function, identifier);
}

} // namespace Veln::VUK
