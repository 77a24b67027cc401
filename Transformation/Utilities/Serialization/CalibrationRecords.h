// The calibration records: the fixed binary form of each calibration type, as the instruments'
// raw-data files store it and as the blob carries it after its header. Each record is a plain
// structure (the value fields and one vector per array; offsets and counts are derived from the
// vectors when writing) with its byte layout, read and written by BlobRecordCodec.h.
//
// All fields are little-endian and unpadded: f64 an IEEE 754 double, i32 / u32 / u16 / u8 signed
// and unsigned integers. Byte positions are from the record's first byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Transformation/Utilities/Serialization/BlobRecordCodec.h"
#include "Transformation/Utilities/Serialization/BlobTypeIds.h"

namespace Veln::QEL::Transformation {

// ---- Shared parts ---------------------------------------------------------------------------

/// Bytes 0-39 of the TOF records: raw = Offset + Step * index; the TOF1 law's D0, D1, D2.
struct TOF1Part {
    static constexpr std::size_t kBytes = 40;
    double offset = 0.0; // raw offset of the physical constants
    double step = 0.0;   // raw step per index
    double d0 = 0.0, d1 = 0.0, d2 = 0.0;

    template <class V, class S> static void Layout(V& v, S& p, std::size_t at) {
        v.Field(at + 0, p.offset);
        v.Field(at + 8, p.step);
        v.Field(at + 16, p.d0);
        v.Field(at + 24, p.d1);
        v.Field(at + 32, p.d2);
    }
};

/// Bytes 0-55 of the TOF2 records: the TOF1 part, then D3 and the computation shift.
struct TOF2Part {
    static constexpr std::size_t kBytes = 56;
    TOF1Part tof1;
    double d3 = 0.0;
    double shift = 0.0;

    template <class V, class S> static void Layout(V& v, S& p, std::size_t at) {
        TOF1Part::Layout(v, p.tof1, at);
        v.Field(at + 40, p.d3);
        v.Field(at + 48, p.shift);
    }
};

/// The four key bytes of a reference calibration, stored key 3 before key 2.
struct ReferenceKeyBytes {
    std::uint8_t key0 = 0, key1 = 0, key2 = 0, key3 = 0;

