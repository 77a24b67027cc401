// The framework base class: reference count, automatic deletion, base address.
#include "VelnVUK.h"

namespace Veln::VUK {

CVUK::CVUK(_Bool flag) : m_constructionFlag(flag) {}

// A copy is a new object with its own references, so neither the count nor the deletion switch is
// taken from the source.
CVUK::CVUK(const CVUK&) : m_constructionFlag(true) {}

// Assignment leaves the target's count and deletion switch alone, since the pointers that hold the
// target still hold it afterwards.
CVUK& CVUK::operator=(const CVUK&) {
    return *this;
}

CVUK::~CVUK() = default;

std::string CVUK::ToString() const {
    const CVUKPtr<IType> type = GetType();
    return type ? type->GetName() : std::string("Veln.VUK.Object");
}

int CVUK::AddRef() {
    return m_references.fetch_add(1, std::memory_order_relaxed) + 1;
}

int CVUK::Release() {
    // fetch_sub returns the old count, hence the minus one. The acquire-release order lets the
    // deleting thread see what other threads wrote before they released.
    const int remaining = m_references.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (remaining == 0 && m_autoDelete.load(std::memory_order_acquire)) {
        FinalRelease();
        delete this;
    }
    // This is a local value, so it can still be returned after the object is deleted.
    return remaining;
}

void* CVUK::GetBaseAddress() {
    // A dynamic_cast to void* yields the address of the most derived object, whichever interface
    // the call came through.
    return dynamic_cast<void*>(this);
}

void CVUK::FinalConstruct() {}
void CVUK::FinalRelease() {}

void CVUK::EnableAutoDelete(bool enable) {
    m_autoDelete.store(enable, std::memory_order_release);
}

int CVUK::GetReferenceCount() const {
    return m_references.load(std::memory_order_relaxed);
}
bool CVUK::IsAutoDeleteEnabled() const {
    return m_autoDelete.load(std::memory_order_relaxed);
}
bool CVUK::GetConstructionFlag() const {
    return m_constructionFlag;
}

} // namespace Veln::VUK
