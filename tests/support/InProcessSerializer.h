// For the fuzz targets and benchmarks, which run the module in their own process without the test
// environment: registers the module's class factory and the outside components once, and hands
// out one calibration serializer created through the framework as a host would.
#pragma once

#include <memory>

#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ModuleEntry.h"
#include "platform/Components/OutsideComponents.h"

namespace QelInProcess {

inline Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationTransformatorFactorySerialization> Serializer() {
    using namespace Veln::VUK;
    static const CVUKPtr<Veln::QEL::ICalibrationTransformatorFactorySerialization> serializer = [] {
        const std::unique_ptr<CVUKPtr<IObject>> entry(GetClassFactory());
        FactoryRegistry::Register(CVUKDynPtr<IObjectFactory>(*entry));
        Veln::QEL::Components::RegisterOutsideComponents();
        return CVUKPtr<Veln::QEL::ICalibrationTransformatorFactorySerialization>(CreateVUKObject(
            Veln::QEL::kCalibrationTransformatorFactorySerializationGuid, "2.1.73.0"));
    }();
    return serializer;
}

} // namespace QelInProcess
