// The blob road against the text road for the same calibrations: DeserializeFromBlob and
// SerializeToBlob per call beside DeserializeFromString and SerializeToString, for one calibration
// of every family and layer. Each text is restored once and its blob made once, so both roads
// restore and write the same stack; a calibration whose blob does not restore to one converting
// alike is reported as an error instead of being timed. Beside them, the floor of the text road:
// the same text's numbers parsed with bare std::from_chars and formatted with bare std::to_chars.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "TextNumberAnchors.h"
#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "tests/support/InProcessSerializer.h"

using namespace Veln::VUK;
using QelInProcess::Serializer;
using Veln::QEL::ICalibrationTransformator;

namespace {

struct NamedText {
    const char* name;
    const char* text;
    std::string writtenKinds; // the kind of each token of the written text (WrittenFieldsOf)
};

// The kinds of the written texts' tokens, part by part, as the writers lay them out: the header
// (the prefix, six ints), the fixed block without HPC layer (twenty tokens, the leading and the
// doubled blanks making empty ones), an HPC block of three coefficients, and the type parts, each
// with the empty tokens its trailing blanks make.
const std::string kHeader = "l iiiiii ";
const std::string kNoHpc = "llllllllllllllllllll ";
const std::string kHpcOf3 = "llll i ll i rrr l lr lr lr lr ll l ";
const std::string kTOFConstants = "rr rrr i "; // offset, step; D0, D1, D2, mode
const std::string kTOFPart = "l " + kTOFConstants + "ll";
// A simple polynomial of two coefficients: tag, vector tag, count, values, three parameters.
const std::string kSimple2 = "lli rr rrr ";

// One calibration per family and layer, as the library writes them (docs/text-format.md).
const NamedText kCalibrations[] = {
    // TOF with index bounds and a switched-on HPC layer of three coefficients.
    {"TOFWithHpc",
     "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 2 vCoeff "
     "V1.0VectorDouble 3 0.500000000000000111 0.00125000000000000003 -1.25000000000000003e-07  c2 "
     "0 c0 0 minMass 100.5 maxMass 3000.25 bUse 1 endCHPCData V3.0CTOFCalibrationConstants "
     "2017.25 0.5 1000.12500000000011 25.0000000000000142 1.00000000000000002e-07 1  ",
     kHeader + kHpcOf3 + kTOFPart},
    // The same TOF calibration without HPC layer.
    {"TOF",
     "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
     "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
     "V3.0CTOFCalibrationConstants 2017.25 0.5 1000.12500000000011 25.0000000000000142 "
     "1.00000000000000002e-07 1  ",
     kHeader + kNoHpc + kTOFPart},
    // TOF2, cubic law (D2 0.001, D3 1e-6, shift 0.5).
    {"TOF2Cubic",
     "V3.0CCalibrator 12 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
     "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
     "V1.0CTOF2CalibrationConstants 2000 0.5 1000 25 0.00100000000000000002 "
     "9.99999999999999955e-07 0.5 1",
     kHeader + kNoHpc + "l rr rrrrr i ll"},
    // FTMS mode 0 over 1000 points from raw 1e6 down to 1e5.
    {"FTMSMode0",
     "V3.0CCalibrator 3 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
     "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
     "V3.0CICRCalibrationConstants 0 0 100000000 0 1000 0 0 100000 900000",
     // functional: three doubles and the root flag; physical: points, mode, flag, offset, span
     kHeader + kNoHpc + "l rrri iiirr ll"},
    // Tessara, quadratic law.
    {"Tessara",
     "V3.0CCalibrator 2 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
     "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
     "V3.0CTessaraCalibrationConstants 50 0.00200000000000000004 9.99999999999999955e-08 "
     "20000 4 -1",
     kHeader + kNoHpc + "l rrr rr i ll"},
    // Linear (C0 50, C1 0.002).
    {"Linear",
     "V3.0CCalibrator 4 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
     "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
     "V3.0CLinearCalibrationConstants 50 0.00200000000000000004 -1",
     kHeader + kNoHpc + "l rr l ll"},
    // PSD layer with a three-coefficient polynomial over a linear TOF calibration.
    {"PSDLayer",
     "V3.0CCalibrator 6 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
     "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
     "V3.0CPSDCalibrationConstants V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1 1 1 "
     "0.5 4 0 10000 110000 V1.0VectorDouble 3 4 3 2 V1.0VectorDouble 3 2 3 4 "
     "V1.0VectorDouble 0 V1.0VectorDouble 0 -1",
     // prefixes, the TOF constants, the kind, six doubles, four lists of 16 digits, the mode
     kHeader + kNoHpc + "ll " + kTOFConstants + "i rrrrrr lippp lippp li li i l"},
    // The same PSD layer on the indices 10000..10100 only: its set-up walks the masses of the
    // index range, which dominates restoring the wide layer above on either road.
    {"PSDLayerNarrow",
     "V3.0CCalibrator 6 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
     "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
     "V3.0CPSDCalibrationConstants V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1 1 1 "
     "0.5 4 0 10000 10100 V1.0VectorDouble 3 4 3 2 V1.0VectorDouble 3 2 3 4 "
     "V1.0VectorDouble 0 V1.0VectorDouble 0 -1",
     // prefixes, the TOF constants, the kind, six doubles, four lists of 16 digits, the mode
     kHeader + kNoHpc + "ll " + kTOFConstants + "i rrrrrr lippp lippp li li i l"},
    // VANE1 layer with a single coefficient over a linear TOF calibration.
    {"VANE1Layer",
     "V3.0CCalibrator 7 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
     "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
     "V3.0CVANECalibrationConstants V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1 0 "
     "10000 110000 0 0 100000 0 0 1 1 V1.0VectorDouble 5 0 0 0 0 9.99999999999999955e-07 "
     "V1.0VectorDouble 0 0 0 0",
     // prefixes, the TOF constants, a fixed 0, the index range, the fixed range flag, six doubles,
     // the coefficients, an empty list, three fixed zeros
     kHeader + kNoHpc + "ll " + kTOFConstants + "l ii l rrrrrr lirrrrr li lll l"},
    // VANE2 layer with one list polynomial and the identity as mass function.
    {"VANE2Layer",
     "V3.0CCalibrator 10 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
     "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
     "V1.0CVane2CalibrationConstants V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1 1 "
     "V1.0CCalibPolynomial V1.0VectorDouble 2 0 10 100 0 10000 V1.0CCalibPolynomial "
     "V1.0VectorDouble 2 0 1 100 0 100000000 V1.0VectorDouble 0 3 0 0 0 100 "
     "V1.0CCalibPolynomial V1.0VectorDouble 2 0 10 100 0 10000 V1.0CCalibPolynomial "
     "V1.0VectorDouble 2 0 1 100 0 100000000 10000 110000 1 1 1 0",
     // prefixes, the TOF constants, the collection's count and polynomial, Polynomial0, the list,
     // two ints, three doubles, Polynomial1 and 2, six ints
     kHeader + kNoHpc + "ll " + kTOFConstants + "i " + kSimple2 + kSimple2 + "li ii rrr " +
         kSimple2 + kSimple2 + "iiiiii l"},
    // The same VANE2 layer with its list polynomial on [0, 10] only: its set-up samples the mass
    // function every 10 over that polynomial's squared range (up to 1e5 times), which dominates
    // restoring the layer above on either road.
    {"VANE2LayerNarrow",
     "V3.0CCalibrator 10 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
     "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
     "V1.0CVane2CalibrationConstants V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1 1 "
     "V1.0CCalibPolynomial V1.0VectorDouble 2 0 10 100 0 10 V1.0CCalibPolynomial "
     "V1.0VectorDouble 2 0 1 100 0 100000000 V1.0VectorDouble 0 3 0 0 0 100 "
     "V1.0CCalibPolynomial V1.0VectorDouble 2 0 10 100 0 10000 V1.0CCalibPolynomial "
     "V1.0VectorDouble 2 0 1 100 0 100000000 10000 110000 1 1 1 0",
     // prefixes, the TOF constants, the collection's count and polynomial, Polynomial0, the list,
     // two ints, three doubles, Polynomial1 and 2, six ints
     kHeader + kNoHpc + "ll " + kTOFConstants + "i " + kSimple2 + kSimple2 + "li ii rrr " +
         kSimple2 + kSimple2 + "iiiiii l"},
    // Temperature-compensated TOF with one stored temperature and factor.
    {"TOFTemperatureCompensated",
     "V3.0CCalibrator 9 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
     "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
     "V1.0CTOFTemperatureCompensatedCalibrationConstants V3.0CTOFCalibrationConstants "
     "2000 0.5 1000 25 0 1 1 V1.0VectorDouble 1 0 V1.0VectorDouble 1 20 V1.0VectorDouble "
     "1 5 1000 40000 0 1",
     // prefixes, the TOF constants, the mode, three lists of one, three doubles, the valid flag
     kHeader + kNoHpc + "ll " + kTOFConstants + "i lir lir lir rrr i ll"},
};

/// A calibration restored once from its text, with its blob made once from it.
struct Prepared {
    std::string text;
    CVUKPtr<ICalibrationTransformator> calibration;
    std::vector<unsigned char> blob;
    std::string written;                           // the text as the library writes it back
    std::vector<TextAnchors::Field> fields;        // its tokens, for the reading floor
    std::vector<TextAnchors::Field> writtenFields; // its fields as written, for the writing floor
    std::string fault;       // why the blob road cannot be timed; empty when it can
    std::string anchorFault; // why the floors do not stand for the text road; empty when they do
};

// The same conversions bit for bit; the text need not match, since blobs lose some metadata
// (correction factors of a plain temperature-compensated TOF calibration, for one).
bool ConvertsAlike(const CVUKPtr<ICalibrationTransformator>& restored,
                   const CVUKPtr<ICalibrationTransformator>& original) {
    if (!restored)
        return false;
    for (int index : {100, 1000, 10000, 50000})
        if (std::bit_cast<std::uint64_t>(restored->IndexToMass(index)) !=
            std::bit_cast<std::uint64_t>(original->IndexToMass(index)))
            return false;
    return true;
}

Prepared Prepare(const NamedText& calibration) {
    Prepared prepared{calibration.text, {}, {}, {}, {}, {}, {}, {}};
    try {
        const auto serializer = Serializer();
        prepared.calibration = serializer->DeserializeFromString(prepared.text);
        // The floors handle the numbers of the text the library writes back.
        serializer->SerializeToString(prepared.calibration, prepared.written);
        prepared.fields = TextAnchors::FieldsOf(prepared.written);
        prepared.writtenFields =
            TextAnchors::WrittenFieldsOf(prepared.written, calibration.writtenKinds);
        std::string floor;
        TextAnchors::FormatNumbers(prepared.writtenFields, floor);
        if (floor != prepared.written)
            prepared.anchorFault = "the floor does not write the library's text";
        serializer->SerializeToBlob(prepared.calibration, prepared.blob);
        if (!ConvertsAlike(serializer->DeserializeFromBlob(prepared.blob), prepared.calibration))
            prepared.fault = "the blob restores to a calibration that converts otherwise";
    } catch (...) {
        prepared.fault = "the calibration does not round trip through its blob";
    }
    return prepared;
}

void BM_DeserializeFromString(benchmark::State& state, const Prepared& prepared) {
    const auto serializer = Serializer();
    for (auto _ : state)
        benchmark::DoNotOptimize(serializer->DeserializeFromString(prepared.text).Get());
}

void BM_DeserializeFromBlob(benchmark::State& state, const Prepared& prepared) {
    const auto serializer = Serializer();
    for (auto _ : state)
        benchmark::DoNotOptimize(serializer->DeserializeFromBlob(prepared.blob).Get());
}

void BM_SerializeToString(benchmark::State& state, const Prepared& prepared) {
    const auto serializer = Serializer();
    std::string written;
    for (auto _ : state) {
        serializer->SerializeToString(prepared.calibration, written);
        benchmark::DoNotOptimize(written.data());
    }
}

void BM_SerializeToBlob(benchmark::State& state, const Prepared& prepared) {
    const auto serializer = Serializer();
    std::vector<unsigned char> written;
    for (auto _ : state) {
        serializer->SerializeToBlob(prepared.calibration, written);
        benchmark::DoNotOptimize(written.data());
    }
}

// The floor of DeserializeFromString: the written text split at its blanks, each number parsed
// with std::from_chars, nothing created.
void BM_FromCharsFloor(benchmark::State& state, const Prepared& prepared) {
    for (auto _ : state)
        benchmark::DoNotOptimize(TextAnchors::ParseNumbers(prepared.written, prepared.fields));
}

// The floor of SerializeToString: the written text built from its labels and numbers, each number
// formatted with std::to_chars as the type and with the digits the writer gives it.
void BM_ToCharsFloor(benchmark::State& state, const Prepared& prepared) {
    std::string written;
    for (auto _ : state) {
        TextAnchors::FormatNumbers(prepared.writtenFields, written);
        benchmark::DoNotOptimize(written.data());
    }
}

using Operation = void (*)(benchmark::State&, const Prepared&);

struct NamedOperation {
    const char* name;
    Operation run;
    bool floor; // times a floor of the text road rather than the library
};

// The text road and the blob road side by side for each calibration.
const NamedOperation kOperations[] = {
    {"BM_DeserializeFromString", BM_DeserializeFromString, false},
    {"BM_FromCharsFloor", BM_FromCharsFloor, true},
    {"BM_DeserializeFromBlob", BM_DeserializeFromBlob, false},
    {"BM_SerializeToString", BM_SerializeToString, false},
    {"BM_ToCharsFloor", BM_ToCharsFloor, true},
    {"BM_SerializeToBlob", BM_SerializeToBlob, false},
};

void RegisterAll(const std::vector<Prepared>& prepared) {
    for (std::size_t k = 0; k < prepared.size(); ++k)
        for (const NamedOperation& operation : kOperations) {
            const std::string name = std::string(operation.name) + "/" + kCalibrations[k].name;
            const Prepared& calibration = prepared[k];
            benchmark::RegisterBenchmark(name.c_str(), [&calibration, operation](auto& state) {
                const std::string& fault =
                    operation.floor ? calibration.anchorFault : calibration.fault;
                if (!fault.empty()) {
                    state.SkipWithError(fault.c_str());
                    return;
                }
                operation.run(state, calibration);
            });
        }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::vector<Prepared> prepared;
    for (const NamedText& calibration : kCalibrations)
        prepared.push_back(Prepare(calibration));
    RegisterAll(prepared);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
