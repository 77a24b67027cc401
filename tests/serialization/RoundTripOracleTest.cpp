// The round-trip oracle (support/RoundTripOracle.h) over every golden input of the project: the
// golden blobs of tests/blob, the seeds of the reader fuzz targets and of the oracle's own fuzz
// target (which hold the golden texts of the text tests), and the example blocks of
// docs/text-format.md and docs/blob-format.md. Each must restore, and the property must hold for
// what it restores, but for the faults KnownRoundTripFaults.h lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "blob/BlobTestSupport.h"
#include "blob/GoldenBlobs.h"
#include "blob/LayerGoldenBlobs.h"
#include "engine/FTMSFixtures.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreation.h"
#include "registry/TypedCreationHelpers.h"
#include "support/DocumentExamples.h"
#include "support/RoundTripOracle.h"

using namespace Veln::QEL;

namespace {

struct GoldenInput {
    std::string name;
    std::string bytes;
};

std::string AsString(const std::vector<unsigned char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<GoldenInput> HeaderGoldens() {
    using namespace GoldenBlobs;
    using namespace LayerGoldenBlobs;
    const std::vector<std::pair<const char*, const Bytes*>> blobs = {
        {"kTOFLinear", &kTOFLinear},
        {"kTOFQuadratic", &kTOFQuadratic},
        {"kTOFLinearHpc", &kTOFLinearHpc},
        {"kPSDClassic", &kPSDClassic},
        {"kPSDSpcOcp", &kPSDSpcOcp},
        {"kPSDClassicHpc", &kPSDClassicHpc},
        {"kVANE1", &kVANE1},
        {"kVANE2", &kVANE2},
        {"kTOF2Compensated", &kTOF2Compensated},
        {"kTOF2CompensatedReference", &kTOF2CompensatedReference},
    };
    const std::vector<std::pair<const char*, const std::string*>> texts = {
        {"kTOFLinearText", &kTOFLinearText},
        {"kTOFQuadraticText", &kTOFQuadraticText},
        {"kTOFLinearHpcText", &kTOFLinearHpcText},
        {"kTOFLinearHpcBoundsText", &kTOFLinearHpcBoundsText},
    };
    std::vector<GoldenInput> inputs;
    for (const auto& [name, blob] : blobs)
        inputs.push_back({std::string("tests/blob golden ") + name, AsString(*blob)});
    for (const auto& [name, text] : texts)
        inputs.push_back({std::string("tests/blob golden ") + name, *text});
    return inputs;
}

std::vector<GoldenInput> CorpusGoldens() {
    namespace fs = std::filesystem;
    std::vector<GoldenInput> inputs;
    for (const char* target :
         {"DeserializeFromStringFuzzer", "DeserializeFromBlobFuzzer", "RoundTripOracleFuzzer"}) {
        const fs::path folder = fs::path(QEL_SOURCE_DIR) / "fuzz" / "corpus" / target;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            inputs.push_back({"fuzz/corpus/" + std::string(target) + "/" + file.filename().string(),
                              std::string(std::istreambuf_iterator<char>(in), {})});
        }
    }
    return inputs;
}

std::vector<GoldenInput> DocumentGoldens() {
    std::vector<GoldenInput> inputs;
    const std::string docs = std::string(QEL_SOURCE_DIR) + "/docs/";
    for (const auto& example : DocumentExamples::Read(docs + "text-format.md", "calibration-text"))
        inputs.push_back({"docs/text-format.md:" + std::to_string(example.line), example.text});
    for (const auto& example : DocumentExamples::Read(docs + "blob-format.md", "blob-hex", "\n")) {
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(DocumentExamples::HexBytes(example.text, bytes)) << example.line;
        inputs.push_back({"docs/blob-format.md:" + std::to_string(example.line), AsString(bytes)});
    }
    return inputs;
}

RoundTripOracle::Serializer TheSerializer() {
    return Transformation::CreateComponent<ICalibrationTransformatorFactorySerialization>(
        kCalibrationTransformatorFactorySerializationGuid);
}

constexpr std::size_t kRecordStart = 4; // a blob's record follows its header

/// How many faults, known faults and refusals a check met.
std::size_t Noticed(const RoundTripOracle::Report& report) {
    return report.faults.size() + report.known.size() + report.refusals.size();
}

template <class T> void Store(std::vector<unsigned char>& blob, std::size_t at, T value) {
    std::memcpy(blob.data() + at, &value, sizeof value);
}

void CheckAll(const std::vector<GoldenInput>& inputs, std::size_t atLeast) {
    ASSERT_GE(inputs.size(), atLeast);
    const auto serializer = TheSerializer();
    for (const GoldenInput& input : inputs) {
        const RoundTripOracle::Report report =
            RoundTripOracle::CheckInput(serializer, input.bytes, input.name);
        EXPECT_GE(report.restoredInputs, 1)
            << input.name << " restores neither as text nor as blob";
        for (const std::string& fault : report.faults)
            ADD_FAILURE() << fault;
    }
}

} // namespace

