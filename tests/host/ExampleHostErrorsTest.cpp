// Every kind of error the example host can meet ends with a message on standard error and the exit
// status of its kind, never in std::terminate: framework errors of damaged texts (with the damaged
// field named), failed conversions, refused writes, damaged and cut-short blobs, a range too large
// for memory, unreadable files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/HostRun.h"

using namespace HostTest;

namespace {

const std::string kNoHPC = "V1.0CHPCData  Order 0 vCoeff V1.0VectorDouble 0  c2 0 c0 0 minMass 0 "
                           "maxMass 0 bUse 0 endCHPCData ";
// The first number selects the calibration type, the third is the index offset, the fourth
// switches the index bounds on, and the last two are the bounds, here the whole int range. The
// cases below damage or replace single fields of this layout.
const std::string kHeader = "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647  ";
const std::string kTOFPrefix = "V3.0CTOFCalibrationConstants ";

// The values follow the order raw offset, raw step, D0, D1, D2, MODE. They are pasted in
// unchecked, so a case can pass too few of them or one that does not fit its type.
std::string TOFText(const std::string& values) {
    return kHeader + kNoHPC + kTOFPrefix + values;
}

// A scratch file that is removed with the object.
class ScratchFile {
public:
    ScratchFile() {
        char path[] = "/tmp/example_host_errors_XXXXXX";
        // mkstemp replaces the X characters in the array and creates the file, which reserves a
        // unique name for tests that run side by side. Only the name is needed from here on, so
        // the descriptor is closed and the empty file stays.
        close(mkstemp(path));
        path_ = path;
    }
    ~ScratchFile() { std::remove(path_.c_str()); }
    const std::string& Path() const { return path_; }
    std::string Read() const {
        // Blobs hold arbitrary bytes, and the stream buffer iterator copies them without skipping
        // white space. A file that cannot be opened reads as an empty string.
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::string& bytes) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a host process can open the file. Truncation drops whatever a longer earlier
        // content would leave behind.
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::string path_;
};

// The blob the host stores for `text`.
std::string BlobOf(const std::string& text) {
    const ScratchFile blob;
    // The text goes in through standard input ("-"), and --write asks for the text instead of
    // masses. A failed run is recorded but does not stop the caller, so a caller that depends on
    // the blob has to check that it is not empty.
    const HostRun run = RunHost({"--calibration", "-", "--blob-out", blob.Path(), "--write"}, text);
    EXPECT_EQ(run.status, 0) << run.err;
    return blob.Read();
}

// An HPC block with `count` zero coefficients: more than a blob's array can count.
std::string LongHPCText(int count) {
    // The order written below is count - 1, because a polynomial of order n has n + 1
    // coefficients. For 65536 the text announces order 65535 and a vector of 65536 values, one
    // more than the 65535 the blob format accepts.
    std::string coefficients;
    for (int k = 0; k < count; ++k)
        coefficients += " 0";
    return kHeader + "V1.0CHPCData  Order " + std::to_string(count - 1) +
           " vCoeff V1.0VectorDouble " + std::to_string(count) + coefficients +
           "  c2 0 c0 0 minMass 100 maxMass 300 bUse 1 endCHPCData " + kTOFPrefix +
           "2000 0.5 1000 25 0 1";
}

// The sanitizers' operator new reports a failed allocation and ends the process instead of
// raising std::bad_alloc (and their shadow memory does not fit a limited address space), so the
// out-of-memory path runs only in builds without them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// __has_feature is evaluated only inside a branch that has found it defined; a preprocessor that
// does not know it could not parse the expression.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// One run of the host and how it must end. The statuses used in the table are 1 for errors in the
// text or blob content, 4 for failed conversions, 5 for a refused write, 6 for a blob that ends
// too early, 7 for exhausted memory and 8 for files that cannot be opened. `input` is the standard
// input, which matters only where the arguments name "-" as the calibration.
struct ErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::vector<std::string> messages; // each must appear on standard error
};

} // namespace

