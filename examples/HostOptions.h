// Command line of the example host: what it does, what it converts and where the module is.
//
//   example_host [--module PATH] [--calibration TEXT | --calibration - | --blob FILE]
//                [--blob-out FILE]
//                [--range FIRST LAST | --indices I1 I2 ... | --masses M1 M2 ... | --write | --list]
//   example_host --help | --version
//
// Each option may be given once, and only one of the actions (the last five) at a time: a second
// one is refused rather than silently winning. HostHelp() is the full description.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ExampleHost {

// What the host does after restoring the calibration (or instead of restoring one).
enum class HostAction {
    ConvertRange,   // index FIRST..LAST to mass
    ConvertIndices, // the listed indices to mass
    ConvertMasses,  // the listed masses to (fractional) index
    Write,          // print the restored calibration's own text
    List,           // print the classes of the module's factory; no calibration is restored
    Help,
    Version,
};

struct HostOptions {
    HostAction action = HostAction::ConvertRange;
    std::optional<std::string> modulePath;  // empty: found next to the host
    std::optional<std::string> calibration; // empty: the built-in text
    bool calibrationFromStandardInput = false;
    std::optional<std::string> blobFile;    // --blob: restore from this blob file instead
    std::optional<std::string> blobOutFile; // --blob-out: store the restored calibration's blob
    int first = 10000;                      // --range, inclusive
    int last = 10009;
    std::vector<int> indices;   // --indices
    std::vector<double> masses; // --masses, m/z
};

/// Parses the arguments; returns an error text for a malformed or contradictory command line,
/// empty on success.
std::string ParseHostOptions(int argc, const char* const* argv, HostOptions& options);

/// The --help text: every option and the exit statuses.
const char* HostHelp();

/// The built-in TOF calibration: raw = 2000 + 0.5 * index, mass = (raw - 1000)^2 / 40000.
const char* DefaultCalibrationText();

// Exit statuses: one for each kind of error a host meets (docs/errors.md).
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitLibraryError = 1;    // a framework error: the library refused the text,
                                               // the blob, an argument or an operation
inline constexpr int kExitUsageError = 2;      // the command line is wrong
inline constexpr int kExitModuleError = 3;     // the module cannot be loaded or has no entry point
inline constexpr int kExitConversionError = 4; // std::logic_error: a conversion failed
inline constexpr int kExitRefusedError = 5;    // std::invalid_argument: a writer refused the
                                               // calibration, or a blob record is invalid
inline constexpr int kExitOtherLibraryError = 6; // another std::exception of the library: the
                                                 // numbered errors of a damaged or cut-short blob
inline constexpr int kExitOutOfMemory = 7;       // std::bad_alloc
inline constexpr int kExitFileError = 8;         // a file cannot be read or written

} // namespace ExampleHost
