// IRefCalibKey: the key of the reference calibration a calibration refers to, four bytes and a
// validity answer. Implemented by the reference-calibration information and by the key snapshot
// QELRefCalibKeyImpl. Not a framework object.
#pragma once

namespace VELN::HRV {

class __attribute__((visibility("default"))) IRefCalibKey {
public:
    /// Whether the key identifies a reference calibration.
    virtual bool IsValid() = 0;
    virtual unsigned char GetKey0() = 0;
    virtual unsigned char GetKey1() = 0;
    virtual unsigned char GetKey2() = 0;
    virtual unsigned char GetKey3() = 0;
    /// Deleting through the interface frees a key made by IRefCalibKeyFactory.
    virtual ~IRefCalibKey() = default;
};

} // namespace VELN::HRV
