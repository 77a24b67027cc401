// The calibration strategy numbers (GetCalibrationStrategy): what the functional constants of each
// family and the correction layers answer, written in the text header and dispatched on by the
// text reader.
#pragma once

namespace Veln::QEL::Transformation::CalibrationStrategy {

inline constexpr int kTOF = 1;
inline constexpr int kTessara = 2;
inline constexpr int kFTMS = 3;
inline constexpr int kLinear = 4;
inline constexpr int kPSD = 6;
inline constexpr int kVANE1 = 7;
inline constexpr int kTOFCompensatedOlder = 8; // read like kTOFCompensated; nothing writes it
inline constexpr int kTOFCompensated = 9;
inline constexpr int kVANE2 = 10; // VANE2 and VANE3 layers
inline constexpr int kFTMSSpaceCharge = 11;
inline constexpr int kTOF2 = 12;
inline constexpr int kTOF2Compensated = 13;

} // namespace Veln::QEL::Transformation::CalibrationStrategy
