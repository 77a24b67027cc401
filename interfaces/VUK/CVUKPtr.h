// CVUKPtr<T> and CVUKDynPtr<T>: the reference-counting smart pointers of the object model.
//
// A non-empty CVUKPtr owns exactly one reference to its object, taken with IObject::AddRef and
// given back with IObject::Release; the count itself and the deletion at zero belong to the
// framework base CVUK. Every operation that both takes and gives a reference takes the new one
// first, so that re-assigning a pointer to the object it already holds never lets the object die.
//
// Conversions:
//   CVUKPtr<T>(const CVUKPtr<U>&)   upcast (U derives from T); the source keeps its reference
//   CVUKPtr<T>(CVUKPtr<U>&&)        from a temporary of any type, by dynamic_cast; the argument is
//                                   released afterwards whether the cast succeeded or not
//   CVUKDynPtr<T>(const CVUKPtr<U>&) dynamic cast from an lvalue; the source keeps its reference
//   CVUKDynPtr<T>(CVUKPtr<U>&&)      dynamic cast from a temporary, then released
// A failed cast gives an empty pointer and is not an error. CVUKDynPtr adds no fields and is used
// wherever a CVUKPtr is expected.
//
// Layout: a virtual destructor (a pointer made with `new`, as the one the module's entry point
// returns, is destroyed correctly by `delete`), the held pointer and the cached base address.
#pragma once

#include "DynamicCastMemo.h"
#include "Visibility.h"

#include <type_traits>
#include <utility>

namespace Veln::VUK {

class IObject;

template <class T> class CVUKPtr;
template <class T> class CVUKDynPtr;

namespace Detail {
// Reaches the single IObject part of an object held as T (an interface or a concrete class).
template <class T> IObject* AsObject(T* p) {
    return static_cast<IObject*>(p);
}

// Converts a U* to a T*: statically when U derives from T, by dynamic_cast otherwise (remembered
// per object layout, see DynamicCastMemo.h).
template <class T, class U> T* CastPointer(U* p) {
    if constexpr (std::is_convertible_v<U*, T*>)
        return static_cast<T*>(p);
    else
        return p ? DynamicCastMemo<T, U>::Cast(p) : nullptr;
}
} // namespace Detail

template <class T> class VUK_VISIBLE CVUKPtr {
public:
    using element_type = T;

    CVUKPtr() noexcept = default;
    CVUKPtr(std::nullptr_t) noexcept {}

    // Takes a reference to the raw pointer (none for null).
    explicit CVUKPtr(T* p) { Acquire(p); }

    CVUKPtr(const CVUKPtr& other) : m_p(other.m_p) {
        if (m_p)
            AddRefHeld();
    }
    // Moving hands the reference over: no count changes.
    CVUKPtr(CVUKPtr&& other) noexcept : m_p(other.m_p), m_base(other.m_base) {
        other.m_p = nullptr;
        other.m_base = nullptr;
    }

    // Upcast from a pointer to a derived interface or class; the source keeps its reference.
    template <class U,
              std::enable_if_t<!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>, int> = 0>
    CVUKPtr(const CVUKPtr<U>& other) : m_p(static_cast<T*>(other.Get())) {
        if (m_p)
            AddRefHeld();
    }

    // Cast from a temporary of any other type. The reference is taken before the argument dies.
    template <class U,
              std::enable_if_t<!std::is_same_v<U, T> && !std::is_lvalue_reference_v<U>, int> = 0>
    CVUKPtr(CVUKPtr<U>&& other) {
        CVUKPtr<U> argument(std::move(other));
        Acquire(Detail::CastPointer<T>(argument.Get()));
    }

    virtual ~CVUKPtr() {
        if (m_p) {
            Detail::AsObject(m_p)->Release();
            m_p = nullptr;
        }
        m_base = nullptr;
    }

    // Takes the new reference, then gives back the old one.
    CVUKPtr& operator=(CVUKPtr other) {
        T* incoming = other.m_p;
        if (incoming)
            Detail::AsObject(incoming)->AddRef();
        if (m_p)
            Detail::AsObject(m_p)->Release();
        m_p = incoming;
        RefreshBase();
        return *this;
    }

    // AddRef on the held object (which must exist) and refresh the cached base address.
    CVUKPtr& AddRefHeld() {
        Detail::AsObject(m_p)->AddRef();
        RefreshBase();
        return *this;
    }

    bool operator!() const noexcept { return m_p == nullptr; }
    explicit operator bool() const noexcept { return m_p != nullptr; }
    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    T* Get() const noexcept { return m_p; }
    void* GetCachedBaseAddress() const noexcept { return m_base; }

    // A new object of the same class (IObject::Clone), cast back to T; empty stays empty.
    CVUKPtr Clone() const;

    // Same object (the same IObject part), or both empty.
    template <class U> bool IsSameObject(const CVUKPtr<U>& other) const {
        if (!m_p || !other.Get())
            return !m_p && !other.Get();
        return Detail::AsObject(m_p) == Detail::AsObject(other.Get());
    }

protected:
    void Acquire(T* p) {
        m_p = p;
        m_base = nullptr;
        if (m_p) {
            Detail::AsObject(m_p)->AddRef();
            RefreshBase();
        }
    }
    void RefreshBase() { m_base = m_p ? Detail::AsObject(m_p)->GetBaseAddress() : nullptr; }

private:
    template <class U> friend class CVUKPtr;

    T* m_p = nullptr;
    void* m_base = nullptr;
};

template <class T> class VUK_VISIBLE CVUKDynPtr : public CVUKPtr<T> {
public:
    CVUKDynPtr() noexcept = default;

    // Dynamic cast from an lvalue: the source keeps its reference.
    template <class U> CVUKDynPtr(const CVUKPtr<U>& source) {
        this->Acquire(Detail::CastPointer<T>(source.Get()));
    }
    // Dynamic cast from a temporary, which is released afterwards.
    template <class U, std::enable_if_t<!std::is_lvalue_reference_v<U>, int> = 0>
    CVUKDynPtr(CVUKPtr<U>&& source) {
        CVUKPtr<U> argument(std::move(source));
        this->Acquire(Detail::CastPointer<T>(argument.Get()));
    }
    template <class U> CVUKDynPtr(const CVUKDynPtr<U>& source) {
        this->Acquire(Detail::CastPointer<T>(source.Get()));
    }
    CVUKDynPtr(const CVUKDynPtr& source) : CVUKPtr<T>(source) {}
    CVUKDynPtr(CVUKDynPtr&& source) noexcept = default;
    CVUKDynPtr& operator=(CVUKDynPtr other) {
        CVUKPtr<T>::operator=(std::move(other));
        return *this;
    }
    ~CVUKDynPtr() override = default;
};

// Is V one of the framework's smart pointers? Containers use this to clone and compare
// smart-pointer values by object instead of by value.
template <class V> struct IsSmartPointer : std::false_type {};
template <class T> struct IsSmartPointer<CVUKPtr<T>> : std::true_type {};
template <class T> struct IsSmartPointer<CVUKDynPtr<T>> : std::true_type {};
template <class V> inline constexpr bool kIsSmartPointer = IsSmartPointer<V>::value;

} // namespace Veln::VUK
