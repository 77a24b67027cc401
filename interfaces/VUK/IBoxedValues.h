// Boxed values: framework objects that carry one plain value. They travel as constructor
// arguments (std::vector<CVUKPtr<IObject>>) and as the facts of framework exceptions.
// GetValue is the first own operation of each; IObject::ToString renders the value as text.
#pragma once

#include "IObject.h"

namespace Veln::VUK {

class VUK_VISIBLE IString : public virtual IObject {
public:
    virtual std::string GetValue() const = 0;
};

class VUK_VISIBLE IInt32 : public virtual IObject {
public:
    virtual int GetValue() const = 0;
};

class VUK_VISIBLE IReal64 : public virtual IObject {
public:
    virtual double GetValue() const = 0;
};

class VUK_VISIBLE IUInt8 : public virtual IObject {
public:
    virtual unsigned char GetValue() const = 0;
};

class VUK_VISIBLE IReal64Array : public virtual IObject {
public:
    virtual std::vector<double> GetValue() const = 0;
};

class VUK_VISIBLE IGuid : public virtual IObject {
public:
    virtual VUK_GUID GetValue() const = 0;
};

} // namespace Veln::VUK
