// Example host: restores a stored calibration and converts with it, the way a data system uses
// the calibration module. It loads the module with dlopen (found beside the host, or --module),
// takes its class factory from the exported GetClassFactory, registers it and the outside
// components with the framework, creates the calibration serializer by class GUID and talks to it
// through interfaces only. HostOptions.h lists the options; --help prints them.
//
// Output: one line per value, "index<TAB>mass" or "mass<TAB>index", numbers with 17 significant
// digits so that they read back to the same double; with --write the restored calibration's own
// text; --blob restores from a blob file and --blob-out stores the restored calibration's blob, so
// the host converts between the two stored forms. Errors go to standard error as "example_host:
// ..." lines, and the exit status names the kind of error (HostOptions.h).
#include "BlobLosses.h"
#include "HostErrors.h"
#include "HostOptions.h"
#include "ModuleLocation.h"

#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ModuleEntry.h"
#include "platform/Components/OutsideComponents.h"
#include <VelnQEL/Version.h>

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Veln::VUK;
using Veln::QEL::ICalibrationTransformator;
using Veln::QEL::ICalibrationTransformatorFactorySerialization;
using namespace ExampleHost;

namespace {

void ListClasses(const CVUKPtr<IGuidToTypeMap>& types) {
    std::printf("the module holds %d classes:\n", types->GetCount());
    const CVUKPtr<IEnumerator<CVUKPtr<IType>>> records = types->GetValues()->GetEnumerator();
    while (records->MoveNext()) {
        const CVUKPtr<IType> type = records->GetCurrent();
        std::printf("  %s  %s\n", GuidToText(type->GetGuid()).c_str(), type->GetName().c_str());
    }
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw HostError("cannot read " + path, kExitFileError);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw HostError("cannot write " + path, kExitFileError);
}

CVUKPtr<ICalibrationTransformator>
RestoreBlob(const CVUKPtr<ICalibrationTransformatorFactorySerialization>& serializer,
            const std::vector<unsigned char>& blob) {
    const CVUKDynPtr<ICalibrationTransformator> calibration(serializer->DeserializeFromBlob(blob));
    if (!calibration)
        throw HostError("the blob holds no calibration of a type the library restores",
                        kExitLibraryError);
    return calibration;
}

// The calibration of the text, or of the blob file when one is given.
CVUKPtr<ICalibrationTransformator>
Restore(const CVUKPtr<ICalibrationTransformatorFactorySerialization>& serializer,
        const HostOptions& options, ErrorContext& context) {
    if (!options.blobFile) {
        context.stage = ErrorContext::Stage::RestoringText;
        return serializer->DeserializeFromString(context.text);
    }
    context.blobFile = *options.blobFile;
    const std::vector<unsigned char> blob = ReadFile(*options.blobFile);
    context.stage = ErrorContext::Stage::RestoringBlob;
    context.blobBytes = blob.size();
    return RestoreBlob(serializer, blob);
}

// Stores the calibration's blob and names on standard error what the blob did not keep.
void StoreBlob(const CVUKPtr<ICalibrationTransformatorFactorySerialization>& serializer,
               const CVUKPtr<ICalibrationTransformator>& calibration, const std::string& path,
               ErrorContext& context) {
    context.stage = ErrorContext::Stage::StoringBlob;
    context.blobFile = path;
    std::vector<unsigned char> blob;
    serializer->SerializeToBlob(calibration, blob);
    WriteFile(path, blob);
    for (const std::string& loss : DescribeBlobLosses(calibration, RestoreBlob(serializer, blob)))
        std::fprintf(stderr, "example_host: note: the blob %s does not keep %s\n", path.c_str(),
                     loss.c_str());
}

// Restores the calibration and prints what the options ask for.
void Run(const HostOptions& options, ErrorContext& context) {
    const CVUKDynPtr<ICalibrationTransformatorFactorySerialization> serializer(
        CreateVUKObject(Veln::QEL::kCalibrationTransformatorFactorySerializationGuid, "2.1.73.0"));
    if (!serializer)
        throw HostError("the module offers no calibration serializer", kExitModuleError);
    const CVUKPtr<ICalibrationTransformator> calibration = Restore(serializer, options, context);
    if (options.blobOutFile)
        StoreBlob(serializer, calibration, *options.blobOutFile, context);
    std::vector<double> results;
    context.stage = ErrorContext::Stage::Converting;
    switch (options.action) {
    case HostAction::Write: {
        context.stage = ErrorContext::Stage::Writing;
        std::string written;
        serializer->SerializeToString(calibration, written);
        std::printf("%s\n", written.c_str());
        return;
    }
    case HostAction::ConvertRange:
        context.range.emplace(options.first, options.last);
        calibration->IndexToMass(options.first, options.last, results);
        for (std::size_t k = 0; k < results.size(); ++k)
            std::printf("%lld\t%.17g\n", options.first + static_cast<long long>(k), results[k]);
        return;
    case HostAction::ConvertIndices:
        calibration->IndexToMass(options.indices, results);
        for (std::size_t k = 0; k < results.size() && k < options.indices.size(); ++k)
            std::printf("%d\t%.17g\n", options.indices[k], results[k]);
        return;
    case HostAction::ConvertMasses:
        calibration->MassToIndex(options.masses, results);
        for (std::size_t k = 0; k < results.size() && k < options.masses.size(); ++k)
            std::printf("%.17g\t%.17g\n", options.masses[k], results[k]);
        return;
    default:
        return;
    }
}

std::string ReadCalibrationText(const HostOptions& options) {
    if (options.calibrationFromStandardInput)
        return std::string(std::istreambuf_iterator<char>(std::cin),
                           std::istreambuf_iterator<char>());
    return options.calibration ? *options.calibration : DefaultCalibrationText();
}

// Loads the module and hands its entry point back; null (with the error printed) on failure.
GetClassFactoryFunction LoadModule(const std::string& path) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "example_host: cannot load the module: %s\n", dlerror());
        std::fprintf(stderr, "hint: give the module's path with --module PATH\n");
        return nullptr;
    }
    // The module stays loaded until the process ends, as a data system keeps it: unloading it
    // would also unload the OpenMP runtime it brought, whose start-up allocations then look leaked.
    const auto entry = reinterpret_cast<GetClassFactoryFunction>(dlsym(module, "GetClassFactory"));
    if (!entry)
        std::fprintf(stderr, "example_host: %s does not export GetClassFactory\n", path.c_str());
    return entry;
}

} // namespace

