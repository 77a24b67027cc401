// A host that loads the module, converts in parallel, unloads it and loads it again, cycle after
// cycle: run as a test, once built without the OpenMP runtime (the module brings it in) and once
// linking it. Fails (exit status 1) when a conversion gives a wrong mass, when no thread team ever
// started (the test would show nothing), or when the process grows: after the first cycles the
// mapped regions must stay the same in number and the resident memory may not creep up (not judged
// in sanitizer builds).
//
//   qel_module_unload_host MODULE CYCLES
#include <VelnQEL/OutsideComponents.h>
#include <VelnQEL/VelnVUK.h>
#include <VelnQEL/interfaces/QEL/ClassIdentities.h>
#include <VelnQEL/interfaces/QEL/ICalibrationTransformatorFactorySerialization.h>
#include <VelnQEL/interfaces/QEL/ModuleEntry.h>

#include <dlfcn.h>
#ifdef QEL_HOST_LINKS_OPENMP
#include <omp.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

using namespace Veln::VUK;
using namespace Veln::QEL;

namespace {

// raw = 2000 + 0.5 * index, mass = (raw - 1000)^2 / 40000: index 2000 is mass 100 exactly.
const char* const kCalibrationText =
    "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
    "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
    "V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1  ";
constexpr int kIndexCount = 40000; // enough for the array conversion to start a team
#ifdef QEL_SANITIZER_RUNTIME
constexpr bool kSanitizerRuntime = true;
#else
constexpr bool kSanitizerRuntime = false;
#endif

struct ProcessFigures {
    long mappedRegions = 0;
    long residentKilobytes = 0;
    long threads = 0;
};

ProcessFigures Measure() {
    ProcessFigures figures;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        ++figures.mappedRegions;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            figures.residentKilobytes = std::atol(line.c_str() + 6);
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++figures.threads;
    return figures;
}

// One cycle: load, convert kIndexCount indices, release everything the module made, unload.
bool ConvertOnce(const char* modulePath) {
    void* module = dlopen(modulePath, RTLD_NOW | RTLD_LOCAL);
    const auto getClassFactory =
        module ? reinterpret_cast<GetClassFactoryFunction>(dlsym(module, "GetClassFactory"))
               : nullptr;
    if (!getClassFactory) {
        std::fprintf(stderr, "cannot load the module: %s\n", dlerror());
        return false;
    }
    bool exact = false;
    {
        const std::unique_ptr<CVUKPtr<IObject>> entry(getClassFactory());
        const CVUKDynPtr<IObjectFactory> factory(*entry);
        const ScopedFactoryRegistration registered(factory);
        const ScopedFactoryRegistration components(Components::CreateOutsideComponentsFactory());
        const CVUKDynPtr<ICalibrationTransformatorFactorySerialization> serializer(
            factory->CreateObject(
                ClassIdentities::kCalibrationTransformatorFactorySerialization.classGuid));
        const CVUKPtr<ICalibrationTransformator> calibration =
            serializer->DeserializeFromString(kCalibrationText);
        std::vector<int> indices(kIndexCount);
        std::iota(indices.begin(), indices.end(), 0);
        std::vector<double> masses;
        calibration->IndexToMass(indices, masses);
        exact = masses.size() == indices.size() && masses[0] == 25.0 && masses[2000] == 100.0;
        FactoryRegistry::ReleaseSingletons();
    }
    dlclose(module);
    return exact;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MODULE CYCLES\n", argv[0]);
        return 2;
    }
#ifdef QEL_HOST_LINKS_OPENMP
    // The host's own use of the runtime, so that it is linked and loaded before the module.
    std::printf("host links the OpenMP runtime (%d threads at most)\n", omp_get_max_threads());
#endif
    const int cycles = std::atoi(argv[2]);
    constexpr int kWarmUpCycles = 10;
    ProcessFigures settled;
    long mostThreads = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        if (!ConvertOnce(argv[1])) {
            std::fprintf(stderr, "cycle %d: wrong masses\n", cycle);
            return 1;
        }
        const ProcessFigures now = Measure();
        mostThreads = std::max(mostThreads, now.threads);
        if (cycle + 1 == kWarmUpCycles)
            settled = now;
    }
    const ProcessFigures last = Measure();
    std::printf("%d cycles: %ld mapped regions after %d cycles, %ld at the end; resident %ld kB, "
                "then %ld kB; up to %ld threads\n",
                cycles, settled.mappedRegions, kWarmUpCycles, last.mappedRegions,
                settled.residentKilobytes, last.residentKilobytes, mostThreads);
    // Sanitizer runtimes hold freed memory back and map their own bookkeeping as the program
    // runs, so there the figures are printed but only a crash or a wrong mass fails.
    if (cycles > kWarmUpCycles && !kSanitizerRuntime) {
        if (last.mappedRegions != settled.mappedRegions) {
            std::fprintf(stderr, "the mapped regions changed in number\n");
            return 1;
        }
        // A few pages of allocator slack, far below one module image per cycle.
        if (last.residentKilobytes - settled.residentKilobytes > 2048) {
            std::fprintf(stderr, "the resident memory grew\n");
            return 1;
        }
    }
    if (mostThreads < 2 && std::thread::hardware_concurrency() > 1) {
        std::fprintf(stderr, "no conversion started a thread team\n");
        return 1;
    }
    return 0;
}
