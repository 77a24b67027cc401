// Command line of the example host (see the header).
#include "HostOptions.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <set>

namespace ExampleHost {
namespace {

// Two dashes mark an option. A single leading minus does not, so a negative index such as -5 in a
// list or range is read as a value; "-h" after a list option is taken as a value too.
bool IsOption(const char* text) {
    return std::strncmp(text, "--", 2) == 0;
}

// An index as a 32-bit integer; the error names the text and, for a number too large, the range.
std::string ParseIndex(const char* text, int& value) {
    const char* end = text + std::strlen(text);
    // from_chars skips no white space and takes no leading plus sign, so " 5" and "+5" are
    // refused. It stops at the first character that does not fit, hence the comparisons of
    // result.ptr with end below.
    const auto result = std::from_chars(text, end, value);
    // Asking for ptr == end as well keeps "99999999999x" out of this branch: it is reported as no
    // integer, not as a number too large.
    if (result.ec == std::errc::result_out_of_range && result.ptr == end)
        return std::string("index out of range: ") + text +
               " (indices are 32-bit integers, -2147483648 to 2147483647)";
    if (result.ec != std::errc() || result.ptr != end || end == text)
        return std::string("not an integer index: ") + text;
    return {};
}

std::string ParseMass(const char* text, double& value) {
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    // from_chars also reads "inf" and "nan", which only the isfinite test refuses. A number beyond
    // a double, such as 1e999, fails through result.ec and gets the same message. The sign is not
    // tested here.
    if (result.ec != std::errc() || result.ptr != end || end == text || !std::isfinite(value))
        return std::string("not a finite mass: ") + text;
    return {};
}

// The values after a list option, up to the next option; at least one.
template <class Value, class Parse>
std::string ParseList(int argc, const char* const* argv, int& k, const std::string& option,
                      std::vector<Value>& values, Parse parse) {
    // On entry k is the position of the list option, on success that of the last value taken, so
    // that the caller's ++k lands on the next option. For "--indices 1 2 --write" with k = 1 the
    // values are at 2 and 3, k ends at 3, and the loop goes on at 4.
    values.clear();
    while (k + 1 < argc && !IsOption(argv[k + 1])) {
        Value value{};
        if (std::string error = parse(argv[k + 1], value); !error.empty())
            return error;
        values.push_back(value);
        ++k;
    }
    // Reached with no values when the option is the last argument or another option follows at
    // once, as in "--masses --write".
    if (values.empty())
        return option + " needs at least one value";
    return {};
}

struct ActionOption {
    const char* name;
    HostAction action;
};
// The options that exclude one another. ParseHostOptions looks here for conflicts and for the
// action, but a name added here also needs its place in the option chain there, or it ends as an
// unknown option.
constexpr ActionOption kActionOptions[] = {
    {"--range", HostAction::ConvertRange},
    {"--indices", HostAction::ConvertIndices},
    {"--masses", HostAction::ConvertMasses},
    {"--write", HostAction::Write},
    {"--list", HostAction::List},
};

} // namespace

// The default range in this text repeats the initial values of first and last in HostOptions, so a
// change to one needs the same change in the other.
const char* HostHelp() {
    return "usage: example_host [OPTIONS]\n"
           "Loads the calibration module, restores a stored calibration text and converts with "
           "it:\n"
           "indices to masses (\"index<TAB>mass\" lines) or masses to indices "
           "(\"mass<TAB>index\"),\n"
           "17 significant digits, so that every number reads back to the same double.\n"
           "\n"
           "  --calibration TEXT   the calibration text to restore; \"-\" reads it from standard\n"
           "                       input (default: a built-in TOF calibration)\n"
           "  --blob FILE          restore the calibration from the binary blob in FILE instead\n"
           "  --blob-out FILE      also store the restored calibration's blob in FILE; a blob\n"
           "                       does not keep the index offset, the index and raw bounds and\n"
           "                       the correction factors of a temperature-compensated TOF\n"
           "                       calibration: what was lost is named on standard error\n"
           "  --range FIRST LAST   convert the indices FIRST..LAST, inclusive (default 10000 "
           "10009)\n"
           "  --indices I1 I2 ...  convert these indices (32-bit integers)\n"
           "  --masses M1 M2 ...   convert these masses (m/z) to indices; a calibration whose "
           "text\n"
           "                       holds index bounds gives indices within them\n"
           "  --write              print the restored calibration's own text\n"
           "  --list               print the classes the module's factory holds\n"
           "  --module PATH        the module to load (default: the MVeln.QEL.so beside this "
           "host:\n"
           "                       ../lib/ from the host's own directory)\n"
           "  --version            print the version\n"
           "  --help               print this help\n"
           "Each option may be given once, and at most one of --range, --indices, --masses,\n"
           "--write and --list.\n"
           "\n"
           "Exit status: 0 success; 1 the library refused the text, the blob or a conversion\n"
           "(a framework error: its message, function and line go to standard error); 2 wrong\n"
           "command line; 3 the module cannot be loaded; 4 a conversion failed\n"
           "(std::logic_error); 5 the library refused to store the calibration or a blob record\n"
           "(std::invalid_argument); 6 another library error, such as a damaged blob; 7 out of\n"
           "memory; 8 a file cannot be read or written.\n";
}

// With these constants the default range starts at index 10000: raw = 2000 + 0.5 * 10000 = 7000,
// mass = (7000 - 1000)^2 / 40000 = 900. The six numbers after the last tag are raw offset, step,
// d0, D1, d2 and mode, in that order.
const char* DefaultCalibrationText() {
    // TOF linear law: raw offset 2000 and step 0.5 per index; d0 = 1000, D1 = 25 (linear
    // coefficient 1e6 / 25 = 40000), d2 = 0, calibration mode 1.
    return "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
           "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
           "V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1  ";
}

// Fields whose options are not given keep the values the caller passed in. After an error the
// options may be partly filled, so the returned text has to be looked at first. Checks on one
// option run inside the loop; those on combinations wait until all arguments are read, so that
// order does not matter.
std::string ParseHostOptions(int argc, const char* const* argv, HostOptions& options) {
    std::set<std::string> seen;
    const char* actionOption = nullptr;
    for (int k = 1; k < argc; ++k) {
        const std::string option = argv[k];
        // Help ends the parsing at once: later arguments are not looked at, while an error before
        // it is still reported first.
        if (option == "--help" || option == "-h") {
            options.action = HostAction::Help;
            return {};
        }
        // Only option names get into the set, because each branch below moves k past the values it
        // takes. The check for --version after the loop relies on this.
        if (!seen.insert(option).second)
            return option + " is given twice";
        for (const ActionOption& candidate : kActionOptions) {
            if (option != candidate.name)
                continue;
            // The first action is remembered by name for the message: "--list --write" gives
            // "--write conflicts with --list".
            if (actionOption)
                return option + " conflicts with " + actionOption +
                       ": give one of --range, --indices, --masses, --write, --list";
            actionOption = candidate.name;
            options.action = candidate.action;
        }
        if (option == "--module" || option == "--calibration" || option == "--blob" ||
            option == "--blob-out") {
            // The value is taken as it stands, even when it starts with two dashes, so "--module
            // --help" sets the path to "--help".
            if (k + 1 >= argc)
                return option + " needs a value";
            const std::string value = argv[++k];
            if (option == "--module")
                options.modulePath = value;
            else if (option == "--blob")
                options.blobFile = value;
            else if (option == "--blob-out")
                options.blobOutFile = value;
            else if (value == "-")
                options.calibrationFromStandardInput = true;
            else
                options.calibration = value;
        } else if (option == "--range") {
            // The count is tested first, so the two arguments are read only when they exist. FIRST
            // and LAST are not compared with each other here.
            if (k + 2 >= argc || IsOption(argv[k + 1]) || IsOption(argv[k + 2]))
                return "--range needs two integer indices FIRST LAST";
            if (std::string error = ParseIndex(argv[k + 1], options.first); !error.empty())
                return error;
            if (std::string error = ParseIndex(argv[k + 2], options.last); !error.empty())
                return error;
            k += 2;
        } else if (option == "--indices") {
            if (std::string error = ParseList(argc, argv, k, option, options.indices, ParseIndex);
                !error.empty())
                return error;
        } else if (option == "--masses") {
            if (std::string error = ParseList(argc, argv, k, option, options.masses, ParseMass);
                !error.empty())
                return error;
        } else if (option != "--write" && option != "--list" && option != "--version") {
            // A stray value ends here too: in "--range 5 9 7" the 7 is reported as an unknown
            // option.
            return "unknown option: " + option;
        }
    }
    // Tested after the loop because another option may come before or after --version; any second
    // name in the set refuses it.
    if (seen.count("--version")) {
        if (seen.size() > 1)
            return "--version takes no other options";
        options.action = HostAction::Version;
    }
    if (options.blobFile && (options.calibration || options.calibrationFromStandardInput))
        return "--blob conflicts with --calibration: give one stored calibration";
    // --module is not among the conflicts, since the classes listed come from the module's
    // factory.
    if (options.action == HostAction::List &&
        (options.calibration || options.calibrationFromStandardInput || options.blobFile ||
         options.blobOutFile))
        return "--list restores no calibration: --calibration and --blob conflict with it";
    return {};
}

} // namespace ExampleHost
