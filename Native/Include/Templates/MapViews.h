// The objects a map hands out: the pair enumerator, the read-only key and value collections and
// their enumerators.
//
// They read the map's entries directly, so they follow its changes. Each keeps a reference to the
// object that owns the entries (the map), so a view or enumerator kept after the owner's last
// other reference still reads live memory. Enumerators stand before their first element after
// creation and Reset; MoveNext then stands on the first element. GetCurrent with no element at the
// current position raises "InvalidOperation".
#pragma once

#include "Native/Include/Templates/CollectionSupport.h"

#include <map>

namespace Veln::VUK {

namespace Collections {
inline constexpr const char* kViewSource = "Native/Include/Templates/MapViews";
// Lines of the view errors in kViewSource.
inline constexpr int kLineEnumeratorGetCurrent = 61;
inline constexpr int kLineCollectionCopyTo = 142;
} // namespace Collections

// The IObject part shared by the five view and enumerator classes: Clone by copy constructor,
// and a type record without version (namespace "Veln.VUK", empty module, default creation only).
// Objects are created with automatic deletion on, so their last Release frees them.
template <class Derived> class CViewObject : public CVUK {
public:
    CViewObject() : CVUK(_Bool(true)) {}
    CViewObject(const CViewObject&) : CVUK(_Bool(true)) {}

    CVUKPtr<IObject> Clone() const override {
        return AdoptNewObject(new Derived(static_cast<const Derived&>(*this)));
    }
    CVUKPtr<IType> GetType() const override { return GetStaticType(); }

    static CVUKPtr<IObject> CreateDefault() { return AdoptNewObject(new Derived()); }
    static CVUKPtr<IType> GetStaticType() {
        return Type::Create(Derived::TypeName(), "Veln.VUK", "", Derived::kGuid, &CreateDefault,
                            nullptr);
    }
};

// The position logic shared by the three enumerators. Element(iterator) gives what GetCurrent
// returns for the entry.
template <class K, class V, class T, class Derived>
class CMapPositionEnumerator : public CViewObject<Derived>, public virtual IEnumerator<T> {
public:
    using Entries = std::map<K, V>;
    using Iterator = typename Entries::const_iterator;

    // Without a map: behaves as over an empty map.
    CMapPositionEnumerator() = default;
    CMapPositionEnumerator(Iterator first, Iterator end, CVUKPtr<IObject> owner)
        : m_first(first), m_end(end), m_current(first), m_owner(std::move(owner)) {}
    CMapPositionEnumerator(const CMapPositionEnumerator& other)
        : CViewObject<Derived>(other), m_first(other.m_first), m_end(other.m_end),
          m_current(other.m_current), m_beforeFirst(other.m_beforeFirst), m_owner(other.m_owner) {}

    T GetCurrent() const override {
        if (m_current == m_end)
            Collections::RaiseCollectionError(
                Collections::kViewSource, Collections::kLineEnumeratorGetCurrent,
                Derived::TypeName() + "::GetCurrent", Collections::kInvalidOperation);
        return Derived::Element(m_current);
    }
    _Bool HasNext() const override {
        if (m_current == m_end)
            return false;
        if (m_beforeFirst)
            return true;
        return std::next(m_current) != m_end;
    }
    _Bool MoveNext() override {
        if (m_beforeFirst)
            m_beforeFirst = false;
        else if (m_current != m_end)
            ++m_current;
        return m_current != m_end;
    }
    void Reset() override {
        m_beforeFirst = true;
        m_current = m_first;
    }

private:
    Iterator m_first{};
    Iterator m_end{};
    Iterator m_current{};
    bool m_beforeFirst = true;
    CVUKPtr<IObject> m_owner;
};

// "<prefix><K text>, <V text>>"
template <class K, class V> std::string ViewTypeName(const char* prefix) {
    return prefix + Collections::TypeText<K>::Get() + ", " + Collections::TypeText<V>::Get() + ">";
}

template <class K, class V>
class CMapEnumerator final
    : public CMapPositionEnumerator<K, V, std::pair<K, V>, CMapEnumerator<K, V>> {
public:
    using Base = CMapPositionEnumerator<K, V, std::pair<K, V>, CMapEnumerator<K, V>>;
    using Base::Base;
    static constexpr VUK_GUID kGuid = GuidFromText("3ac00d75-8e88-4b20-a242-83b79033c724");
    static std::string TypeName() { return ViewTypeName<K, V>("MapEnumerator<"); }
    static std::pair<K, V> Element(typename Base::Iterator it) { return {it->first, it->second}; }
};

template <class K, class V>
class CKeyEnumerator final : public CMapPositionEnumerator<K, V, K, CKeyEnumerator<K, V>> {
public:
    using Base = CMapPositionEnumerator<K, V, K, CKeyEnumerator<K, V>>;
    using Base::Base;
    static constexpr VUK_GUID kGuid = GuidFromText("3ac00d76-8e88-4b20-a242-83b79033c724");
    static std::string TypeName() { return ViewTypeName<K, V>("KeyEnumerator<"); }
    static K Element(typename Base::Iterator it) { return it->first; }
};

template <class K, class V>
class CValueEnumerator final : public CMapPositionEnumerator<K, V, V, CValueEnumerator<K, V>> {
public:
    using Base = CMapPositionEnumerator<K, V, V, CValueEnumerator<K, V>>;
    using Base::Base;
    static constexpr VUK_GUID kGuid = GuidFromText("3ac00d77-8e88-4b20-a242-83b79033c724");
    static std::string TypeName() { return ViewTypeName<K, V>("ValueEnumerator<"); }
    static V Element(typename Base::Iterator it) { return it->second; }
};

namespace Collections {

// A read-only view of the keys or the values of a map. Select(entry) picks the element; Enumerator
// is the matching enumerator class.
template <class K, class V, class T, class Derived>
class CMapViewCollection : public CViewObject<Derived>, public virtual ICollection<T> {
public:
    using Entries = std::map<K, V>;

