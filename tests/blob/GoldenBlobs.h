// Golden blobs of TOF calibrations, written out byte by byte from the record layouts
// (little-endian; a double is its IEEE 754 binary64 bit pattern, lowest byte first):
//    10.0 = 0x4024000000000000 -> 00 00 00 00 00 00 24 40
//     2.0 = 0x4000000000000000 -> 00 00 00 00 00 00 00 40
//  2000.0 = 1.953125 * 2^10    -> 0x409F400000000000 -> 00 00 00 00 00 40 9F 40
//     0.5 = 0x3FE0000000000000 -> 00 00 00 00 00 00 E0 3F
//    0.25 = 0x3FD0000000000000 -> 00 00 00 00 00 00 D0 3F
//   100.0 = 1.5625 * 2^6       -> 0x4059000000000000 -> 00 00 00 00 00 00 59 40
//   300.0 = 1.171875 * 2^8     -> 0x4072C00000000000 -> 00 00 00 00 00 C0 72 40
// The calibration of every blob here: physical offset 10, step 2; TOF1 d0 0, d1 2000, d2 0 (the
// linear law) or 0.5 (quadratic), calibration mode 1 — the TOF texts of the text tests.
#pragma once

#include <string>
#include <vector>

namespace GoldenBlobs {

using Bytes = std::vector<unsigned char>;

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

/// TOF1 record (40 bytes): Offset 10, Step 2, D0 0, D1 2000, D2 0.
inline const Bytes kTOFLinearRecord = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x24, 0x40, // Offset 10
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, // Step 2
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // D0 0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x9F, 0x40, // D1 2000
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // D2 0
};

/// The same with D2 0.5.
inline const Bytes kTOFQuadraticRecord = [] {
    Bytes record = kTOFLinearRecord;
    record[38] = 0xE0;
    record[39] = 0x3F;
    return record;
}();

/// Extension container of a plain calibration of mode 1: magic AC BF, reserved, mode 1, innermost
/// 0, twelve reserved bytes.
inline const Bytes kExtensionMode1 = {
    0xAC, 0xBF, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

/// Type id 1, HasHpc 0.
inline const Bytes kHeaderTOF = {0x01, 0x00, 0x00, 0x00};
/// Type id 1, HasHpc 1.
inline const Bytes kHeaderTOFWithHpc = {0x01, 0x00, 0x01, 0x00};

/// HPC record (40 bytes + 2 coefficients): C0 0, C2 0, MinMass 100, MaxMass 300, Use 1, count 2,
/// offset 40 (0x28), coefficients 0.5 and 0.25.
inline const Bytes kHpcRecord = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // C0 0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // C2 0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x59, 0x40, // MinMass 100
    0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x72, 0x40, // MaxMass 300
    0x01, 0x00, 0x02, 0x00, 0x28, 0x00, 0x00, 0x00, // Use 1, reserved, count 2, offset 40
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, // 0.5
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x3F, // 0.25
};

inline const Bytes kTOFLinear = Concat({kHeaderTOF, kTOFLinearRecord, kExtensionMode1});
inline const Bytes kTOFQuadratic = Concat({kHeaderTOF, kTOFQuadraticRecord, kExtensionMode1});
inline const Bytes kTOFLinearHpc =
    Concat({kHeaderTOFWithHpc, kTOFLinearRecord, kHpcRecord, kExtensionMode1});

/// Calibration texts of the same calibrations (the text tests' goldens).
inline const std::string kEmptyHPCText =
    " V1.0CHPCData  Order 0 vCoeff V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 "
    "endCHPCData ";
inline const std::string kTOFLinearText = "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647 " +
                                          kEmptyHPCText +
                                          "V3.0CTOFCalibrationConstants 10 2 0 2000 0 1  ";
inline const std::string kTOFQuadraticText = "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647 " +
                                             kEmptyHPCText +
                                             "V3.0CTOFCalibrationConstants 10 2 0 2000 0.5 1  ";
inline const std::string kTOFLinearHpcText =
    "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 1 vCoeff "
    "V1.0VectorDouble 2 0.5 0.25  c2 0 c0 0 minMass 100 maxMass 300 bUse 1 endCHPCData "
    "V3.0CTOFCalibrationConstants 10 2 0 2000 0 1  ";
/// The HPC calibration with index offset 3 and index bounds [10, 500]: the blob keeps neither.
inline const std::string kTOFLinearHpcBoundsText =
    "V3.0CCalibrator 1 1 3 1 10 500  V1.0CHPCData  Order 1 vCoeff V1.0VectorDouble 2 0.5 0.25  "
    "c2 0 c0 0 minMass 100 maxMass 300 bUse 1 endCHPCData V3.0CTOFCalibrationConstants 10 2 0 "
    "2000 0 1  ";

} // namespace GoldenBlobs
