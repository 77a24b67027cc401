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
//
// A table address names a layout only while the image (executable or shared library) that holds
// the table stays loaded: once a host unloads a library, another library's table may later lie
// at the same address. So only tables in the image that holds the memo's own storage are
// remembered; they cannot go away before the entries that name them. The storage is one object,
// so the image it lies in is the one whose tables it keeps, also where the dynamic linker binds
// every library's uses of it to one copy (symbols of default visibility). Tables of other images
// (objects of classes that live in another library) are cast by dynamic_cast every time.
#pragma once

#include "LoadedImage.h"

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
        const int known = memo_.count.load(std::memory_order_acquire);
        for (int i = 0; i < known; ++i)
            if (memo_.entries[i].table == table)
                return memo_.entries[i].found ? Shifted(p, memo_.entries[i].offset) : nullptr;
        T* result = dynamic_cast<T*>(p);
        if (OwnImage().Contains(table))
            Remember(table, p, result);
        return result;
    }

    /// Whether the layout of p is remembered (for tests: a table outside the memo's image never
    /// is).
    static bool Remembers(U* p) {
        const void* table = TableOf(p);
        const int known = memo_.count.load(std::memory_order_acquire);
        for (int i = 0; i < known; ++i)
            if (memo_.entries[i].table == table)
                return true;
        return false;
    }

private:
    struct Entry {
        const void* table;     // virtual table pointer of the U subobject
        std::ptrdiff_t offset; // from the U subobject to the T subobject
        bool found;            // whether the cast succeeds
    };
    static constexpr int kEntries = 16;

    struct Storage {
        Entry entries[kEntries]{};
        std::atomic<int> count{0};
        std::mutex mutex;
        LoadedImage image; // the image that holds this storage, once known
        std::atomic<bool> imageKnown{false};
    };

    static const void* TableOf(U* p) {
        const void* table = nullptr;
        std::memcpy(&table, static_cast<const void*>(p), sizeof table);
        return table;
    }
    static const char* Bytes(const void* p) { return static_cast<const char*>(p); }
    static T* Shifted(U* p, std::ptrdiff_t offset) {
        return static_cast<T*>(static_cast<void*>(const_cast<char*>(Bytes(p)) + offset));
    }

    // Looked up once, on the first table not yet remembered; unchanged afterwards.
    static const LoadedImage& OwnImage() {
        if (!memo_.imageKnown.load(std::memory_order_acquire)) {
            const std::lock_guard<std::mutex> lock(memo_.mutex);
            if (!memo_.imageKnown.load(std::memory_order_relaxed)) {
                memo_.image = LoadedImage::Holding(&memo_);
                memo_.imageKnown.store(true, std::memory_order_release);
            }
        }
        return memo_.image;
    }

    static void Remember(const void* table, U* p, T* result) {
        const std::lock_guard<std::mutex> lock(memo_.mutex);
        const int known = memo_.count.load(std::memory_order_relaxed);
        if (known == kEntries)
            return;
        for (int i = 0; i < known; ++i)
            if (memo_.entries[i].table == table)
                return;
        memo_.entries[known] = {table, result ? Bytes(result) - Bytes(p) : 0, result != nullptr};
        memo_.count.store(known + 1, std::memory_order_release);
    }

    static constinit inline Storage memo_{};
};

} // namespace Veln::VUK::Detail
