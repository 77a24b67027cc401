// CMapTemplate<K, V>: the framework's ordered map behind IMap, ICollection<pair> and
// IEnumerable<pair>, over a std::map<K, V> ordered by K's operator<.
//
// Values that are smart pointers (decided by the IsSmartPointer trait) are handled by object:
// compared by identity or through IComparable (Compare == 0 means equal), and cloned wherever a
// copy leaves the map (the copy constructor, CopyTo). Plain values use ==, and are copied.
//
// A derived class watches every change through eight hooks (_OnInsert, _OnSet, _OnRemove, _OnClear
// and their ..Complete partners), all empty here, and supplies the IObject operations. The
// read-only flag is false for a new map and passed on only by the copy constructor; every changing
// operation tests it first and raises "MutatingReadOnlyCollection". Errors are framework
// exceptions created by Exception::Create with this header's path as source and the member's
// qualified name as function; a raised error leaves the entries as they were.
#pragma once

#include "Native/Include/Templates/MapViews.h"

namespace Veln::VUK::Collections {

inline constexpr const char* kMapSource = "Native/Include/Templates/MapTemplate";

// Where each error is raised in kMapSource.
struct MapErrorLines {
    static constexpr int kAddPair = 106;
    static constexpr int kClear = 114;
    static constexpr int kCopyTo = 150;
    static constexpr int kRemovePair = 170;
    static constexpr int kGetItem = 197;
    static constexpr int kSetItem = 205;
    static constexpr int kAddReadOnly = 225;
    static constexpr int kAddExistingKey = 232;
    static constexpr int kRemove = 274;
};

template <class K, class V> class CMapTemplate : public virtual IMap<K, V> {
public:
    using Pair = std::pair<K, V>;
    using Entries = std::map<K, V>;

    CMapTemplate() = default;
    // Copies the entries and both flags; smart-pointer values are replaced by clones.
    CMapTemplate(const CMapTemplate& other)
        : m_entries(other.m_entries), m_valuesArePlain(other.m_valuesArePlain),
          m_readOnly(other.m_readOnly) {
        if constexpr (kIsSmartPointer<V>)
            for (auto& entry : m_entries)
                entry.second = IndependentCopy(entry.second);
    }
    CMapTemplate& operator=(const CMapTemplate&) = delete;
    ~CMapTemplate() override = default;

    // IEnumerable
    CVUKPtr<IEnumerator<Pair>> GetEnumerator() const override {
        using Enumerator = CMapEnumerator<K, V>;
        return CVUKPtr<IEnumerator<Pair>>(
            AdoptNewObject(new Enumerator(m_entries.begin(), m_entries.end(), Owner())));
    }

    // ICollection
    int GetCount() const override { return static_cast<int>(m_entries.size()); }
    _Bool IsReadOnly() const override { return m_readOnly; }
    void Add(const Pair& pair) override { _AddPair(pair); }
    void Clear() override { _Clear(); }
    _Bool Contains(const Pair& pair) const override { return _ContainsPair(pair); }
    // Raises "ArgumentOutOfRange" and writes nothing unless index + count elements exist.
    void CopyTo(std::vector<Pair>& destination, int index) const override {
        if (!CopyTargetFits(destination.size(), index, m_entries.size()))
            RaiseCollectionError(kMapSource, MapErrorLines::kCopyTo, FunctionText("CopyTo"),
                                 kArgumentOutOfRange);
        std::size_t position = static_cast<std::size_t>(index);
        for (const auto& entry : m_entries)
            destination[position++] = Pair(entry.first, IndependentCopy(entry.second));
    }
    _Bool Remove(const Pair& pair) override { return _RemovePair(pair); }

    // IMap
    CVUKPtr<ICollection<K>> GetKeys() const override {
        using Keys = CKeyCollection<K, V>;
        return CVUKPtr<ICollection<K>>(AdoptNewObject(new Keys(m_entries, Owner())));
    }
    CVUKPtr<ICollection<V>> GetValues() const override {
        using Values = CValueCollection<K, V>;
        return CVUKPtr<ICollection<V>>(AdoptNewObject(new Values(m_entries, Owner())));
    }
    V GetItem(const K& key) const override { return _GetItem(key); }
    void SetItem(const K& key, const V& value) override { _SetItem(key, value); }
    void Add(const K& key, const V& value) override { _Add(key, value); }
    _Bool ContainsKey(const K& key) const override { return m_entries.count(key) != 0; }
    _Bool ContainsValue(const V& value) const override;
    _Bool Remove(const K& key) override { return _Remove(key); }
    _Bool TryGetValue(const K& key, V& value) const override {
        const auto it = m_entries.find(key);
        if (it == m_entries.end())
            return false;
        value = it->second;
        return true;
    }

protected:
    // The pair test behind ICollection::Contains.
    virtual _Bool _ContainsPair(const Pair& pair) const;
    virtual void _OnClear() {}
    virtual void _OnClearComplete() {}
    virtual void _OnInsert(const K&, const V&) {}
    virtual void _OnInsertComplete(const K&, const V&) {}
    virtual void _OnSet(const K&, const V&, const V&) {}
    virtual void _OnSetComplete(const K&, const V&, const V&) {}
    virtual void _OnRemove(const K&, const V&) {}
    virtual void _OnRemoveComplete(const K&, const V&) {}

    void _AddPair(const Pair& pair) {
        if (m_readOnly)
            RaiseReadOnly(MapErrorLines::kAddPair, "_AddPair");
        _Add(pair.first, pair.second);
    }
    void _Clear() {
        if (m_readOnly)
            RaiseReadOnly(MapErrorLines::kClear, "_Clear");
        _OnClear();
        m_entries.clear();
        _OnClearComplete();
    }
    _Bool _RemovePair(const Pair& pair) {
        if (m_readOnly)
            RaiseReadOnly(MapErrorLines::kRemovePair, "_RemovePair");
        const auto it = m_entries.find(pair.first);
        if (it == m_entries.end() || !SameValue(it->second, pair.second))
            return false;
        _OnRemove(pair.first, pair.second);
        m_entries.erase(it);
        _OnRemoveComplete(pair.first, pair.second);
        return true;
    }
    V _GetItem(const K& key) const {
        const auto it = m_entries.find(key);
        if (it == m_entries.end())
            RaiseCollectionError(kMapSource, MapErrorLines::kGetItem, FunctionText("_GetItem"),
                                 kKeyNotFound, KeyText(key));
        return it->second;
    }
    void _SetItem(const K& key, const V& value) {
        if (m_readOnly)
            RaiseReadOnly(MapErrorLines::kSetItem, "_SetItem");
        const auto it = m_entries.find(key);
        if (it == m_entries.end()) {
            Insert(key, value);
            return;
        }
        const V old = it->second;
        _OnSet(key, old, value);
        it->second = value;
        _OnSetComplete(key, old, value);
    }
    void _Add(const K& key, const V& value) {
        if (m_readOnly)
            RaiseReadOnly(MapErrorLines::kAddReadOnly, "_Add");
        if (m_entries.count(key) != 0)
            RaiseCollectionError(kMapSource, MapErrorLines::kAddExistingKey, FunctionText("_Add"),
                                 kItemWithSameKeyAlreadyAdded, KeyText(key));
        Insert(key, value);
    }
    _Bool _Remove(const K& key) {
        if (m_readOnly)
            RaiseReadOnly(MapErrorLines::kRemove, "_Remove");
        const auto it = m_entries.find(key);
        if (it == m_entries.end())
            return false;
        const V removed = it->second;
        _OnRemove(key, removed);
        m_entries.erase(it);
        _OnRemoveComplete(key, removed);
        return true;
    }

    // For derived classes and tests: the read-only flag is otherwise only copied.
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    const Entries& GetEntries() const { return m_entries; }
    bool ValuesArePlain() const { return m_valuesArePlain; }

    // "Veln::VUK::Collections::CMapTemplate<K text,V text >::member"
    static std::string FunctionText(const char* member) {
        return "Veln::VUK::Collections::CMapTemplate<" + TypeText<K>::Get() + "," +
               TypeText<V>::Get() + " >::" + member;
    }

private:
    void Insert(const K& key, const V& value) {
        _OnInsert(key, value);
        m_entries.emplace(key, value);
        _OnInsertComplete(key, value);
    }
    [[noreturn]] static void RaiseReadOnly(int line, const char* member) {
        RaiseCollectionError(kMapSource, line, FunctionText(member), kMutatingReadOnlyCollection);
    }
    // The object whose entries the views read; they keep it alive.
    CVUKPtr<IObject> Owner() const {
        return CVUKPtr<IObject>(const_cast<IObject*>(static_cast<const IObject*>(this)));
    }

    Entries m_entries;
    bool m_valuesArePlain = !kIsSmartPointer<V>;
    bool m_readOnly = false;
};

template <class K, class V> _Bool CMapTemplate<K, V>::_ContainsPair(const Pair& pair) const {
    const auto it = m_entries.find(pair.first);
    if (it == m_entries.end())
        return false;
    if constexpr (kIsSmartPointer<V>) {
        const CVUKDynPtr<IComparable> comparable(it->second);
        if (comparable)
            return comparable->Compare(CVUKPtr<IObject>(pair.second)) == 0;
    }
    return SameValue(it->second, pair.second);
}

template <class K, class V> _Bool CMapTemplate<K, V>::ContainsValue(const V& value) const {
    if constexpr (kIsSmartPointer<V>) {
        const CVUKDynPtr<IComparable> comparable(value);
        for (const auto& entry : m_entries) {
            if (comparable ? comparable->Compare(CVUKPtr<IObject>(entry.second)) == 0
                           : SameValue(entry.second, value))
                return true;
        }
        return false;
    } else {
        for (const auto& entry : m_entries)
            if (entry.second == value)
                return true;
        return false;
    }
}

} // namespace Veln::VUK::Collections
