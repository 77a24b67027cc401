// IObject: the base interface of every framework and component object.
//
// Seven operations, in this order: Clone, ToString, GetType, AddRef, Release, GetBaseAddress and
// the destructor. Objects are reference-counted; CVUKPtr holds them. Every other interface derives
// virtually from IObject, so an object has exactly one IObject part whatever interfaces it offers.
#pragma once

#include "Bool.h"
#include "CVUKPtr.h"
#include "Guid.h"
#include "Visibility.h"

#include <string>
#include <vector>

namespace Veln::VUK {

class IType;

class VUK_VISIBLE IObject {
public:
    // A new object of the same class made by its copy constructor.
    virtual CVUKPtr<IObject> Clone() const = 0;
    virtual std::string ToString() const = 0;
    // The type record of the object's class.
    virtual CVUKPtr<IType> GetType() const = 0;
    // Both return the reference count after the change.
    virtual int AddRef() = 0;
    virtual int Release() = 0;
    // The address of the complete object.
    virtual void* GetBaseAddress() = 0;
    virtual ~IObject() = default;
};

using ObjectVector = std::vector<CVUKPtr<IObject>>;

template <class T> CVUKPtr<T> CVUKPtr<T>::Clone() const {
    if (!m_p)
        return CVUKPtr<T>();
    return CVUKPtr<T>(Detail::AsObject(m_p)->Clone());
}

} // namespace Veln::VUK