    // Viewing its own empty map.
    CMapViewCollection() : m_viewed(&m_ownEntries) {}
    CMapViewCollection(const Entries& viewed, CVUKPtr<IObject> owner)
        : m_viewed(&viewed), m_owner(std::move(owner)) {}
    CMapViewCollection(const CMapViewCollection& other)
        : CViewObject<Derived>(other),
          m_viewed(other.m_viewed == &other.m_ownEntries ? &m_ownEntries : other.m_viewed),
          m_owner(other.m_owner) {}

    int GetCount() const override { return static_cast<int>(m_viewed->size()); }
    _Bool IsReadOnly() const override { return true; }
    void Add(const T&) override {}
    void Clear() override {}
    _Bool Contains(const T& item) const override {
        for (const auto& entry : *m_viewed)
            if (SameValue(Derived::Select(entry), item))
                return true;
        return false;
    }
    // Raises "ArgumentOutOfRange" and writes nothing when the elements do not fit from index on.
    void CopyTo(std::vector<T>& destination, int index) const override {
        if (!CopyTargetFits(destination.size(), index, m_viewed->size()))
            RaiseCollectionError(kViewSource, kLineCollectionCopyTo,
                                 Derived::TypeName() + "::CopyTo", kArgumentOutOfRange);
        std::size_t position = static_cast<std::size_t>(index);
        for (const auto& entry : *m_viewed)
            destination[position++] = IndependentCopy(Derived::Select(entry));
    }
    _Bool Remove(const T&) override { return false; }

    CVUKPtr<IEnumerator<T>> GetEnumerator() const override {
        using Enumerator = typename Derived::Enumerator;
        return CVUKPtr<IEnumerator<T>>(
            AdoptNewObject(new Enumerator(m_viewed->begin(), m_viewed->end(), m_owner)));
    }

private:
    Entries m_ownEntries;
    const Entries* m_viewed;
    CVUKPtr<IObject> m_owner;
};

template <class K, class V>
class CKeyCollection final : public CMapViewCollection<K, V, K, CKeyCollection<K, V>> {
public:
    using Base = CMapViewCollection<K, V, K, CKeyCollection<K, V>>;
    using Base::Base;
    using Enumerator = CKeyEnumerator<K, V>;
    static constexpr VUK_GUID kGuid = GuidFromText("832c9368-2670-4404-8db4-984371b4cc76");
    static std::string TypeName() { return ViewTypeName<K, V>("KeyCollection<"); }
    static const K& Select(const std::pair<const K, V>& entry) { return entry.first; }
};

template <class K, class V>
class CValueCollection final : public CMapViewCollection<K, V, V, CValueCollection<K, V>> {
public:
    using Base = CMapViewCollection<K, V, V, CValueCollection<K, V>>;
    using Base::Base;
    using Enumerator = CValueEnumerator<K, V>;
    static constexpr VUK_GUID kGuid = GuidFromText("832c9369-2670-4404-8db4-984371b4cc76");
    static std::string TypeName() { return ViewTypeName<K, V>("ValueCollection<"); }
    static const V& Select(const std::pair<const K, V>& entry) { return entry.second; }
};

} // namespace Collections
} // namespace Veln::VUK
