// The blob type ids: the u16 at the start of every blob, from the transformator's
// GetSerializationType, naming the payload record that follows the header.
#pragma once

#include <cstdint>

namespace Veln::QEL::Transformation::BlobTypeId {

inline constexpr std::uint16_t kTOF1 = 1;
inline constexpr std::uint16_t kTOF1TempCompRef = 2;
inline constexpr std::uint16_t kTOF1TempComp = 3;
inline constexpr std::uint16_t kTOF1Ref = 4;
inline constexpr std::uint16_t kPSD = 6;
inline constexpr std::uint16_t kVANE1 = 7;
inline constexpr std::uint16_t kVANE2 = 8; // VANE2 and VANE3 layers
inline constexpr std::uint16_t kTOF2 = 9;
inline constexpr std::uint16_t kTOF2TempComp = 10;
inline constexpr std::uint16_t kTOF2Ref = 11;
inline constexpr std::uint16_t kTOF2TempCompRef = 12;
inline constexpr std::uint16_t kFTMS = 257;
inline constexpr std::uint16_t kFTMSSpaceCharge = 258;
inline constexpr std::uint16_t kTessara = 4097;
inline constexpr std::uint16_t kLinear = 4098;
inline constexpr std::uint16_t kEmpty = 0xFFFF; // no transformator

} // namespace Veln::QEL::Transformation::BlobTypeId