int main(int argc, char** argv) {
    HostOptions options;
    if (const std::string usageError = ParseHostOptions(argc, argv, options); !usageError.empty()) {
        std::fprintf(stderr,
                     "example_host: %s\nusage: example_host [OPTIONS] (example_host --help "
                     "describes them)\n",
                     usageError.c_str());
        return kExitUsageError;
    }
    if (options.action == HostAction::Help) {
        std::fputs(HostHelp(), stdout);
        return kExitSuccess;
    }
    if (options.action == HostAction::Version) {
        std::printf("example_host (MVeln.QEL) %s\n", VELNQEL_VERSION_STRING);
        return kExitSuccess;
    }
    const std::string text = ReadCalibrationText(options);
    const GetClassFactoryFunction getClassFactory =
        LoadModule(options.modulePath ? *options.modulePath : FindModuleBesideHost());
    if (!getClassFactory)
        return kExitModuleError;

    int status = kExitSuccess;
    {
        const std::unique_ptr<CVUKPtr<IObject>> entry(getClassFactory());
        const CVUKDynPtr<IObjectFactory> factory(*entry);
        const CVUKDynPtr<IGuidToTypeMap> types(*entry);
        if (!factory || !types) {
            std::fprintf(stderr, "example_host: the module's factory lacks its interfaces\n");
            return kExitModuleError;
        }
        const ScopedFactoryRegistration registration(factory);
        const ScopedFactoryRegistration components(
            Veln::QEL::Components::CreateOutsideComponentsFactory());
        ErrorContext context;
        context.text = text;
        try {
            if (options.action == HostAction::List)
                ListClasses(types);
            else
                Run(options, context);
        } catch (...) {
            status = ReportCurrentError(context);
        }
        FactoryRegistry::ReleaseSingletons();
    }
    return status;
}
