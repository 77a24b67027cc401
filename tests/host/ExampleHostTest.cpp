// The example host as people and scripts use it: its output, its options and its errors.
#include <VelnQEL/Version.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ClassRegistration.h"
#include "host/HostRun.h"

using namespace HostTest;

namespace {

// This must match what the host writes for its built-in calibration byte for byte, including the
// double spaces and the two at the end, because the tests compare it with the output of --write.
const std::string kDefaultText =
    "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
    "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
    "V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1  ";

// The built-in calibration with index bounds 0..100 in its header.
const std::string kBoundedText =
    "V3.0CCalibrator 1 1 0 1 0 100  V1.0CHPCData  Order 0 vCoeff "
    "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
    "V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1  ";

std::string FirstLine(const std::string& text) {
    // Without a newline find returns npos, and substr then takes the whole text, so a single
    // unfinished line and an empty text both work.
    return text.substr(0, text.find('\n'));
}

// The built-in calibration: raw = 2000 + 0.5 i, mass = (raw - 1000)^2 / (1e6 / 25).
double DefaultMass(int index) {
    // Index 10000 gives raw 7000, a distance of 6000 and 36000000 / 40000 = 900. For the indices
    // used here the distance and its square are exact in a double and only the division rounds,
    // which is why the tests can compare with EXPECT_EQ.
    const double d = (2000.0 + 0.5 * index) - 1000.0;
    return d * d / 40000.0;
}

// Reads the host's lines of an index, a tab and a mass back into numbers, in the order they were
// printed. A first column that is not a number makes std::stoi throw, which fails the calling
// test.
std::vector<std::pair<int, double>> ParseLines(const std::string& out) {
    std::vector<std::pair<int, double>> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << line;
        lines.emplace_back(std::stoi(line.substr(0, tab)),
                           std::strtod(line.c_str() + tab + 1, nullptr));
    }
    return lines;
}

} // namespace

TEST(ExampleHost, DefaultsPrintTheMassesOfTheBuiltInCalibration) {
    const HostRun run = RunHost({});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = ParseLines(run.out);
    // Without options the host converts the ten indices 10000 to 10009.
    ASSERT_EQ(lines.size(), 10u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k].first, 10000 + static_cast<int>(k));
        EXPECT_EQ(lines[k].second, DefaultMass(lines[k].first)) << "17 digits read back exactly";
    }
    // The parsed values would hide the formatting, so the first line is also compared as text: ten
    // characters, with 900 printed without a decimal point or padding.
    EXPECT_EQ(run.out.substr(0, 10), "10000\t900\n");
}

TEST(ExampleHost, RangeIndicesAndStandardInput) {
    // Both ends of a range are included, so -2 to 1 gives four lines. Index -2 is raw 1999, and
    // its mass is 999^2 / 40000 = 24.950025.
    const HostRun range = RunHost({"--range", "-2", "1"});
    ASSERT_EQ(range.status, 0) << range.err;
    const auto rangeLines = ParseLines(range.out);
    ASSERT_EQ(rangeLines.size(), 4u);
    EXPECT_EQ(rangeLines.front().first, -2);
    EXPECT_EQ(rangeLines.front().second, DefaultMass(-2));

    // A negative number after --indices has to be read as a value and not as an option, and the
    // output keeps the order of the arguments instead of sorting them. The last index, 123456, is
    // raw 63728 and mass 62728^2 / 40000 = 98370.0496.
    const HostRun indices =
        RunHost({"--calibration", "-", "--indices", "7", "-3", "123456"}, kDefaultText);
    ASSERT_EQ(indices.status, 0) << indices.err;
    const auto lines = ParseLines(indices.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].first, -3);
    EXPECT_EQ(lines[2].second, DefaultMass(123456));
}