    template <class V, class S> static void Layout(V& v, S& k, std::size_t at) {
        v.Field(at + 0, k.key0);
        v.Field(at + 1, k.key1);
        v.Field(at + 2, k.key3);
        v.Field(at + 3, k.key2);
    }
};

// ---- TOF and TOF2 records (type ids 1 to 4 and 9 to 12) ---------------------------------------

/// Types 1 and 9: the TOF or TOF2 part alone.
template <class Part> struct PlainTOFBlobRecord {
    static constexpr std::size_t kFixedBytes = Part::kBytes;
    Part tof;
    template <class V, class S> static void Layout(V& v, S& r) { Part::Layout(v, r.tof, 0); }
};

/// Types 4 and 11: the TOF or TOF2 part, then the four key bytes.
template <class Part> struct ReferenceTOFBlobRecord {
    static constexpr std::size_t kFixedBytes = Part::kBytes + 4;
    Part tof;
    ReferenceKeyBytes keys;
    template <class V, class S> static void Layout(V& v, S& r) {
        Part::Layout(v, r.tof, 0);
        ReferenceKeyBytes::Layout(v, r.keys, Part::kBytes);
    }
};

using TOF1BlobRecord = PlainTOFBlobRecord<TOF1Part>;        // 40 bytes
using TOF1RefBlobRecord = ReferenceTOFBlobRecord<TOF1Part>; // 44 bytes
using TOF2BlobRecord = PlainTOFBlobRecord<TOF2Part>;        // 56 bytes
using TOF2RefBlobRecord = ReferenceTOFBlobRecord<TOF2Part>; // 60 bytes

struct TOF1TempCompBlobRecord {
    static constexpr std::size_t kFixedBytes = 52;
    TOF1Part tof;
    std::int32_t compensationFlag = 0; // coded compensation mode (CompensationFlagOf)
    double temperature = 0.0;          // the first temperature only
    template <class V, class S> static void Layout(V& v, S& r) {
        TOF1Part::Layout(v, r.tof, 0);
        v.Field(40, r.compensationFlag);
        v.Field(44, r.temperature);
    }
};

struct TOF1TempCompRefBlobRecord {
    static constexpr std::size_t kFixedBytes = 64;
    TOF1Part tof;
    std::int32_t compensationFlag = 0;
    ReferenceKeyBytes keys;
    double temperature = 0.0;      // the first temperature only
    double correctionFactor = 0.0; // the first correction factor only
    template <class V, class S> static void Layout(V& v, S& r) {
        TOF1Part::Layout(v, r.tof, 0);
        v.Field(40, r.compensationFlag);
        ReferenceKeyBytes::Layout(v, r.keys, 44);
        v.Field(48, r.temperature);
        v.Field(56, r.correctionFactor);
    }
};

struct TOF2TempCompBlobRecord {
    static constexpr std::size_t kFixedBytes = 68;
    TOF2Part tof;
    std::int32_t compensationMode = 0; // the mode as it stands (not coded)
    std::vector<double> temperatures;
    template <class V, class S> static void Layout(V& v, S& r) {
        TOF2Part::Layout(v, r.tof, 0);
        v.Field(56, r.compensationMode);
        v.Array(ArrayField{60, 64}, r.temperatures);
    }
};

struct TOF2TempCompRefBlobRecord {
    static constexpr std::size_t kFixedBytes = 80;
    TOF2Part tof;
    ReferenceKeyBytes keys;
    std::int32_t compensationFlag = 0; // coded compensation mode
    std::vector<double> temperatures;
    std::vector<double> correctionFactors;
    template <class V, class S> static void Layout(V& v, S& r) {
        TOF2Part::Layout(v, r.tof, 0);
        ReferenceKeyBytes::Layout(v, r.keys, 56);
        v.Field(64, r.compensationFlag);
        v.Array(ArrayField{68, 76}, r.temperatures);
        v.Array(ArrayField{72, 78}, r.correctionFactors);
    }
};

// ---- Correction-layer records (type ids 6 to 8): the layer and the TOF calibration under it ----

/// Type 6: a PSD layer. Mode 1 (classic polynomial) fills the first array, mode 2 (SPC/OCP
/// polynomial) the second and third.
struct PSDBlobRecord {
    static constexpr std::size_t kFixedBytes = 104;
    TOF1Part tof; // of the decoratee
    double psdValue0 = 0.0, psdValue1 = 0.0;
    double parameter0 = 0.0;
    double spcOcpValue = 0.0;    // SPC/OCP polynomials only
    std::int32_t parameter1 = 0; // first index of the valid range
    std::int32_t parameter2 = 0; // last index of the valid range
    std::int32_t psdMode = 0;    // 1 classic, 2 SPC/OCP
    std::vector<double> psdCoefficients, spcCoefficients, ocpCoefficients;
    template <class V, class S> static void Layout(V& v, S& r) {
        TOF1Part::Layout(v, r.tof, 0);
        v.Field(40, r.psdValue0);
        v.Field(48, r.psdValue1);
        v.Field(56, r.parameter0);
        v.Field(64, r.spcOcpValue);
        v.Field(72, r.parameter1);
        v.Field(76, r.parameter2);
        v.Field(80, r.psdMode);
        v.Array(ArrayField{84, 96}, r.psdCoefficients);
        v.Array(ArrayField{88, 98}, r.spcCoefficients);
        v.Array(ArrayField{92, 100}, r.ocpCoefficients);
    }
};

/// Type 7: a VANE1 layer.
struct VANE1BlobRecord {
    static constexpr std::size_t kFixedBytes = 104;
    TOF1Part tof; // of the decoratee
    double value0 = 0.0, value1 = 0.0, value2 = 0.0;
    double parameter0 = 0.0;
    double value = 0.0;
    double vaneOffset = 0.0; // raw offset of the VANE polynomial
    std::int32_t firstIndex = 0, lastIndex = 0;
    std::uint8_t extendRange = 0; // 0 or 1
    std::vector<double> coefficients;
    template <class V, class S> static void Layout(V& v, S& r) {
        TOF1Part::Layout(v, r.tof, 0);
        v.Field(40, r.value0);
        v.Field(48, r.value1);
        v.Field(56, r.value2);
        v.Field(64, r.parameter0);
        v.Field(72, r.value);
        v.Field(80, r.vaneOffset);
        v.Field(88, r.firstIndex);
        v.Field(92, r.lastIndex);
        v.Field(96, r.extendRange);
        // The offset is always written as 104, also without coefficients.
        v.Array(ArrayField{98, 102, true}, r.coefficients);
    }
};

/// One simple polynomial inside a VANE2 record: 32 bytes, then its coefficients.
struct PolynomialBlobRecord {
    static constexpr std::size_t kFixedBytes = 32;
    double parameter0 = 0.0, parameter1 = 0.0, parameter2 = 0.0;
    std::vector<double> coefficients;
    template <class V, class S> static void Layout(V& v, S& r) {
        v.Field(0, r.parameter0);
        v.Field(8, r.parameter1);
        v.Field(16, r.parameter2);
        // The offset is always 32, counted from this polynomial record's first byte.
        v.Array(ArrayField{28, 26, true}, r.coefficients);
    }
};

/// The fixed part of the type 8 record (a VANE2 layer), offsets and counts included. The record
/// itself (VANE2BlobRecord) adds polynomial 0, the polynomial list and the own coefficients.
struct VANE2BlobFixedPart {
    static constexpr std::size_t kFixedBytes = 100;
    TOF1Part tof; // of the decoratee
    double value0 = 0.0;
    double value = 0.0;
    double vaneOffset = 0.0; // raw offset of the VANE polynomial
    std::int32_t intValue0 = 0;
    std::int32_t calibMode = 0; // the layer's mode; not used on reading
    std::int32_t firstIndex = 0, lastIndex = 0;
    std::uint8_t extendRange = 0; // 0 or 1
    // Set by the writer from the nested parts; as found in the blob after reading.
    std::uint16_t polynomialCount = 0, coefficientCount = 0;
    std::uint32_t polynomial0Offset = 0, polynomialsOffset = 0, coefficientsOffset = 0;
    template <class V, class S> static void Layout(V& v, S& r) {
        TOF1Part::Layout(v, r.tof, 0);
        v.Field(40, r.value0);
        v.Field(48, r.value);
        v.Field(56, r.vaneOffset);
        v.Field(64, r.intValue0);
        v.Field(68, r.calibMode);
        v.Field(72, r.firstIndex);
        v.Field(76, r.lastIndex);
        v.Field(80, r.extendRange);
        v.Field(84, r.polynomialCount);
        v.Field(86, r.coefficientCount);
        v.Field(88, r.polynomial0Offset);
        v.Field(92, r.polynomialsOffset);
        v.Field(96, r.coefficientsOffset);
    }
};

/// Type 8: a VANE2 layer. After the fixed part: polynomial 0, the polynomial list (each record
/// directly followed by its coefficients), then the layer's own coefficients. The flat codec does
/// not place nested records, so this record has its own AppendPayload / ReadPayload.
struct VANE2BlobRecord : VANE2BlobFixedPart {
    PolynomialBlobRecord polynomial0;
    std::vector<PolynomialBlobRecord> polynomials;
    std::vector<double> coefficients;
};

/// Appends a VANE2 record with its nested records, offsets and counts computed from them; refuses
/// (appending nothing) a list or an array longer than its 16-bit count. AppendPayload of a VANE2
/// record is this writer.
void WriteVANE2BlobRecord(const VANE2BlobRecord& record, Blob& blob);
void AppendPayload(const VANE2BlobRecord& record, Blob& blob);
/// Reads `count` polynomial records from `offset` bytes after the blob's start, one after the
/// other, into `list` (1106 when the blob ends before them).
void ReadPolynomialBlobRecords(std::vector<PolynomialBlobRecord>& list, std::uint64_t offset,
                               std::uint16_t count, BlobReader& reader);
/// Reads a VANE2 record at the reader's position: polynomial 0 at its offset, the list from its
/// offset, then the own coefficients.
void ReadPayload(BlobReader& reader, VANE2BlobRecord& record);

// ---- HPC record (after the payload when the header's HasHpc is 1) ----------------------------

struct HpcBlobRecord {
    static constexpr std::size_t kFixedBytes = 40;
    double c0 = 0.0, c2 = 0.0;
    double minMass = 0.0, maxMass = 0.0; // range of the correction polynomial (m/z)
    std::uint8_t use = 0;                // the layer's use flag, 0 or 1
    std::vector<double> coefficients;
    template <class V, class S> static void Layout(V& v, S& r) {
        v.Field(0, r.c0);
        v.Field(8, r.c2);
        v.Field(16, r.minMass);
        v.Field(24, r.maxMass);
        v.Field(32, r.use);
        // The offset is always written as 40; the reader takes the coefficients from there.
        v.Array(ArrayField{36, 34, true, true}, r.coefficients);
    }
};

// ---- Temperature-compensation blocks of the blob extension -----------------------------------

struct TemperatureCompensationBlock {
    static constexpr std::size_t kFixedBytes = 20;
    static constexpr std::uint16_t kMagic = 0xCFA0;
    std::uint16_t magic = kMagic;
    std::uint32_t size = 0; // of the whole block in bytes; a reader skips what it does not know
    std::uint32_t compensationMode = 0;
    std::vector<double> temperatures;
    template <class V, class S> static void Layout(V& v, S& r) {
        v.Field(0, r.magic);
        v.Field(4, r.size);
        v.Field(8, r.compensationMode);
        v.Array(ArrayField{12, 16}, r.temperatures);
    }
};

struct RefTemperatureCompensationBlock {
    static constexpr std::size_t kFixedBytes = 28;
    static constexpr std::uint16_t kMagic = 0xCFA1;
    std::uint16_t magic = kMagic;
    std::uint32_t size = 0;
    std::uint8_t valid = 0; // IsValid of the constants; not applied on reading
    std::uint32_t compensationMode = 0;
    std::vector<double> temperatures;
    std::vector<double> correctionFactors;
    template <class V, class S> static void Layout(V& v, S& r) {
        v.Field(0, r.magic);
        v.Field(4, r.size);
        v.Field(8, r.valid);
        v.Field(12, r.compensationMode);
        v.Array(ArrayField{16, 24}, r.temperatures);
        v.Array(ArrayField{20, 26}, r.correctionFactors);
    }
};

// ---- FTMS, Tessara and Linear records (type ids 257, 258, 4097, 4098) -----------------------

/// Bytes 0-55 of the FTMS records. Constant1..3 hold the mode's coefficients: modes 0 and 4
/// (0, A, B), modes 1, 3, 5, 6 (Q2, Q0, Q1), mode 2 (A, B, 0).
struct FTMSPart {
    std::int32_t calibMode = 0;
    double constant1 = 0.0, constant2 = 0.0, constant3 = 0.0;
    std::uint32_t rootFlag = 0;  // modes 1, 3, 5, 6: the quadratic root flag, else 0
    std::int32_t pointCount = 0; // the physical point count; mode 2: the constants' N
    std::int32_t ignoreRawOffset = 0;
    double rawOffset = 0.0, rawSpan = 0.0;

