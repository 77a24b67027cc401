// A complete host of the installed calibration module: it loads the module, registers its class
// factory and the outside components with the framework, restores a stored TOF calibration text
// and converts indices to masses. Exit status 0 when the masses are the calibration's (checked
// exactly), 1 otherwise; the first argument, if any, is the module to load.
#include <VelnQEL/OutsideComponents.h>
#include <VelnQEL/VelnVUK.h>
#include <VelnQEL/Version.h>
#include <VelnQEL/interfaces/QEL/ICalibrationTransformatorFactorySerialization.h>
#include <VelnQEL/interfaces/QEL/ModuleEntry.h>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Veln::VUK;
using namespace Veln::QEL;

// A TOF calibration as the library writes it: raw = 2000 + 0.5 * index and
// mass = (raw - 1000)^2 / (1e6 / 25), so index 10000 is raw 7000 and mass 6000^2 / 40000 = 900.
const char* const kCalibrationText =
    "V3.0CCalibrator 1 1 0 0 -2147483648 2147483647  V1.0CHPCData  Order 0 vCoeff "
    "V1.0VectorDouble 0  c2 0 c0 0 minMass 0 maxMass 0 bUse 0 endCHPCData "
    "V3.0CTOFCalibrationConstants 2000 0.5 1000 25 0 1  ";

int ConvertWithModule(GetClassFactoryFunction getClassFactory) {
    // The caller owns the pointer the entry point returns.
    const std::unique_ptr<CVUKPtr<IObject>> entry(getClassFactory());
    const CVUKDynPtr<IObjectFactory> factory(*entry);
    // The module creates its objects by class GUID through the framework, which searches the
    // registered factories: the module's own and the outside components'.
    const ScopedFactoryRegistration module(factory);
    const ScopedFactoryRegistration components(Components::CreateOutsideComponentsFactory());

    const CVUKDynPtr<ICalibrationTransformatorFactorySerialization> serializer(
        factory->CreateObject(
            "Veln.QEL.Transformation.CalibrationTransformatorFactorySerialization"));
    const CVUKPtr<ICalibrationTransformator> calibration =
        serializer->DeserializeFromString(kCalibrationText);
    const std::vector<int> indices{10000, 10002};
    std::vector<double> masses;
    calibration->IndexToMass(indices, masses);
    for (std::size_t k = 0; k < masses.size(); ++k)
        std::printf("%d\t%.17g\n", indices[k], masses[k]);
    // 10002: raw 7001, (6001)^2 / 40000 = 36012001 / 40000 = 900.300025 (correctly rounded).
    const bool exact =
        masses.size() == 2 && masses[0] == 900.0 && masses[1] == 36012001.0 / 40000.0;
    FactoryRegistry::ReleaseSingletons();
    return exact ? 0 : 1;
}

int main(int argc, char** argv) {
    if (std::string(VELNQEL_VERSION_STRING) != PACKAGE_VERSION_STRING) {
        std::fprintf(stderr, "Version.h says %s, the package %s\n", VELNQEL_VERSION_STRING,
                     PACKAGE_VERSION_STRING);
        return 1;
    }
    const char* modulePath = argc > 1 ? argv[1] : VELNQEL_MODULE_PATH;
    void* module = dlopen(modulePath, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "cannot load the module: %s\n", dlerror());
        return 1;
    }
    const auto getClassFactory =
        reinterpret_cast<GetClassFactoryFunction>(dlsym(module, "GetClassFactory"));
    if (!getClassFactory) {
        std::fprintf(stderr, "%s does not export GetClassFactory\n", modulePath);
        return 1;
    }
    try {
        return ConvertWithModule(getClassFactory);
    } catch (const CVUKPtr<IException>& error) { // every error of the module and the framework
        if (error)
            std::fprintf(stderr, "%s (in %s, line %d)\n", error->GetMessage().c_str(),
                         error->GetFunction().c_str(), error->GetLine());
        return 1;
    }
}