TEST(ExampleHostErrors, EachKindEndsWithItsStatusAndSaysWhatIsWrong) {
    const ScratchFile blob;
    // The whole blob has 68 bytes: 4 for the type id, 40 for the TOF record and 24 for the
    // extension. Cut at 50, it keeps the id and the record and ends 6 bytes into the extension.
    blob.Write(BlobOf(TOFText("2000 0.5 1000 25 0 1")).substr(0, 50));
    const ScratchFile unknownType;
    // The first four bytes are the type id 127 in little-endian order, and the zeros bring the
    // file to 68 bytes, the length of a plain TOF blob. The length 4 must be given, since a string
    // built from the literal alone would stop at its first zero byte.
    unknownType.Write(std::string("\x7f\x00\x00\x00", 4) + std::string(64, '\0'));
    // D2 < 0: beyond raw 1e7 above D0 the quadratic inverse has no real solution.
    const std::string noRealMass = TOFText("2000 0.5 1000 25 -0.001 1");
    // The address space is limited, so that the huge request fails on any machine.
    const std::string limit = "ulimit -v 4000000; ";
    // Index 30000000 is raw 2000 + 0.5 * 30000000 = 15002000, and the range row starts at raw
    // 15001500, so both conversion rows lie wholly beyond the 1e7 limit. The first row keeps the
    // 20 characters "V3.0CCalibrator 1 1 " of the header and puts x where the index offset
    // belongs. The memory row asks for 2^32 masses of 8 bytes, about 34 GB, while ulimit counts in
    // units of 1024 bytes and allows about 4 GB.
    const ErrorCase cases[] = {
        {"header field not an integer",
         {"--calibration",
          kHeader.substr(0, 20) + "x 0 0 0  " + kNoHPC + kTOFPrefix + "1 1 1 1 0 1"},
         "",
         1,
         {"Hpc Deserialization failed: wrong version number (in ",
          "example_host: in the text, header field INDEXOFFSET is \"x\", not an integer"}},
        {"header number out of range",
         {"--calibration",
          "V3.0CCalibrator 1 1 0 1 0 4294967296  " + kNoHPC + kTOFPrefix + "2000 0.5 1000 25 0 1"},
         "",
         1,
         {"example_host: in the text, header field UPPER is 4294967296, outside the 32-bit "
          "integer range -2147483648 to 2147483647"}},
        {"type part integer out of range",
         {"--calibration", TOFText("2000 0.5 1000 25 0 99999999999")},
         "",
         1,
         {"Was data written with newer software? (in ",
          "example_host: in the text, TOF part field MODE is 99999999999, outside the 32-bit "
          "integer range -2147483648 to 2147483647"}},
        {"type part double out of range",
         {"--calibration", TOFText("2000 0.5 1000 1e999 0 1")},
         "",
         1,
         {"example_host: in the text, TOF part field D1 is 1e999, outside the range of a double"}},
        {"type part cut short",
         {"--calibration", TOFText("2000 0.5 1000 25")},
         "",
         1,
         {"example_host: in the text, the TOF part ends before its field D2"}},
        {"scalar conversion without a solution",
         {"--calibration", noRealMass, "--indices", "30000000"},
         "",
         4,
         {"example_host: std::logic_error: complex valued solution in computation due to invalid "
          "calibration constants/value range"}},
        {"array conversion without a solution",
         {"--calibration", noRealMass, "--range", "29999000", "30000000"},
         "",
         4,
         {"example_host: std::logic_error: a transformation failed, most likely due to bad "
          "calibration constants"}},
        {"write refused",
         {"--calibration", "-", "--blob-out", "/tmp/example_host_never_written", "--write"},
         LongHPCText(65536),
         5,
         {"example_host: std::invalid_argument: array too long for the blob format: more than "
          "65535 values",
          "while storing the calibration as the blob /tmp/example_host_never_written"}},
        {"blob cut short",
         {"--blob", blob.Path()},
         "",
         6,
         {"example_host: VELN::HRV::CHRVBaseException: Could not read the specified number of "
          "bytes",
          "example_host: the blob " + blob.Path() +
              " ends after its 50 bytes, before the records it announces"}},
        {"blob of an unknown type",
         {"--blob", unknownType.Path()},
         "",
         1,
         {"example_host: the blob holds no calibration of a type the library restores"}},
        {"range too large for memory",
         {"--range", "-2147483648", "2147483647"},
         "",
         7,
         {"example_host: out of memory (std::bad_alloc)",
          "example_host: --range -2147483648 2147483647 asks for 4294967296 masses, 34359738368 "
          "bytes"}},
        {"blob file missing",
         {"--blob", "/nonexistent/calibration.blob"},
         "",
         8,
         {"example_host: cannot read /nonexistent/calibration.blob"}},
        {"blob file not writable",
         {"--blob-out", "/nonexistent/calibration.blob"},
         "",
         8,
         {"example_host: cannot write /nonexistent/calibration.blob"}},
    };
    for (const ErrorCase& row : cases) {
        // Status 7 marks the one row that runs under the address space limit. The other rows run
        // without it, so the limit cannot be the cause of their errors.
        const bool huge = row.status == 7;
        if (huge && kSanitized)
            continue;
        const HostRun run =
            RunHost(row.arguments, row.input, QEL_EXAMPLE_HOST_PATH, huge ? limit : std::string());
        // The signal is checked apart from the status because std::terminate ends a process with
        // SIGABRT, which is the outcome these cases rule out.
        EXPECT_EQ(run.signal, 0) << row.name << "\n" << run.err;
        EXPECT_EQ(run.status, row.status) << row.name << "\n" << run.err;
        // A failed run must leave standard output empty, so that a script reading it does not take
        // part of a result for the whole.
        EXPECT_TRUE(run.out.empty()) << row.name << ": " << run.out;
        // The messages may stand anywhere on standard error and in any order, because a framework
        // error and the host's own explanation of it are separate pieces of text.
        for (const std::string& message : row.messages)
            EXPECT_NE(run.err.find(message), std::string::npos)
                << row.name << ": no \"" << message << "\" in\n"
                << run.err;
    }
}

