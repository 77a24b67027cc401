// AdditionalParameterReferenceInfo: the additional parameter that marks a TOF calibration as
// belonging to a reference calibration, by four key bytes. The byte 255 means "not set": the
// information is valid only when none of the four keys is 255. No text form, no equality.
//
// The object answers both as calibration information (IAdditionalParameterReferenceInfo, validity
// as _Bool) and as the toolbox's reference key (IRefCalibKey, validity as bool). The two IsValid
// operations differ only in their result type, so no single function can override both; each
// interface gets its IsValid from its own small adapter base, and both ask KeysAreValid().
#pragma once

#include "interfaces/HRV/IRefCalibKey.h"
#include "interfaces/QEL/IAdditionalParameter.h"
#include "registry/ClassGuids.h"
#include "registry/ComponentType.h"

namespace Veln::QEL::Transformation {

namespace Detail {
class ReferenceInfoValidity : public virtual IAdditionalParameterReferenceInfo {
public:
    _Bool IsValid() final { return KeysAreValid(); }

protected:
    virtual bool KeysAreValid() = 0;
};

class ReferenceKeyValidity : public virtual VELN::HRV::IRefCalibKey {
public:
    bool IsValid() final { return KeysAreValid(); }

protected:
    virtual bool KeysAreValid() = 0;
};
} // namespace Detail

class AdditionalParameterReferenceInfo : public Component<AdditionalParameterReferenceInfo>,
                                         public Detail::ReferenceInfoValidity,
                                         public virtual IAdditionalParameter,
                                         public Detail::ReferenceKeyValidity {
public:
    static constexpr ClassIdentity kIdentity{"AdditionalParameterReferenceInfo",
                                             GetAdditionalParameterReferenceInfoGuid()};
    /// Create with arguments: no elements gives the default object, four boxed bytes the value
    /// constructor; anything else gives an empty pointer.
    using CreationForms = ConstructorForms<
        ConstructorForm<unsigned char, unsigned char, unsigned char, unsigned char>>;

    static constexpr unsigned char kUnsetKey = 255;

    /// All four keys 0.
    AdditionalParameterReferenceInfo() : Component(_Bool(true)) {}
    AdditionalParameterReferenceInfo(const AdditionalParameterReferenceInfo& other) = default;
    /// The first two bytes arrive as key1, key0: key0 = a2, key1 = a1, key2 = a3, key3 = a4. The
    /// readers of records with reference information pass their bytes in that order.
    AdditionalParameterReferenceInfo(unsigned char a1, unsigned char a2, unsigned char a3,
                                     unsigned char a4)
        : Component(_Bool(false)), key0_(a2), key1_(a1), key2_(a3), key3_(a4) {}

    // IAdditionalParameterReferenceInfo and IRefCalibKey (the getters serve both).
    unsigned char GetKey0() override { return key0_; }
    void SetKey0(const unsigned char& key) override { key0_ = key; }
    unsigned char GetKey1() override { return key1_; }
    void SetKey1(const unsigned char& key) override { key1_ = key; }
    unsigned char GetKey2() override { return key2_; }
    void SetKey2(const unsigned char& key) override { key2_ = key; }
    unsigned char GetKey3() override { return key3_; }
    void SetKey3(const unsigned char& key) override { key3_ = key; }

protected:
    /// None of the four keys is 255.
    bool KeysAreValid() override;

private:
    unsigned char key0_ = 0; ///< key bytes of the reference calibration; 255: not set
    unsigned char key1_ = 0;
    unsigned char key2_ = 0;
    unsigned char key3_ = 0;
};

} // namespace Veln::QEL::Transformation
