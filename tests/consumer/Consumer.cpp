// A complete host of the calibration module: it loads the module, registers its class factory and
// the outside components with the framework, finds every class of the public table of class
// identities in the factory, creates the serializer by its GUID, restores a stored TOF calibration
// text and converts indices to masses, and restores the same text through the toolbox's interface
// for outside clients. Exit status 0 when all agree (masses checked exactly), 1 otherwise; the
// first argument, if any, is the module to load.
#include <VelnQEL/OutsideComponents.h>
#include <VelnQEL/VelnVUK.h>
#include <VelnQEL/Version.h>
#include <VelnQEL/interfaces/HRV/ICalibSerializationFactory.h>
#include <VelnQEL/interfaces/QEL/ClassIdentities.h>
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

// Every class of the public table is registered under its GUID, with its type name.
bool FactoryHoldsEveryIdentity(const CVUKPtr<IObjectFactory>& factory) {
    bool all = true;
    for (const ClassIdentities::ClassIdentity* identity : ClassIdentities::kRegisteredClasses) {
        const CVUKPtr<IType> type = factory->GetType(identity->classGuid);
        if (!type || type->GetName() != identity->typeName) {
            std::fprintf(stderr, "the module does not hold %s under its GUID\n",
                         identity->typeName);
            all = false;
        }
    }
    return all;
}

// The toolbox's view: the serializer as ICalibSerializationFactory writes the text back unchanged.
bool ToolboxRestoresTheText(
    const CVUKPtr<ICalibrationTransformatorFactorySerialization>& serializer) {
    auto* toolbox = dynamic_cast<VELN::HRV::ICalibSerializationFactory*>(serializer.operator->());
    if (!toolbox) {
        std::fprintf(stderr, "the serializer is no ICalibSerializationFactory\n");
        return false;
    }
    VELN::HRV::ICalibSerialization* view = toolbox->CreateSerializationFromString(kCalibrationText);
    std::string text;
    if (view)
        view->SerializeToString(text);
    toolbox->DestroySerialization(view);
    if (text != kCalibrationText) {
        std::fprintf(stderr, "the toolbox wrote back: %s\n", text.c_str());
        return false;
    }
    return true;
}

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
            ClassIdentities::kCalibrationTransformatorFactorySerialization.classGuid));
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
    const bool identities = FactoryHoldsEveryIdentity(factory);
    const bool toolbox = ToolboxRestoresTheText(serializer);
    FactoryRegistry::ReleaseSingletons();
    return exact && identities && toolbox ? 0 : 1;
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
