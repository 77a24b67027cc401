// Golden blobs of the correction layers (PSD, VANE1, VANE2) over the TOF calibration of
// GoldenBlobs.h (offset 10, step 2, d0 0, d1 2000, d2 0, mode 1), and of the temperature-
// compensated TOF2 calibration, written out byte by byte from the record layouts. Doubles beyond
// those of GoldenBlobs.h (IEEE 754 binary64, lowest byte first):
//      1.0 = 0x3FF0000000000000 -> 00 00 00 00 00 00 F0 3F
//      3.0 = 1.5 * 2^1          -> 0x4008000000000000 -> 00 00 00 00 00 00 08 40
//      4.0 = 2^2                -> 0x4010000000000000 -> 00 00 00 00 00 00 10 40
//     0.75 = 1.5 * 2^-1         -> 0x3FE8000000000000 -> 00 00 00 00 00 00 E8 3F
//    0.125 = 2^-3               -> 0x3FC0000000000000 -> 00 00 00 00 00 00 C0 3F
//      1.5 = 1.5 * 2^0          -> 0x3FF8000000000000 -> 00 00 00 00 00 00 F8 3F
//   1000.0 = 1.953125 * 2^9     -> 0x408F400000000000 -> 00 00 00 00 00 40 8F 40
//  10000.0 = 1.220703125 * 2^13 -> exponent 0x40C, fraction 113/512 = 0x3880000000000
//                               -> 0x40C3880000000000 -> 00 00 00 00 00 88 C3 40
//     25.0, 30.0, 35.0          -> ... 39 40, ... 3E 40, ... 80 41 40
//   2^-20                       -> 0x3EB0000000000000 -> 00 00 00 00 00 00 B0 3E
#pragma once

#include "blob/GoldenBlobs.h"

