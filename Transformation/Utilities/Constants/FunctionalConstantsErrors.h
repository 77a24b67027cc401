// The mode checks of the FTMS functional constants: which calibration modes each check accepts and
// the framework error (source, line, function, message) it raises for any other, kept in one place
// so that the classes and their tests name them alike.
//
// A rejected SetCalibMode leaves the stored mode unchanged; a rejected constructor creates no
// object (its creation callback passes the error on).
#pragma once

#include <array>
#include <cstddef>

namespace Veln::QEL::Transformation {

struct AcceptedModes {
    std::array<int, 4> modes;
    std::size_t count;
};

struct ModeCheck {
    AcceptedModes accepted;
    const char* source;
    int line;
    const char* function;
    const char* message;
};

/// Returns when `mode` is one of the check's accepted modes; raises its error otherwise.
void RequireAcceptedMode(const ModeCheck& check, int mode);

/// True when `mode` is one of the check's accepted modes.
bool IsAcceptedMode(const ModeCheck& check, int mode);

namespace FunctionalConstantsErrors {

#define QEL_CONSTANTS_FUNCTION(name) "Veln::QEL::Transformation::" name

inline constexpr const char* kFTMS1356Message = "Invalid FTMS Mode: 1, 3, 5 and 6 are valid";

inline constexpr ModeCheck kFTMS04SetCalibMode{
    {{0, 4}, 2},
    R"(.\CalibrationConstantsFunctionalFTMS04Impl)",
    99,
    QEL_CONSTANTS_FUNCTION("CalibrationConstantsFunctionalFTMS04::SetCalibMode"),
    "Invalid FTMS mode: 0 or 4 are possible"};
/// The constructor (q2, q0, q1, mode).
inline constexpr ModeCheck kFTMS1356FourValueConstructor{
    {{1, 3, 5, 6}, 4},
    R"(.\CalibrationConstantsFunctionalFTMS1356Impl)",
    40,
    QEL_CONSTANTS_FUNCTION(
        "CalibrationConstantsFunctionalFTMS1356::CalibrationConstantsFunctionalFTMS1356"),
    kFTMS1356Message};
/// The constructor (q2, q0, q1, mode, IgnoreRawOffset).
inline constexpr ModeCheck kFTMS1356FiveValueConstructor{
    {{1, 3, 5, 6}, 4},
    R"(.\CalibrationConstantsFunctionalFTMS1356Impl)",
    64,
    QEL_CONSTANTS_FUNCTION(
        "CalibrationConstantsFunctionalFTMS1356::CalibrationConstantsFunctionalFTMS1356"),
    kFTMS1356Message};
inline constexpr ModeCheck kFTMS1356SetCalibMode{
    {{1, 3, 5, 6}, 4},
    R"(.\CalibrationConstantsFunctionalFTMS1356Impl)",
    119,
    QEL_CONSTANTS_FUNCTION("CalibrationConstantsFunctionalFTMS1356::SetCalibMode"),
    kFTMS1356Message};
inline constexpr ModeCheck kFTMS2SetCalibMode{
    {{2}, 1},
    R"(.\CalibrationConstantsFunctionalFTMS2Impl)",
    83,
    QEL_CONSTANTS_FUNCTION("CalibrationConstantsFunctionalFTMS2::SetCalibMode"),
    "invalid calibration constants: icr mode invalid"};

/// The space-charge constants' checks of the constants they wrap: the kind (an empty pointer or
/// constants of another class) at `kindLine`, the mode at the ModeCheck's line, one message.
struct DecorateeCheck {
    ModeCheck mode;
    int kindLine;
};
inline constexpr const char* kSpaceChargeMessage =
    "invalid calibration constants: icr mode invalid";
inline constexpr DecorateeCheck kFTMSSC4Decoratee{
    {{{4}, 1},
     R"(.\CalibrationConstantsFunctionalFTMSSC4Impl)",
     89,
     QEL_CONSTANTS_FUNCTION("CalibrationConstantsFunctionalFTMSSC4::SetDecorateeConsts"),
     kSpaceChargeMessage},
    83};
inline constexpr DecorateeCheck kFTMSSC56Decoratee{
    {{{5, 6}, 2},
     R"(.\CalibrationConstantsFunctionalFTMSSC56Impl)",
     64,
     QEL_CONSTANTS_FUNCTION("CalibrationConstantsFunctionalFTMSSC56::SetDecorateeConsts"),
     kSpaceChargeMessage},
    59};

#undef QEL_CONSTANTS_FUNCTION

} // namespace FunctionalConstantsErrors
} // namespace Veln::QEL::Transformation
