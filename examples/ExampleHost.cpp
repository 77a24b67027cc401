// Example host: restores a stored calibration (a text or a blob file) and converts a spectrum's
// indices to masses, the way a data system uses the calibration module. It loads the module with
// dlopen, takes its class factory from the exported GetClassFactory, registers it (and the outside
// components) with the framework, creates the calibration serializer by class GUID and talks to it
// through interfaces only.
//
// Output: one line per index, "index<TAB>mass", the mass with 17 significant digits so that it
// reads back to the same double; with --write the restored calibration's own text; --blob-out
// stores the restored calibration's blob, so the host converts between the two stored forms. Errors
// go to standard error with the library's message, and the exit status is not zero.
#include "HostOptions.h"

#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ModuleEntry.h"
#include "platform/Components/OutsideComponents.h"

#include <dlfcn.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Veln::VUK;
using Veln::QEL::ICalibrationTransformator;
using Veln::QEL::ICalibrationTransformatorFactorySerialization;

namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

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
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

CVUKPtr<ICalibrationTransformator>
Restore(const CVUKPtr<ICalibrationTransformatorFactorySerialization>& serializer,
        const ExampleHost::HostOptions& options, const std::string& text) {
    if (!options.blobFile)
        return serializer->DeserializeFromString(text);
    const CVUKDynPtr<ICalibrationTransformator> calibration(
        serializer->DeserializeFromBlob(ReadFile(*options.blobFile)));
    if (!calibration)
        throw std::runtime_error("the blob holds no calibration");
    return calibration;
}

// Restores the calibration and prints what the options ask for.
void Run(const ExampleHost::HostOptions& options, const std::string& text) {
    const CVUKDynPtr<ICalibrationTransformatorFactorySerialization> serializer(
        CreateVUKObject(Veln::QEL::kCalibrationTransformatorFactorySerializationGuid, "2.1.73.0"));
    if (!serializer)
        throw std::runtime_error("the module offers no calibration serializer");
    const CVUKPtr<ICalibrationTransformator> calibration = Restore(serializer, options, text);
    if (options.blobOutFile) {
        std::vector<unsigned char> blob;
        serializer->SerializeToBlob(calibration, blob);
        WriteFile(*options.blobOutFile, blob);
    }
    if (options.write) {
        std::string written;
        serializer->SerializeToString(calibration, written);
        std::printf("%s\n", written.c_str());
        return;
    }
    std::vector<double> masses;
    if (options.useRange) {
        calibration->IndexToMass(options.first, options.last, masses);
        for (std::size_t k = 0; k < masses.size(); ++k)
            std::printf("%lld\t%.17g\n", options.first + static_cast<long long>(k), masses[k]);
        return;
    }
    calibration->IndexToMass(options.indices, masses);
    for (std::size_t k = 0; k < masses.size() && k < options.indices.size(); ++k)
        std::printf("%d\t%.17g\n", options.indices[k], masses[k]);
}

} // namespace

int main(int argc, char** argv) {
    ExampleHost::HostOptions options;
    options.modulePath = QEL_MODULE_PATH;
    const std::string usageError = ExampleHost::ParseHostOptions(argc, argv, options);
    if (!usageError.empty()) {
        std::fprintf(stderr, "example_host: %s\n%s", usageError.c_str(), ExampleHost::HostUsage());
        return kUsageError;
    }
    std::string text = ExampleHost::DefaultCalibrationText();
    if (options.calibrationFromStandardInput)
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    else if (options.calibration)
        text = *options.calibration;

    void* module = dlopen(options.modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "example_host: cannot load %s: %s\n", options.modulePath.c_str(),
                     dlerror());
        return kFailure;
    }
    const auto getClassFactory =
        reinterpret_cast<GetClassFactoryFunction>(dlsym(module, "GetClassFactory"));
    if (!getClassFactory) {
        std::fprintf(stderr, "example_host: %s does not export GetClassFactory\n",
                     options.modulePath.c_str());
        return kFailure;
    }
    int status = 0;
    {
        const std::unique_ptr<CVUKPtr<IObject>> entry(getClassFactory());
        const CVUKDynPtr<IObjectFactory> factory(*entry);
        const CVUKDynPtr<IGuidToTypeMap> types(*entry);
        if (!factory || !types) {
            std::fprintf(stderr, "example_host: the module's factory lacks its interfaces\n");
            return kFailure;
        }
        const ScopedFactoryRegistration registration(factory);
        const ScopedFactoryRegistration components(
            Veln::QEL::Components::CreateOutsideComponentsFactory());
        try {
            if (options.list)
                ListClasses(types);
            else
                Run(options, text);
        } catch (const CVUKPtr<IException>& e) {
            std::fprintf(stderr, "example_host: %s\n",
                         e ? e->GetMessage().c_str() : "framework error");
            status = kFailure;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "example_host: %s\n", e.what());
            status = kFailure;
        }
        FactoryRegistry::ReleaseSingletons();
    }
    // The module stays loaded until the process ends, as a data system keeps it: unloading it would
    // also unload the OpenMP runtime it brought, whose start-up allocations then look leaked.
    return status;
}
