// IAdditionalParameter: the marker for everything a transformator accepts as its optional
// additional parameter (reference information, calibration polynomials). It adds no operations to
// IObject.
#pragma once

#include "FrameworkTypes.h"

namespace Veln::QEL {

class VUK_VISIBLE IAdditionalParameter : public virtual IObject {
public:
    ~IAdditionalParameter() override = default;
};

/// Reference-calibration information: four key bytes, 255 marking an unset byte.
class VUK_VISIBLE IAdditionalParameterReferenceInfo : public virtual IAdditionalParameter {
public:
    virtual unsigned char GetKey0() = 0;
    virtual void SetKey0(const unsigned char& key) = 0;
    virtual unsigned char GetKey1() = 0;
    virtual void SetKey1(const unsigned char& key) = 0;
    virtual unsigned char GetKey2() = 0;
    virtual void SetKey2(const unsigned char& key) = 0;
    virtual unsigned char GetKey3() = 0;
    virtual void SetKey3(const unsigned char& key) = 0;
    /// True when none of the four keys is 255.
    virtual _Bool IsValid() = 0;
};

} // namespace Veln::QEL
