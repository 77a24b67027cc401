// The example host as people and scripts use it: its output, its options and its errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct HostRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Quote(const std::string& argument) {
    std::string quoted = "'";
    for (char c : argument) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Runs the host with the arguments (and `input` on standard input).
HostRun RunHost(const std::vector<std::string>& arguments, const std::string& input = "") {
    char errTemplate[] = "/tmp/example_host_err_XXXXXX";
    const int errFile = mkstemp(errTemplate);
    close(errFile);
    char inTemplate[] = "/tmp/example_host_in_XXXXXX";
    const int inFile = mkstemp(inTemplate);
    std::ofstream(inTemplate) << input;
    close(inFile);
    std::string command = Quote(QEL_EXAMPLE_HOST_PATH);
    for (const std::string& argument : arguments)
        command.append(" ").append(Quote(argument));
    command.append(" <").append(Quote(inTemplate)).append(" 2>").append(Quote(errTemplate));
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errStream(errTemplate);
    std::stringstream err;
    err << errStream.rdbuf();
    run.err = err.str();
    std::remove(errTemplate);
    std::remove(inTemplate);
    return run;
}

const std::string kDefaultText =
    "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
    "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
    "V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1  ";

// The built-in calibration: raw = 2000 + 0.5 i, mass = (raw - 1000)^2 / (1e6 / 25).
double DefaultMass(int index) {
    const double d = (2000.0 + 0.5 * index) - 1000.0;
    return d * d / 40000.0;
}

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
    ASSERT_EQ(lines.size(), 10u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k].first, 10000 + static_cast<int>(k));
        EXPECT_EQ(lines[k].second, DefaultMass(lines[k].first)) << "17 digits read back exactly";
    }
    EXPECT_EQ(run.out.substr(0, 10), "10000\t900\n");
}

TEST(ExampleHost, RangeIndicesAndStandardInput) {
    const HostRun range = RunHost({"--range", "-2", "1"});
    ASSERT_EQ(range.status, 0) << range.err;
    const auto rangeLines = ParseLines(range.out);
    ASSERT_EQ(rangeLines.size(), 4u);
    EXPECT_EQ(rangeLines.front().first, -2);
    EXPECT_EQ(rangeLines.front().second, DefaultMass(-2));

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
    EXPECT_EQ(run.out, kDefaultText + "\n");
}

TEST(ExampleHost, ErrorsGoToStandardErrorWithTheLibrarysMessage) {
    const HostRun bad = RunHost({"--calibration", "V9.0CCalibrator 1 1"});
    EXPECT_NE(bad.status, 0);
    EXPECT_TRUE(bad.out.empty());
    EXPECT_NE(bad.err.find("CalibrationTransformatorFactorySerialization"), std::string::npos)
        << bad.err;

    const HostRun range = RunHost({"--range", "5", "1"});
    EXPECT_NE(range.status, 0);
    EXPECT_FALSE(range.err.empty());

    const HostRun usage = RunHost({"--indices", "x"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("usage:"), std::string::npos);
}

TEST(ExampleHost, ConvertsBetweenTextAndBlob) {
    char blobTemplate[] = "/tmp/example_host_blob_XXXXXX";
    close(mkstemp(blobTemplate));
    const HostRun toBlob =
        RunHost({"--calibration", kDefaultText, "--blob-out", blobTemplate, "--indices", "7"});
    ASSERT_EQ(toBlob.status, 0) << toBlob.err;
    std::ifstream stored(blobTemplate, std::ios::binary);
    const std::string blob{std::istreambuf_iterator<char>(stored), {}};
    // Type id 1, no HPC layer, the 40-byte record, the 24-byte extension.
    ASSERT_EQ(blob.size(), 68u);
    EXPECT_EQ(blob.substr(0, 4), std::string("\x01\x00\x00\x00", 4));

    const HostRun fromBlob = RunHost({"--blob", blobTemplate, "--write"});
    ASSERT_EQ(fromBlob.status, 0) << fromBlob.err;
    EXPECT_EQ(fromBlob.out, kDefaultText + "\n");
    const HostRun masses = RunHost({"--blob", blobTemplate, "--indices", "7"});
    EXPECT_EQ(masses.out, toBlob.out);
    std::remove(blobTemplate);

    const HostRun missing = RunHost({"--blob", "/nonexistent/calibration.blob"});
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}