    template <class V, class S> static void Layout(V& v, S& p, std::size_t at) {
        v.Field(at + 0, p.calibMode);
        v.Field(at + 4, p.constant1);
        v.Field(at + 12, p.constant2);
        v.Field(at + 20, p.constant3);
        v.Field(at + 28, p.rootFlag);
        v.Field(at + 32, p.pointCount);
        v.Field(at + 36, p.ignoreRawOffset);
        v.Field(at + 40, p.rawOffset);
        v.Field(at + 48, p.rawSpan);
    }
};

struct FTMSBlobRecord {
    static constexpr std::size_t kFixedBytes = 56;
    FTMSPart ftms;
    template <class V, class S> static void Layout(V& v, S& r) { FTMSPart::Layout(v, r.ftms, 0); }
};

/// Type 258: the FTMS part, then the space-charge parameters (1 before 0) and coefficient lists.
/// The space-charge mode is not stored; it is the calibration mode.
struct FTMSSpaceChargeBlobRecord {
    static constexpr std::size_t kFixedBytes = 84;
    FTMSPart ftms;
    double sccParameter1 = 0.0, sccParameter0 = 0.0;
    std::vector<double> sccCoefficients0, sccCoefficients1;
    template <class V, class S> static void Layout(V& v, S& r) {
        FTMSPart::Layout(v, r.ftms, 0);
        v.Field(56, r.sccParameter1);
        v.Field(64, r.sccParameter0);
        v.Array(ArrayField{72, 80}, r.sccCoefficients0);
        v.Array(ArrayField{76, 82}, r.sccCoefficients1);
    }
};

struct TessaraBlobRecord {
    static constexpr std::size_t kFixedBytes = 40;
    double q0 = 0.0, q1 = 0.0, q2 = 0.0; // functional coefficients
    double offset = 0.0, scale = 0.0;    // physical: raw = (offset + index) / scale
    template <class V, class S> static void Layout(V& v, S& r) {
        v.Field(0, r.q0);
        v.Field(8, r.q1);
        v.Field(16, r.q2);
        v.Field(24, r.offset);
        v.Field(32, r.scale);
    }
};

/// Type 4098: the functional coefficients only; the physical constants are not stored.
struct LinearBlobRecord {
    static constexpr std::size_t kFixedBytes = 16;
    double c0 = 0.0, c1 = 0.0;
    template <class V, class S> static void Layout(V& v, S& r) {
        v.Field(0, r.c0);
        v.Field(8, r.c1);
    }
};

/// The compensation mode as types 2, 3 and 12 store it: 1 for modes 1 and 3, 0 for mode 2, 255
/// for any other.
constexpr std::int32_t CompensationFlagOf(int mode) {
    return mode == 1 || mode == 3 ? 1 : mode == 2 ? 0 : 255;
}
/// The compensation mode a stored flag gives: 0 -> 2, 1 -> 1, anything else 0.
constexpr int CompensationModeOf(std::int32_t flag) {
    return flag == 0 ? 2 : flag == 1 ? 1 : 0;
}

} // namespace Veln::QEL::Transformation