// Storing a blob can lose settings the format has no place for. The host says so in notes but
// still succeeds, so each case expects status 0 together with its exact set of notes.
TEST(ExampleHostErrors, BlobOutNamesWhatTheBlobDoesNotKeep) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> notes;
    } cases[] = {
        {"plain TOF", TOFText("2000 0.5 1000 25 0 1"), {}},
        {"offset and bounds",
         "V3.0CCalibrator 1 1 3 1 10 500  " + kNoHPC + kTOFPrefix + "2000 0.5 1000 25 0 1",
         {"does not keep the index offset 3 (restored: 0)",
          "does not keep the index bounds 10 to 500"}},
        {"temperature-compensated TOF",
         "V3.0CCalibrator 9 1 0 0 -2147483648 2147483647  " + kNoHPC +
             "V1.0CTOFTemperatureCompensatedCalibrationConstants " + kTOFPrefix +
             "2000 0.5 1000 25 0 1 1 V1.0VectorDouble 1 0 V1.0VectorDouble 1 20 "
             "V1.0VectorDouble 1 5 1000 40000 0 1",
         {"does not keep the correction factors 5 (restored: none)"}},
    };
    for (const auto& row : cases) {
        const ScratchFile blob;
        const HostRun run =
            RunHost({"--calibration", row.text, "--blob-out", blob.Path(), "--indices", "7"});
        ASSERT_EQ(run.status, 0) << row.name << "\n" << run.err;
        EXPECT_FALSE(blob.Read().empty()) << row.name;
        // Counting the newlines ties standard error to one line per expected note. An additional
        // note fails the test too, and the plain TOF case must print nothing there.
        std::size_t lines = 0;
        for (char c : run.err)
            lines += c == '\n';
        EXPECT_EQ(lines, row.notes.size()) << row.name << "\n" << run.err;
        // The notes contain the path of the blob, which differs from run to run, so the expected
        // line is put together here.
        for (const std::string& note : row.notes)
            EXPECT_NE(run.err.find("example_host: note: the blob " + blob.Path() + " " + note),
                      std::string::npos)
                << row.name << "\n"
                << run.err;
    }
    const HostRun help = RunHost({"--help"});
    EXPECT_NE(help.out.find("does not keep the index offset, the index and raw bounds"),
              std::string::npos);
}

