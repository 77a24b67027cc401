// Command line of the example host.
//
//   example_host [--module PATH] [--calibration TEXT | --calibration - | --blob FILE]
//                [--blob-out FILE] [--range FIRST LAST | --indices I1 I2 ...] [--write] [--list]
//
// --calibration TEXT  the calibration text to restore; "-" reads it from standard input;
//                     without the option a built-in TOF calibration is used
// --blob FILE         restore the calibration from the binary blob stored in FILE instead
// --blob-out FILE     also store the restored calibration's blob in FILE
// --range FIRST LAST  convert the indices FIRST..LAST (inclusive); the default is a short range
// --indices I1 I2 ... convert these indices
// --write             print the restored calibration's own text instead of masses
// --list              print the classes the module's factory holds
// --module PATH       the module to load (default: the one built with this host)
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ExampleHost {

struct HostOptions {
    std::string modulePath;
    std::optional<std::string> calibration; // empty: the built-in text
    bool calibrationFromStandardInput = false;
    std::optional<std::string> blobFile;    // restore from this blob file instead of a text
    std::optional<std::string> blobOutFile; // store the restored calibration's blob here
    bool useRange = true;
    int first = 10000;
    int last = 10009;
    std::vector<int> indices;
    bool write = false;
    bool list = false;
};

/// Parses the arguments; returns an error text for a malformed command line, empty on success.
std::string ParseHostOptions(int argc, char** argv, HostOptions& options);

/// The usage text.
const char* HostUsage();

/// The built-in TOF calibration: raw = 2000 + 0.5 * index, mass = (raw - 1000)^2 / 40000.
const char* DefaultCalibrationText();

} // namespace ExampleHost
