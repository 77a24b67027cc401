// A shared object created on first use and kept once its creation succeeded. Until then every
// call tries again: a component that is registered with the framework after the first request
// (a host registering the outside components late) is still found. Thread-safe; after the first
// success a call costs one atomic load and a reference count.
#pragma once

#include <atomic>
#include <mutex>
#include <utility>

#include "interfaces/QEL/FrameworkTypes.h"

namespace Veln::QEL::Transformation {

template <class T> class CachedOnSuccess {
public:
    /// The kept object; otherwise the result of `create()`, kept when it is not empty. An
    /// exception from `create` passes to the caller and nothing is kept.
    template <class Create> CVUKPtr<T> Get(Create&& create) {
        if (ready_.load(std::memory_order_acquire))
            return value_;
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!ready_.load(std::memory_order_relaxed)) {
            CVUKPtr<T> made = std::forward<Create>(create)();
            if (!made)
                return made;
            value_ = std::move(made);
            // Published after the store: a reader that sees the flag sees the object, which is
            // never written again.
            ready_.store(true, std::memory_order_release);
        }
        return value_;
    }

private:
    std::mutex mutex_;
    std::atomic<bool> ready_{false};
    CVUKPtr<T> value_;
};

} // namespace Veln::QEL::Transformation
