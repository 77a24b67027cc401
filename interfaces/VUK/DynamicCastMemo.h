// DynamicCastMemo<T, U>: dynamic_cast<T*> of U pointers, remembered per object layout.
//
// A dynamic_cast across the object model's interface hierarchies walks every base of the object
// and compares type names, which costs about a hundred nanoseconds per cast; creating, cloning
// and restoring objects casts dozens of times. Its result is fixed by where the object's U
// subobject sits in which complete object layout, and that is what the subobject's virtual table
// pointer identifies (each base position of each class, and each base under construction inside
// a derived class, has a table of its own). So the result for a table is computed once, by
// dynamic_cast, and reused as a pointer offset (or as a failed cast) for every later object with
// that table. Up to kEntries tables are remembered per pair of types; beyond them every cast is a
// plain dynamic_cast. Lookups take no lock; entries are added under one and never change.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>

namespace Veln::VUK::Detail {

template <class T, class U> class DynamicCastMemo {
public:
    /// dynamic_cast<T*>(p) for a non-null p.
    static T* Cast(U* p) {
        const void* table = TableOf(p);
        const int known = count_.load(std::memory_order_acquire);
        for (int i = 0; i < known; ++i)
            if (entries_[i].table == table)
                return entries_[i].found ? Shifted(p, entries_[i].offset) : nullptr;
        T* result = dynamic_cast<T*>(p);
        Remember(table, p, result);
        return result;
    }

private:
    struct Entry {
        const void* table;     // virtual table pointer of the U subobject
        std::ptrdiff_t offset; // from the U subobject to the T subobject
        bool found;            // whether the cast succeeds
    };
    static constexpr int kEntries = 16;

    static const void* TableOf(U* p) {
        const void* table = nullptr;
        std::memcpy(&table, static_cast<const void*>(p), sizeof table);
        return table;
    }
    static const char* Bytes(const void* p) { return static_cast<const char*>(p); }
    static T* Shifted(U* p, std::ptrdiff_t offset) {
        return static_cast<T*>(static_cast<void*>(const_cast<char*>(Bytes(p)) + offset));
    }

    static void Remember(const void* table, U* p, T* result) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const int known = count_.load(std::memory_order_relaxed);
        if (known == kEntries)
            return;
        for (int i = 0; i < known; ++i)
            if (entries_[i].table == table)
                return;
        entries_[known] = {table, result ? Bytes(result) - Bytes(p) : 0, result != nullptr};
        count_.store(known + 1, std::memory_order_release);
    }

    static inline Entry entries_[kEntries]{};
    static inline std::atomic<int> count_{0};
    static inline std::mutex mutex_;
};

} // namespace Veln::VUK::Detail
