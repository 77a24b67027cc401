// libFuzzer target: the round-trip property (tests/support/RoundTripOracle.h) on any bytes. The
// input is restored as a text and as a blob; whatever restores is written back as text and as
// blob, and each written form must restore to the same calibration (IsEqual, the same bits for
// every probe conversion) or be refused with a clear error. A break of the property aborts with
// its description; faults known and being mended are tolerated
// (tests/support/KnownRoundTripFaults.h).
//
// Seeded from every golden text and blob: corpus/RoundTripOracleFuzzer/ and the seeds of the two
// reader targets. A longer run than the smoke run (ctest --preset fuzz):
//   cmake --preset fuzz && cmake --build --preset fuzz --target RoundTripOracleFuzzer
//   mkdir -p /tmp/roundtrip-corpus && ./build/fuzz/fuzz/RoundTripOracleFuzzer -jobs=4 -workers=4 \
//       -runs=500000 /tmp/roundtrip-corpus fuzz/corpus/RoundTripOracleFuzzer \
//       fuzz/corpus/DeserializeFromStringFuzzer fuzz/corpus/DeserializeFromBlobFuzzer
// (libFuzzer adds what it finds to the first folder, so the seeds in the tree stay as they are).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/InProcessSerializer.h"
#include "tests/support/RoundTripOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const RoundTripOracle::Report report =
        RoundTripOracle::CheckInput(QelInProcess::Serializer(), input, "input");
    if (!report.Holds()) {
        for (const std::string& fault : report.faults)
            std::fprintf(stderr, "round trip broken: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
