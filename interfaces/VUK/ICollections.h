// The framework's collection interfaces: enumerators, enumerables, collections, maps and the
// comparison interface that maps consult for smart-pointer values.
//
// IComparable convention: Compare returns 0 when the two objects are equal.
#pragma once

#include "IObject.h"

#include <utility>

namespace Veln::VUK {

template <class T> class VUK_VISIBLE IEnumerator : public virtual IObject {
public:
    virtual T GetCurrent() const = 0;
    virtual _Bool HasNext() const = 0;
    virtual _Bool MoveNext() = 0;
    virtual void Reset() = 0;
};

template <class T> class VUK_VISIBLE IEnumerable : public virtual IObject {
public:
    virtual CVUKPtr<IEnumerator<T>> GetEnumerator() const = 0;
};

template <class T> class VUK_VISIBLE ICollection : public virtual IEnumerable<T> {
public:
    virtual int GetCount() const = 0;
    virtual _Bool IsReadOnly() const = 0;
    virtual void Add(const T& item) = 0;
    virtual void Clear() = 0;
    virtual _Bool Contains(const T& item) const = 0;
    virtual void CopyTo(std::vector<T>& destination, int index) const = 0;
    virtual _Bool Remove(const T& item) = 0;
};

template <class K, class V> class VUK_VISIBLE IMap : public virtual ICollection<std::pair<K, V>> {
public:
    virtual CVUKPtr<ICollection<K>> GetKeys() const = 0;
    virtual CVUKPtr<ICollection<V>> GetValues() const = 0;
    virtual V GetItem(const K& key) const = 0;
    virtual void SetItem(const K& key, const V& value) = 0;
    virtual void Add(const K& key, const V& value) = 0;
    virtual _Bool ContainsKey(const K& key) const = 0;
    virtual _Bool ContainsValue(const V& value) const = 0;
    virtual _Bool Remove(const K& key) = 0;
    virtual _Bool TryGetValue(const K& key, V& value) const = 0;

    // Both interfaces name an Add and a Remove; keep the collection's forms visible.
    using ICollection<std::pair<K, V>>::Add;
    using ICollection<std::pair<K, V>>::Remove;
};

class VUK_VISIBLE IComparable : public virtual IObject {
public:
    // 0 when equal; negative or positive for an order.
    virtual int Compare(CVUKPtr<IObject> other) const = 0;
};

} // namespace Veln::VUK
