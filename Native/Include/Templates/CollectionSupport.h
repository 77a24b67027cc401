// Shared pieces of the collection templates: how values are compared and copied (by object for
// smart pointers, by value otherwise), the text of key and element types in record names and error
// texts, and the errors the templates raise.
#pragma once

#include "VelnVUK.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace Veln::VUK::Collections {

// Smart-pointer values are equal when they hold the same object (or are both empty); plain values
// compare with ==.
template <class V> bool SameValue(const V& a, const V& b) {
    if constexpr (kIsSmartPointer<V>)
        return a.IsSameObject(b);
    else
        return a == b;
}

// A copy that does not share objects: smart-pointer values are cloned, plain values copied.
template <class V> V IndependentCopy(const V& value) {
    if constexpr (kIsSmartPointer<V>)
        return value.Clone();
    else
        return value;
}

// The text of a type as the framework writes it in record names and error texts.
template <class T> struct TypeText {
    static std::string Get() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && demangled ? std::string(demangled.get()) : typeid(T).name();
    }
};
template <> struct TypeText<VUK_GUID> {
    static std::string Get() { return "class Veln::VUK_GUID"; }
};
template <> struct TypeText<CVUKPtr<IType>> {
    static std::string Get() { return "class Veln::VUK::CVUKPtr<class Veln::VUK::IType>"; }
};

// The text of a key in error details: GUIDs are boxed and rendered by the framework.
template <class K> std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, VUK_GUID>)
        return Guid::Create(key)->ToString();
    else if constexpr (std::is_arithmetic_v<K>)
        return std::to_string(key);
    else
        return std::string();
}

// Identifiers of the collection errors.
inline constexpr const char* kKeyNotFound = "KeyNotFound";
inline constexpr const char* kItemWithSameKeyAlreadyAdded = "ItemWithSameKeyAlreadyAdded";
inline constexpr const char* kMutatingReadOnlyCollection = "MutatingReadOnlyCollection";
inline constexpr const char* kArgumentOutOfRange = "ArgumentOutOfRange";
inline constexpr const char* kInvalidOperation = "InvalidOperation";

// The category of every collection error.
inline constexpr const char* kCollectionErrorCategory = "VUK";

[[noreturn]] inline void RaiseCollectionError(const char* source, int line,
                                              const std::string& function, const char* identifier) {
    throw Exception::Create(kCollectionErrorCategory, source, line, function, identifier);
}
[[noreturn]] inline void RaiseCollectionError(const char* source, int line,
                                              const std::string& function, const char* identifier,
                                              const std::string& details) {
    throw Exception::Create(kCollectionErrorCategory, source, line, function, identifier, details);
}

// CopyTo writes count elements from index on; the destination must already hold them all.
inline bool CopyTargetFits(std::size_t destinationSize, int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) <= destinationSize &&
           count <= destinationSize - static_cast<std::size_t>(index);
}

} // namespace Veln::VUK::Collections