TEST(ExampleHost, WritePrintsTheCalibrationsOwnText) {
    const HostRun run = RunHost({"--calibration", kDefaultText, "--write"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The host adds only the line end; the rest is the text that went in, so what is written can
    // be fed back unchanged.
    EXPECT_EQ(run.out, kDefaultText + "\n");
}

TEST(ExampleHost, RestoresAndConvertsTheOtherPlainFamilies) {
    const std::string noHPC = "V1.0CHPCData  Order 0 vCoeff V1.0VectorDouble 0  c2 0 c0 0 "
                              "minMass 0 maxMass 0 bUse 0 endCHPCData ";
    // The texts are in the exact form the writer produces, with 0.002 and 1e-7 spelled out in long
    // digits and two spaces at the end, because the loop also compares them with the output of
    // --write.
    const struct {
        const char* what;
        std::string text;
        const char* index;
        double mass;
    } cases[] = {
        // raw = 2000 + 0.5 i, c1 = 1e6 / 25: index 10000 is raw 7000, mass 6000^2 / 40000.
        {"TOF2",
         "V3.0CCalibrator 12 1 0 0 -2147483648 2147483647  " + noHPC +
             "V1.0CTOF2CalibrationConstants 2000 0.5 1000 25 0 0 0 1  ",
         "10000", 900.0},
        // raw = (20000 + 0) / 4 = 5000: mass = 1e-7 * 5000^2 + 0.002 * 5000 + 50.
        {"Tessara",
         "V3.0CCalibrator 2 1 0 0 -2147483648 2147483647  " + noHPC +
             "V3.0CTessaraCalibrationConstants 50 0.00200000000000000004 "
             "9.99999999999999955e-08 20000 4 -1  ",
         "0", 62.5},
        // raw = index: mass = 0.002 * 1000 + 50.
        {"Linear",
         "V3.0CCalibrator 4 1 0 0 -2147483648 2147483647  " + noHPC +
             "V3.0CLinearCalibrationConstants 50 0.00200000000000000004 -1  ",
         "1000", 52.0},
    };
    for (const auto& c : cases) {
        const HostRun run = RunHost({"--calibration", c.text, "--indices", c.index});
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        const auto lines = ParseLines(run.out);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        // Coefficients such as 0.002 have no exact binary form, so the comparison allows a few
        // units in the last place. The Tessara mass is 2.5 + 10 + 50 = 62.5 and the linear one 2 +
        // 50 = 52.
        EXPECT_DOUBLE_EQ(lines[0].second, c.mass) << c.what;
        const HostRun written = RunHost({"--calibration", c.text, "--write"});
        EXPECT_EQ(written.out, c.text + "\n") << c.what;
    }
}

TEST(ExampleHost, ErrorsGoToStandardErrorWithTheLibrarysMessage) {
    // A version the library does not know is refused with the library's own message, and nothing
    // reaches standard output.
    const HostRun bad = RunHost({"--calibration", "V9.0CCalibrator 1 1"});
    EXPECT_NE(bad.status, 0);
    EXPECT_TRUE(bad.out.empty());
    EXPECT_NE(bad.err.find("CalibrationTransformatorFactorySerialization"), std::string::npos)
        << bad.err;

    const HostRun range = RunHost({"--range", "5", "1"});
    EXPECT_NE(range.status, 0);
    EXPECT_FALSE(range.err.empty());

    // Errors in the command line have status 2 and bring the usage text, unlike the errors of the
    // library.
    const HostRun usage = RunHost({"--indices", "x"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("usage:"), std::string::npos);
}

// One row per command line: the exit status and the start of the first line the host prints
// (standard output on success, standard error otherwise).
struct HostCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    // Only the start of the line is given, so a row can stop before the parts that vary, such as a
    // line number or a count.
    std::string firstLine;
};

// The library's messages name the function that raised them with its full scope. The rows below
// continue with the function name and end at "line ", so they do not depend on the number after
// it.
const std::string kSerializer =
    "Veln::QEL::Transformation::CalibrationTransformatorFactorySerialization::";

// The failing rows separate three stages: 2 for a command line the host rejects, 3 for a module
// that does not load and 1 for an error raised by the library. They also fix which options exclude
// one another, and that --help is honoured beside other options while --version is not. The row at
// 2147483647 has the largest int as its last index, where counting one further in an int would
// overflow.
TEST(ExampleHost, OptionTable) {
    // Masses: index 10000 is raw 7000 and mass 6000^2 / 40000 = 900, so mass 900 is index 10000;
    // the bounded text clamps it to its upper bound 100, and mass 0 (raw 1000, index -2000) to 0.
    const HostCase cases[] = {
        {"defaults", {}, 0, "10000\t900"},
        {"help", {"--help"}, 0, "usage: example_host [OPTIONS]"},
        {"short help", {"-h"}, 0, "usage: example_host [OPTIONS]"},
        {"help wins over the rest",
         {"--range", "1", "2", "--help"},
         0,
         "usage: example_host [OPTIONS]"},
        {"version",
         {"--version"},
         0,
         std::string("example_host (MVeln.QEL) ") + VELNQEL_VERSION_STRING},
        {"range", {"--range", "-2", "1"}, 0, "-2\t"},
        {"range at the int limit", {"--range", "2147483647", "2147483647"}, 0, "2147483647\t"},
        {"indices", {"--indices", "7", "8"}, 0, "7\t"},
        {"masses", {"--masses", "900", "1000"}, 0, "900\t10000"},
        {"masses within index bounds",
         {"--calibration", kBoundedText, "--masses", "900"},
         0,
         "900\t100"},
        {"masses below index bounds", {"--calibration", kBoundedText, "--masses", "0"}, 0, "0\t0"},
        {"write", {"--write"}, 0, FirstLine(kDefaultText)},
        {"list", {"--list"}, 0, "the module holds "},
        {"module override",
         {"--module", "/nonexistent/MVeln.QEL.so.0"},
         3,
         "example_host: cannot load the module: /nonexistent/MVeln.QEL.so.0"},
        {"empty text",
         {"--calibration", ""},
         1,
         "example_host: CalibrationTransformatorFactorySerialization (in " + kSerializer +
             "GetStringVersionNumberOfStringPrefix, line "},
        {"garbled text",
         {"--calibration", "V3.0CCalibrator x"},
         1,
         "example_host: CalibrationTransformatorFactorySerialization (in " + kSerializer +
             "DeserializeFromString, line "},
        {"bad HPC block",
         {"--calibration", "V3.0CCalibrator 1 1 0 0 0 0  V1.0CHPCDatx"},
         1,
         "example_host: Hpc Deserialization failed: wrong version number (in " + kSerializer +
             "DeserializeFromStringHPC, line "},
        {"unknown strategy",
         {"--calibration", "V3.0CCalibrator 5 1 0 0 0 0  V1.0CHPCData  Order 0 vCoeff "
                           "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "},
         1,
         "example_host: Calibration deserialization failed: unknown calibration strategy (in "},
        {"reversed range",
         {"--range", "5", "1"},
         1,
         "example_host: invalid transformation: range invalid (in "},
        {"index too large",
         {"--indices", "1", "99999999999"},
         2,
         "example_host: index out of range: 99999999999"},
        {"range end too large",
         {"--range", "0", "2147483648"},
         2,
         "example_host: index out of range: 2147483648"},
        {"index too small",
         {"--range", "-2147483649", "0"},
         2,
         "example_host: index out of range: -2147483649"},
        {"not an index", {"--indices", "x"}, 2, "example_host: not an integer index: x"},
        {"fractional index", {"--indices", "1.5"}, 2, "example_host: not an integer index: 1.5"},
        {"not a mass", {"--masses", "nan"}, 2, "example_host: not a finite mass: nan"},
        {"masses without values",
         {"--masses"},
         2,
         "example_host: --masses needs at least one value"},
        {"range with one index",
         {"--range", "1"},
         2,
         "example_host: --range needs two integer indices FIRST LAST"},
        {"module without path", {"--module"}, 2, "example_host: --module needs a value"},
        {"range and indices",
         {"--range", "1", "2", "--indices", "3"},
         2,
         "example_host: --indices conflicts with --range"},
        {"masses and indices",
         {"--masses", "1", "--indices", "3"},
         2,
         "example_host: --indices conflicts with --masses"},
        {"write and list", {"--write", "--list"}, 2, "example_host: --list conflicts with --write"},
        {"list and calibration",
         {"--list", "--calibration", kDefaultText},
         2,
         "example_host: --list restores no calibration"},
        {"calibration twice",
         {"--calibration", "a", "--calibration", "b"},
         2,
         "example_host: --calibration is given twice"},
        {"indices twice",
         {"--indices", "1", "--indices", "2"},
         2,
         "example_host: --indices is given twice"},
        {"version with more",
         {"--version", "--list"},
         2,
         "example_host: --version takes no other options"},
        {"unknown option", {"--bogus"}, 2, "example_host: unknown option: --bogus"},
    };
    for (const HostCase& row : cases) {
        const HostRun run = RunHost(row.arguments);
        EXPECT_EQ(run.status, row.status) << row.name << "\n" << run.err;
        const std::string first = FirstLine(row.status == 0 ? run.out : run.err);
        // Cutting the line to the expected length makes this a prefix test. A line that is too
        // short stays short and still differs.
        EXPECT_EQ(first.substr(0, row.firstLine.size()), row.firstLine) << row.name;
        if (row.status != 0) {
            EXPECT_TRUE(run.out.empty()) << row.name << ": " << run.out;
        }
    }
}

// The expected text is built from the registration list linked into the test, and the host builds
// its own from the module it loads, so the two must agree on classes, names and GUIDs.
TEST(ExampleHost, ListShowsEveryRegisteredClass) {
    // One "  GUID  name" line per class of the registration list, in the order of the factory's
    // type map, which is ascending class GUID (the host sees only the factory, not the list).
    const auto& list = Veln::QEL::GetRegistrationList();
    std::vector<Veln::VUK::CVUKPtr<Veln::VUK::IType>> records;
    for (const Veln::QEL::TypeRecordFunction typeRecord : list)
        records.push_back(typeRecord());
    // The registration list has an order of its own, so the records are sorted by GUID before the
    // text is built; otherwise the comparison of the whole output would fail on order alone.
    std::sort(records.begin(), records.end(),
              [](const auto& a, const auto& b) { return a->GetGuid() < b->GetGuid(); });
    std::string expected = "the module holds " + std::to_string(list.size()) + " classes:\n";
    for (const auto& record : records)
        expected +=
            "  " + Veln::VUK::GuidToText(record->GetGuid()) + "  " + record->GetName() + "\n";
    const HostRun run = RunHost({"--list"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The expected text follows the list, so a class missing from the list would go unnoticed in
    // the comparison below. The fixed number catches that and has to be raised or lowered together
    // with the list.
    EXPECT_EQ(list.size(), 44u);
    EXPECT_EQ(run.out, expected);
}

TEST(ExampleHost, TextErrorsCarryALineNumberAndAHint) {
    const HostRun run = RunHost({"--calibration", ""});
    ASSERT_EQ(run.status, 1);
    std::istringstream lines(run.err);
    std::string message, hint;
    std::getline(lines, message);
    std::getline(lines, hint);
    // The number is compared literally, so a change in the library that moves the reported line
    // needs a new number here. The table above leaves it out, which makes this the place where it
    // is fixed.
    EXPECT_NE(message.find(", line 878)"), std::string::npos) << message;
    // The hint must open the second line; the search from position 0 does not look further along.
    EXPECT_EQ(hint.rfind("hint: ", 0), 0u) << hint;
    EXPECT_NE(hint.find("docs/text-format.md"), std::string::npos) << hint;
}

// The host looks for the module relative to its own executable: a copy of it in an installed
// layout (bin/example_host beside lib/) finds the libraries and the module there, from any
// working directory, and one with no lib/ beside it says where it looked.
TEST(ExampleHost, FindsTheModuleRelativeToItself) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's tree. An
    // id can come round again, so a tree left by an earlier run is removed first.
    const fs::path tree =
        fs::temp_directory_path() / ("example_host_tree_" + std::to_string(getpid()));
    fs::remove_all(tree);
    fs::create_directories(tree / "bin");
    // The program is copied and not linked, because a link could be resolved back to the build
    // directory, where the module would be found beside the original.
    fs::copy_file(QEL_EXAMPLE_HOST_PATH, tree / "bin" / "example_host");
    const std::string movedHost = (tree / "bin" / "example_host").string();

    // The libraries, but not the module.
    fs::create_directory(tree / "lib");
    // The shared libraries are taken from the directory of the built module. With them in lib/ the
    // moved program can start, so the first run below gets as far as looking for the module.
    const fs::path libraries = fs::path(QEL_MODULE_PATH).parent_path();
    for (const char* library : {"libVeln.VUK.so.0", "libVeln.QEL.Components.so.0"})
        fs::create_symlink(libraries / library, tree / "lib" / library);
    const HostRun noModule = RunHost({}, "", movedHost);
    // Status 3 comes from the host itself, so the program did start, and its message must give the
    // full path it tried.
    EXPECT_EQ(noModule.status, 3) << noModule.out;
    EXPECT_NE(noModule.err.find((tree / "lib" / "MVeln.QEL.so.0").string()), std::string::npos)
        << noModule.err;

    // The module is linked only after the failing run. The second run then uses the same tree with
    // this one addition, so its success can be put down to the module being found there.
    fs::create_symlink(libraries / "MVeln.QEL.so.0", tree / "lib" / "MVeln.QEL.so.0");
    const HostRun installed = RunHost({"--range", "10000", "10000"}, "", movedHost);
    EXPECT_EQ(installed.status, 0) << installed.err;
    EXPECT_EQ(installed.out, "10000\t900\n");
    // Removing the tree deletes the links and not the files they point to. The checks above are
    // EXPECT and not ASSERT, so this line is reached after a failed one too.
    fs::remove_all(tree);
}

TEST(ExampleHost, ConvertsBetweenTextAndBlob) {
    // The name must be a writable array, since mkstemp fills in the X characters. It leaves an
    // empty file, which the host then overwrites.
    char blobTemplate[] = "/tmp/example_host_blob_XXXXXX";
    close(mkstemp(blobTemplate));
    // One run stores the blob and converts an index, which gives the mass line the restored blob
    // is compared with further down.
    const HostRun toBlob =
        RunHost({"--calibration", kDefaultText, "--blob-out", blobTemplate, "--indices", "7"});
    ASSERT_EQ(toBlob.status, 0) << toBlob.err;
    std::ifstream stored(blobTemplate, std::ios::binary);
    const std::string blob{std::istreambuf_iterator<char>(stored), {}};
    // Type id 1, no HPC layer, the 40-byte TOF record, the 24-byte extension.
    ASSERT_EQ(blob.size(), 68u);
    // The id is stored with its lowest byte first. The length 4 is passed because the literal
    // contains zero bytes, at which a string built without it would end.
    EXPECT_EQ(blob.substr(0, 4), std::string("\x01\x00\x00\x00", 4));

    const HostRun fromBlob = RunHost({"--blob", blobTemplate, "--write"});
    ASSERT_EQ(fromBlob.status, 0) << fromBlob.err;
    EXPECT_EQ(fromBlob.out, kDefaultText + "\n");
    const HostRun masses = RunHost({"--blob", blobTemplate, "--indices", "7"});
    // Comparing the two outputs as text shows that the blob kept the coefficients to the last
    // printed digit.
    EXPECT_EQ(masses.out, toBlob.out);
    std::remove(blobTemplate);

    const HostRun missing = RunHost({"--blob", "/nonexistent/calibration.blob"});
    EXPECT_EQ(missing.status, 8);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
    // Both options name a source for the calibration, so they exclude each other. Status 2 instead
    // of 8 shows that the conflict is reported as a usage error and not as a file x that cannot be
    // read.
    const HostRun both = RunHost({"--blob", "x", "--calibration", kDefaultText});
    EXPECT_EQ(both.status, 2);
}
