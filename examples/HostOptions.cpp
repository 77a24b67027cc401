// Command line of the example host (see the header).
#include "HostOptions.h"

#include <charconv>
#include <cstring>

namespace ExampleHost {
namespace {

bool ParseIndex(const char* text, int& value) {
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end && end != text;
}

bool IsOption(const char* text) {
    return std::strncmp(text, "--", 2) == 0;
}

} // namespace

const char* HostUsage() {
    return "usage: example_host [--module PATH] [--calibration TEXT | --calibration - | --blob "
           "FILE]\n"
           "                    [--blob-out FILE] [--range FIRST LAST | --indices I1 I2 ...]\n"
           "                    [--write] [--list]\n"
           "Restores a calibration text (or blob) and prints \"index<TAB>mass\" for each index.\n";
}

const char* DefaultCalibrationText() {
    // TOF linear law: raw offset 2000 and step 0.5 per index; d0 = 1000, D1 = 25 (linear
    // coefficient 1e6 / 25 = 40000), d2 = 0, calibration mode 1.
    return "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
           "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
           "V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1  ";
}

std::string ParseHostOptions(int argc, char** argv, HostOptions& options) {
    for (int k = 1; k < argc; ++k) {
        const std::string option = argv[k];
        if (option == "--module" || option == "--calibration" || option == "--blob" ||
            option == "--blob-out") {
            if (k + 1 >= argc)
                return option + " needs a value";
            const std::string value = argv[++k];
            if (option == "--module") {
                options.modulePath = value;
            } else if (option == "--blob") {
                options.blobFile = value;
            } else if (option == "--blob-out") {
                options.blobOutFile = value;
            } else if (value == "-") {
                options.calibrationFromStandardInput = true;
            } else {
                options.calibration = value;
            }
        } else if (option == "--range") {
            if (k + 2 >= argc || !ParseIndex(argv[k + 1], options.first) ||
                !ParseIndex(argv[k + 2], options.last))
                return "--range needs two integer indices FIRST LAST";
            k += 2;
            options.useRange = true;
        } else if (option == "--indices") {
            options.indices.clear();
            while (k + 1 < argc && !IsOption(argv[k + 1])) {
                int index = 0;
                if (!ParseIndex(argv[k + 1], index))
                    return std::string("not an integer index: ") + argv[k + 1];
                options.indices.push_back(index);
                ++k;
            }
            if (options.indices.empty())
                return "--indices needs at least one integer index";
            options.useRange = false;
        } else if (option == "--write") {
            options.write = true;
        } else if (option == "--list") {
            options.list = true;
        } else {
            return "unknown option: " + option;
        }
    }
    return {};
}

} // namespace ExampleHost