TEST(RoundTripOracle, HoldsOnTheGoldenBlobsAndTextsOfTheBlobTests) {
    CheckAll(HeaderGoldens(), 14);
}

TEST(RoundTripOracle, HoldsOnEveryFuzzSeed) {
    CheckAll(CorpusGoldens(), 49);
}

TEST(RoundTripOracle, HoldsOnEveryDocumentExample) {
    CheckAll(DocumentGoldens(), 28);
}

// Calibrations that a form cannot keep: the oracle lets none through unnoticed. Each is refused by
// a writer, or reported (as known while its mend is not in); none passes as if the round trip
// kept it.
TEST(RoundTripOracle, NoticesWhatAFormCannotKeep) {
    std::vector<std::pair<std::string, std::vector<unsigned char>>> inputs;
    inputs.push_back(
        {"PSD layer of an unknown PSD mode, so without polynomial", LayerGoldenBlobs::kPSDClassic});
    Store<std::int32_t>(inputs.back().second, kRecordStart + 80, 3);
    // The text keeps the working polynomials of a VANE2 layer without list polynomials.
    const std::string vane2 =
        "V3.0CCalibrator 10 1 0 0 -2147483648 2147483647 " + GoldenBlobs::kEmptyHPCText +
        "V1.0CVane2CalibrationConstants V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1 0 "
        "V1.0CCalibPolynomial V1.0VectorDouble 2 0 1 100 0 100000000 V1.0VectorDouble 0 3 0 0 0 "
        "100 V1.0CCalibPolynomial V1.0VectorDouble 2 0 10 100 0 10000 V1.0CCalibPolynomial "
        "V1.0VectorDouble 2 0 1 100 0 100000000 10000 110000 1 1 1 0";
    inputs.push_back({"VANE2 layer without list polynomials", {vane2.begin(), vane2.end()}});
    // Nor those of a layer whose one list polynomial does not serve its target value 0.
    const std::string vane2Target0 =
        "V3.0CCalibrator 10 1 0 0 -2147483648 2147483647 " + GoldenBlobs::kEmptyHPCText +
        "V1.0CVane2CalibrationConstants V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1 1 "
        "V1.0CCalibPolynomial V1.0VectorDouble 2 0 10 100 0 10000 V1.0CCalibPolynomial "
        "V1.0VectorDouble 2 0 1 100 0 100000000 V1.0VectorDouble 0 3 0 0 1 0 V1.0CCalibPolynomial "
        "V1.0VectorDouble 2 0 10 100 0 1000000000 V1.0CCalibPolynomial V1.0VectorDouble 2 0 1 100 "
        "0 100000000 10000 110000 1 1 1 1";
    inputs.push_back({"VANE2 layer of target value 0 with one list polynomial",
                      {vane2Target0.begin(), vane2Target0.end()}});

    const auto serializer = TheSerializer();
    for (const auto& [name, input] : inputs) {
        const RoundTripOracle::Report report =
            RoundTripOracle::CheckInput(serializer, AsString(input), name);
        EXPECT_EQ(report.restoredInputs, 1) << name;
        EXPECT_GT(Noticed(report), 0u) << name;
    }
    // Built by a host: the FTMS2 law's own point count 1 against 100 points.
    const RoundTripOracle::Report ftms2 = RoundTripOracle::CheckCalibration(
        serializer,
        Transformation::CreateCalibrationTransformatorFTMS2(
            Transformation::CreateCalibrationConstantsFunctionalFTMS2(0.0, 1.0, 1),
            EngineTest::MakeFTMSPhysical(0, 0, 100)),
        "FTMS2 with N 1 of 100 points");
    EXPECT_GT(Noticed(ftms2), 0u);
}

