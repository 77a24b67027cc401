// IObjectCollection: the framework's ordered collection of objects (created by its class GUID
// with the version "1.0.61.0"). Items keep the order in which they were added; a new collection
// is empty. Clone copies every item (deep copy).
#pragma once

#include "IObject.h"

namespace Veln::VUK {

class VUK_VISIBLE IObjectCollection : public virtual IObject {
public:
    virtual int GetCount() const = 0;
    // Raises a framework error for an index outside [0, count).
    virtual CVUKPtr<IObject> GetItem(int index) const = 0;
    virtual void Add(CVUKPtr<IObject> item) = 0;
    // Replaces the destination's contents by the items, in order.
    virtual void CopyTo(std::vector<CVUKPtr<IObject>>& destination) const = 0;
    // Replaces every item by those of the vector, in order.
    virtual void SetItems(const std::vector<CVUKPtr<IObject>>& items) = 0;
};

} // namespace Veln::VUK