namespace LayerGoldenBlobs {

using GoldenBlobs::Bytes;
using GoldenBlobs::Concat;

inline const Bytes kZero(8, 0);
inline const Bytes k0_125 = {0, 0, 0, 0, 0, 0, 0xC0, 0x3F};
inline const Bytes k0_25 = {0, 0, 0, 0, 0, 0, 0xD0, 0x3F};
inline const Bytes k0_5 = {0, 0, 0, 0, 0, 0, 0xE0, 0x3F};
inline const Bytes k0_75 = {0, 0, 0, 0, 0, 0, 0xE8, 0x3F};
inline const Bytes k1 = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
inline const Bytes k1_5 = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
inline const Bytes k2 = {0, 0, 0, 0, 0, 0, 0x00, 0x40};
inline const Bytes k3 = {0, 0, 0, 0, 0, 0, 0x08, 0x40};
inline const Bytes k4 = {0, 0, 0, 0, 0, 0, 0x10, 0x40};
inline const Bytes k10 = {0, 0, 0, 0, 0, 0, 0x24, 0x40};
inline const Bytes k25 = {0, 0, 0, 0, 0, 0, 0x39, 0x40};
inline const Bytes k30 = {0, 0, 0, 0, 0, 0, 0x3E, 0x40};
inline const Bytes k35 = {0, 0, 0, 0, 0, 0x80, 0x41, 0x40};
inline const Bytes k100 = {0, 0, 0, 0, 0, 0, 0x59, 0x40};
inline const Bytes k1000 = {0, 0, 0, 0, 0, 0x40, 0x8F, 0x40};
inline const Bytes k10000 = {0, 0, 0, 0, 0, 0x88, 0xC3, 0x40};
inline const Bytes kTwoToMinus20 = {0, 0, 0, 0, 0, 0, 0xB0, 0x3E};

/// Extension container: magic AC BF, reserved, the calibration mode and the innermost mode (u32
/// each), twelve reserved bytes.
inline Bytes Extension(std::uint32_t mode, std::uint32_t innermost) {
    Bytes container = {0xAC, 0xBF, 0x00, 0x00};
    for (std::uint32_t value : {mode, innermost})
        for (int k = 0; k < 4; ++k)
            container.push_back(static_cast<unsigned char>(value >> (8 * k)));
    container.resize(24, 0);
    return container;
}

// ---- PSD (type 6) ---------------------------------------------------------------------------

/// Classic polynomial {2, 3, 4}, PSDValue0 1, PSDValue1 0.5, Parameter0 4, index range [100, 4000]:
/// offsets 104 (0x68), 0, 0 and counts 3, 0, 0; 104 + 24 bytes.
inline const Bytes kPSDClassicRecord = Concat({
    GoldenBlobs::kTOFLinearRecord,
    k1,                                               // 40 PSDValue0
    k0_5,                                             // 48 PSDValue1
    k4,                                               // 56 Parameter0
    kZero,                                            // 64 SPCOCPValue
    {0x64, 0x00, 0x00, 0x00, 0xA0, 0x0F, 0x00, 0x00}, // 72 Parameter1 100, 76 Parameter2 4000
    {0x01, 0x00, 0x00, 0x00, 0x68, 0x00, 0x00, 0x00}, // 80 PSDMode 1, 84 classic offset 104
    {0, 0, 0, 0, 0, 0, 0, 0},                         // 88, 92 SPC and OCP offsets 0
    {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // 96-101 counts 3, 0, 0; reserved
    k2,
    k3,
    k4, // the classic coefficients
});

/// SPC/OCP polynomial: SPC {1, 0.5, 0.25}, OCP {0.5, 0.125, 0}, PSDValue0 3, PSDValue1 0.75,
/// Parameter0 2, SPCOCPValue 1.5, index range [200, 3000]: offsets 0, 104 (0x68), 104 + 24 = 128
/// (0x80) and counts 0, 3, 3; 104 + 48 bytes.
inline const Bytes kPSDSpcOcpRecord = Concat({
    GoldenBlobs::kTOFLinearRecord,
    k3,                                               // 40 PSDValue0
    k0_75,                                            // 48 PSDValue1
    k2,                                               // 56 Parameter0
    k1_5,                                             // 64 SPCOCPValue
    {0xC8, 0x00, 0x00, 0x00, 0xB8, 0x0B, 0x00, 0x00}, // 72 Parameter1 200, 76 Parameter2 3000
    {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // 80 PSDMode 2, 84 classic offset 0
    {0x68, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00}, // 88 SPC offset 104, 92 OCP offset 128
    {0x00, 0x00, 0x03, 0x00, 0x03, 0x00, 0x00, 0x00}, // 96-101 counts 0, 3, 3; reserved
    k1,
    k0_5,
    k0_25, // SPC
    k0_5,
    k0_125,
    kZero, // OCP
});

// The layer's own mode is -1 (FF FF FF FF); the innermost mode is the TOF calibration's 1.
inline const Bytes kPSDClassic =
    Concat({{0x06, 0x00, 0x00, 0x00}, kPSDClassicRecord, Extension(0xFFFFFFFF, 1)});
inline const Bytes kPSDSpcOcp =
    Concat({{0x06, 0x00, 0x00, 0x00}, kPSDSpcOcpRecord, Extension(0xFFFFFFFF, 1)});
/// The classic layer under an HPC layer: HasHpc 1, the HPC record of GoldenBlobs.h after the PSD
/// record; the HPC layer reports the PSD layer's mode.
inline const Bytes kPSDClassicHpc = Concat({{0x06, 0x00, 0x01, 0x00},
                                            kPSDClassicRecord,
                                            GoldenBlobs::kHpcRecord,
                                            Extension(0xFFFFFFFF, 1)});

// ---- VANE1 (type 7) -------------------------------------------------------------------------

/// Coefficients {0, 2}, Value0 1, Value1 0, Value2 10000, Parameter0 1, Value 0, offset 100, index
/// range [100, 5000], no range extension: the coefficients' offset is always 104; 104 + 16 bytes.
inline const Bytes kVANE1Record = Concat({
    GoldenBlobs::kTOFLinearRecord,
    k1,                                               // 40 Value0
    kZero,                                            // 48 Value1
    k10000,                                           // 56 Value2
    k1,                                               // 64 Parameter0
    kZero,                                            // 72 Value
    k100,                                             // 80 VaneOffset
    {0x64, 0x00, 0x00, 0x00, 0x88, 0x13, 0x00, 0x00}, // 88 FirstIndex 100, 92 LastIndex 5000
    {0x00, 0x00, 0x68, 0x00, 0x00, 0x00, 0x02, 0x00}, // 96 extend 0, reserved, 98 offset 104,
                                                      // 102 count 2
    kZero,
    k2, // the coefficients
});

// The VANE1 layer starts with mode 0; the innermost mode is the TOF calibration's 1.
inline const Bytes kVANE1 = Concat({{0x07, 0x00, 0x00, 0x00}, kVANE1Record, Extension(0, 1)});

// ---- VANE2 (type 8) -------------------------------------------------------------------------

/// Value0 100, Value 0, offset 1000, IntValue0 3, layer mode 1, index range [1000, 2000], range
/// extension on; polynomial 0 {0, 1.5} with parameters 100, 0, 10000; one list polynomial
/// {0, 10} with parameters 100, 0, 100; own coefficients {0.5, 0.25}.
/// Offsets: polynomial 0 at 100; the list at 100 + 32 + 8 * 2 = 148 (0x94); the own coefficients
/// at 148 + 32 + 8 * 2 = 196 (0xC4); the payload is 132 + 16 + 48 + 16 = 212 bytes.
inline const Bytes kVANE2Record = Concat({
    GoldenBlobs::kTOFLinearRecord,
    k100,                                             // 40 Value0
    kZero,                                            // 48 Value
    k1000,                                            // 56 VaneOffset
    {0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}, // 64 IntValue0 3, 68 CalibMode 1
    {0xE8, 0x03, 0x00, 0x00, 0xD0, 0x07, 0x00, 0x00}, // 72 FirstIndex 1000, 76 LastIndex 2000
    {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00}, // 80 extend 1, reserved, 84 one
                                                      // polynomial, 86 two own coefficients
    {0x64, 0x00, 0x00, 0x00, 0x94, 0x00, 0x00, 0x00}, // 88 polynomial 0 at 100, 92 list at 148
    {0xC4, 0x00, 0x00, 0x00},                         // 96 own coefficients at 196
    // 100: polynomial 0: parameters, reserved, count 2, offset 32 (0x20), coefficients.
    k100,
    kZero,
    k10000,
    {0x00, 0x00, 0x02, 0x00, 0x20, 0x00, 0x00, 0x00},
    kZero,
    k1_5,
    // 148: the list polynomial.
    k100,
    kZero,
    k100,
    {0x00, 0x00, 0x02, 0x00, 0x20, 0x00, 0x00, 0x00},
    kZero,
    k10,
    // 196: the own coefficients.
    k0_5,
    k0_25,
});

inline const Bytes kVANE2 = Concat({{0x08, 0x00, 0x00, 0x00}, kVANE2Record, Extension(1, 1)});

// ---- Temperature-compensated TOF2 (types 10 and 12) -----------------------------------------

/// The TOF2 part: the TOF record, D3 2^-20, shift 0.25.
inline const Bytes kTOF2Part = Concat({GoldenBlobs::kTOFLinearRecord, kTwoToMinus20, k0_25});

/// Type 10 with temperatures {25, 30, 35} and compensation mode 1 (stored as it is): offset 68
/// (0x44), count 3; 68 + 24 bytes. Compensated TOF2 calibrations carry no temperature block.
inline const Bytes kTOF2Compensated = Concat({
    {0x0A, 0x00, 0x00, 0x00},
    kTOF2Part,
    {0x01, 0x00, 0x00, 0x00, 0x44, 0x00, 0x00, 0x00}, // 56 mode 1, 60 offset 68
    {0x03, 0x00, 0x00, 0x00},                         // 64 count 3, reserved
    k25,
    k30,
    k35,
    Extension(1, 0),
});

/// Type 12 with keys 1, 2, 3, 4 (stored 1, 2, 4, 3), temperatures {25, 30}, correction factors
/// {1, 1.5, 2}, mode 1 (flag 1): offsets 80 (0x50) and 80 + 16 = 96 (0x60), counts 2 and 3;
/// 80 + 40 bytes; the reference container's innermost mode is FF FF FF FF.
inline const Bytes kTOF2CompensatedReference = Concat({
    {0x0C, 0x00, 0x00, 0x00},
    kTOF2Part,
    {0x01, 0x02, 0x04, 0x03, 0x00, 0x00, 0x00, 0x00}, // 56 keys, 60 reserved
    {0x01, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00}, // 64 flag 1, 68 temperatures at 80
    {0x60, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00}, // 72 factors at 96, counts 2 and 3
    k25,
    k30,
    k1,
    k1_5,
    k2,
    Extension(1, 0xFFFFFFFF),
});

} // namespace LayerGoldenBlobs