// Calibrations whose stored forms once lost something and now keep it: the oracle holds on them
// without a refusal or a known fault.
TEST(RoundTripOracle, HoldsWhereAFormNowKeepsEverything) {
    std::vector<std::pair<std::string, std::vector<unsigned char>>> inputs;
    // A negative first index rounds half up like any other, so the PSD layer keeps it.
    inputs.push_back({"PSD layer with first index -5", LayerGoldenBlobs::kPSDClassic});
    Store<std::int32_t>(inputs.back().second, kRecordStart + 72, -5);
    // A coefficient whose 16-digit text would read beyond the largest double gets 17 digits.
    inputs.push_back(
        {"PSD layer with the largest double as a coefficient", LayerGoldenBlobs::kPSDClassic});
    Store<double>(inputs.back().second, kRecordStart + 104, std::numeric_limits<double>::max());
    const auto serializer = TheSerializer();
    for (const auto& [name, input] : inputs) {
        const RoundTripOracle::Report report =
            RoundTripOracle::CheckInput(serializer, AsString(input), name);
        EXPECT_EQ(report.restoredInputs, 1) << name;
        EXPECT_EQ(Noticed(report), 0u) << name;
        for (const std::string& fault : report.faults)
            ADD_FAILURE() << fault;
        for (const std::string& known : report.known)
            ADD_FAILURE() << known;
    }
}

// A TOF2 linear law with a mass shift comes back from both forms as the cubic law (the class
// choice reads the shift), converting within a few units in the last place of the original.
TEST(RoundTripOracle, TOF2LinearWithAShiftComesBackAsTheCubicLaw) {
    using namespace Transformation;
    const RoundTripOracle::Calibration linear = CreateCalibrationTransformatorTOF2Linear(
        CreateCalibrationConstantsFunctionalTOF2(1000.0, 25.0, 0.0, 0.0, 0.5),
        CreateCalibrationConstantsPhysicalTOF(2000.0, 0.5));
    ASSERT_EQ(linear->GetType()->GetGuid(), GetCalibrationTransformatorTOF2LinearGuid());
    const auto serializer = TheSerializer();
    // The oracle expects the cubic class and holds.
    const RoundTripOracle::Report report =
        RoundTripOracle::CheckCalibration(serializer, linear, "TOF2 linear with shift 0.5");
    for (const std::string& fault : report.faults)
        ADD_FAILURE() << fault;

    std::string text;
    serializer->SerializeToString(linear, text);
    std::vector<unsigned char> blob;
    serializer->SerializeToBlob(linear, blob);
    const RoundTripOracle::Calibration fromBlob(
        CVUKDynPtr<ICalibrationTransformator>(serializer->DeserializeFromBlob(blob)));
    for (const RoundTripOracle::Calibration& restored :
         {serializer->DeserializeFromString(text), fromBlob}) {
        EXPECT_EQ(restored->GetType()->GetGuid(), GetCalibrationTransformatorTOF2CubicGuid());
        EXPECT_FALSE(restored->IsEqual(linear));
        double largest = 0.0;
        int differing = 0;
        for (int index = 0; index <= 20000; index += 7) {
            const double a = linear->IndexToMass(index);
            const double b = restored->IndexToMass(index);
            differing += a != b;
            largest = std::max(largest, std::fabs(a - b) / std::fabs(a));
            const double i = linear->MassToIndex(a);
            const double j = restored->MassToIndex(a);
            differing += i != j;
            largest = std::max(largest, std::fabs(i - j) / std::max(1.0, std::fabs(i)));
        }
        EXPECT_GT(differing, 0) << "the two laws are not computed alike";
        EXPECT_LE(largest, 1e-15); // 3.8e-16 measured
    }
}