// Damaged blobs of every stored family: each cut at every length and each with every byte
// inverted. The host restores what it can; whatever it cannot ends with a message and the status
// of a library error, never with a signal.
TEST(ExampleHostErrors, DamagedBlobsEndWithAMessage) {
    // The leading numbers 1, 3, 6, 10 and 13 select five different calibration types. Only the
    // first text has an HPC block in use, with two coefficients, so that damage also reaches this
    // part of a blob; the others carry the empty block.
    const std::string texts[] = {
        "V3.0CCalibrator 1 1 3 1 10 500  V1.0CHPCData  Order 1 vCoeff V1.0VectorDouble 2 0.5 0.25 "
        " c2 0 c0 0 minMass 100 maxMass 300 bUse 1 endCHPCData " +
            kTOFPrefix + "2000 0.5 1000 25 0 1",
        "V3.0CCalibrator 3 1 0 0 -2147483648 2147483647  " + kNoHPC +
            "V3.0CICRCalibrationConstants 0.5 0 100000 1 1024 3 0 0 100",
        "V3.0CCalibrator 6 1 0 0 -2147483648 2147483647  " + kNoHPC +
            "V3.0CPSDCalibrationConstants " + kTOFPrefix +
            "2000 0.5 1000 25 0 1 1 1 0.5 4 0 10000 110000 V1.0VectorDouble 3 4 3 2 "
            "V1.0VectorDouble 3 2 3 4 V1.0VectorDouble 0 V1.0VectorDouble 0 -1",
        "V3.0CCalibrator 10 1 0 0 -2147483648 2147483647  " + kNoHPC +
            "V1.0CVane2CalibrationConstants " + kTOFPrefix +
            "2000 0.5 1000 25 0 1 1 V1.0CCalibPolynomial V1.0VectorDouble 2 0 10 100 0 10000 "
            "V1.0CCalibPolynomial V1.0VectorDouble 2 0 1 100 0 100000000 V1.0VectorDouble 0 3 0 0 "
            "0 100 V1.0CCalibPolynomial V1.0VectorDouble 2 0 10 100 0 10000 V1.0CCalibPolynomial "
            "V1.0VectorDouble 2 0 1 100 0 100000000 10000 110000 1 1 1 0",
        "V3.0CCalibrator 13 1 0 0 -2147483648 2147483647  " + kNoHPC +
            "V1.0CTOF2TemperatureCompensatedCalibrationConstants V1.0CTOF2CalibrationConstants "
            "10 2 0 2000 0.5 0.25 0.125 1 3 V1.0VectorDouble 2 0 0 V1.0VectorDouble 2 20 30 "
            "V1.0VectorDouble 2 5 6 0 500 0.5 1",
    };
    std::vector<std::string> damaged;
    for (const std::string& text : texts) {
        const std::string blob = BlobOf(text);
        ASSERT_FALSE(blob.empty()) << text;
        // The cuts run from the empty file to one byte short of the whole. A blob of n bytes gives
        // n cuts here and n inverted copies below, so the 68 bytes of a plain TOF blob would give
        // 136 damaged files.
        for (std::size_t length = 0; length < blob.size(); ++length)
            damaged.push_back(blob.substr(0, length));
        for (std::size_t k = 0; k < blob.size(); ++k) {
            std::string flipped = blob;
            // The complement is computed as an int, so it is cast back to char. All eight bits
            // change: 0x01 becomes 0xFE.
            flipped[k] = static_cast<char>(~flipped[k]);
            damaged.push_back(flipped);
        }
    }
    // The runs are independent processes: a few at a time.
    constexpr std::size_t kParallel = 8;
    std::size_t failures = 0;
    std::size_t refused = 0;
    std::map<int, std::size_t> statuses;
    // The loop stops once five runs have ended badly, so that a general breakage does not flood
    // the log. The count is tested between batches, so up to 12 failures can be reported: 4 before
    // the last batch and 8 in it.
    for (std::size_t first = 0; first < damaged.size() && failures < 5; first += kParallel) {
        std::vector<std::future<std::pair<std::size_t, HostRun>>> runs;
        for (std::size_t k = first; k < std::min(first + kParallel, damaged.size()); ++k) {
            // The index is captured by value because the loop variable moves on while the task
            // runs. The list is captured by reference, which is sound because it is not changed
            // any more and the futures are collected before it goes out of scope.
            runs.push_back(std::async(std::launch::async, [&damaged, k] {
                // The file belongs to the task and is removed when the task ends, after the host
                // has finished with it.
                const ScratchFile file;
                file.Write(damaged[k]);
                return std::make_pair(k, RunHost({"--blob", file.Path(), "--indices", "0", "7"}));
            }));
        }
        for (auto& future : runs) {
            // get() waits for the run and hands back its index with it, so a failure can name the
            // damaged blob. The checks and counters stay on the test's own thread and need no
            // lock.
            const auto [k, run] = future.get();
            ++statuses[run.status];
            // A status of 0 is accepted: an inverted byte inside a stored number, for example, can
            // simply give another valid calibration.
            if (run.status == 0)
                continue;
            ++refused;
            // Status 2 is a usage error and 3 a module that does not load, and neither can be the
            // fault of a blob. Searching backwards from position 0 matches only at the very start
            // of the text.
            const bool wellEnded = run.signal == 0 && run.status != 2 && run.status != 3 &&
                                   run.err.rfind("example_host: ", 0) == 0;
            if (!wellEnded)
                ++failures;
            EXPECT_TRUE(wellEnded)
                << "damaged blob " << k << " of " << damaged[k].size() << " bytes: status "
                << run.status << ", signal " << run.signal << "\n"
                << run.err;
        }
    }
    // Most damage is noticed: every cut-short blob at least, by the numbered exception (status
    // 6); some damage reaches the framework's errors (status 1).
    EXPECT_GT(refused, damaged.size() / 3);
    // The cuts make up half of the list, so a quarter is half of the cuts. When the loop above
    // stops early, these totals cover only the batches that ran and may fail as well.
    EXPECT_GT(statuses[6], damaged.size() / 4);
    EXPECT_GT(statuses[1], 0u);
}
