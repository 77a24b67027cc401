// What every code block of docs/guide.md runs with: the headers a host includes, `factory` and
// `serializer` created from the loaded module as the README's host program creates them, and
// Expect, the blocks' check.
#pragma once

#include "VelnVUK.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalFTMS.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalLinear.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTessara.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationConstantsPhysicalFTMS.h"
#include "interfaces/QEL/ICalibrationPolynomialPSD.h"
#include "interfaces/QEL/ICalibrationPolynomialSimple.h"
#include "interfaces/QEL/ICalibrationPolynomialVANE.h"
#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "interfaces/QEL/ICalibrationTransformatorRawBoundsChecker.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Veln::VUK;
using namespace Veln::QEL;

namespace Guide {

struct Context {
    CVUKPtr<IObjectFactory> module; // the module's class factory
    CVUKPtr<ICalibrationTransformatorFactory> factory;
    CVUKPtr<ICalibrationTransformatorFactorySerialization> serializer;
};

/// The check of the blocks: raises with the condition's text when it does not hold.
#define Expect(condition)                                                                          \
    ((condition) ? void() : throw std::runtime_error("docs/guide.md: " #condition))

/// The module's object of the class named `name` ("Veln.QEL.Transformation.<Class>"), as
/// Interface; empty when the class has no such interface.
template <class Interface>
CVUKPtr<Interface> Create(const Context& context, const std::string& className) {
    return CVUKDynPtr<Interface>(
        context.module->CreateObject("Veln.QEL.Transformation." + className));
}

using Block = void (*)(const Context&);
struct BlockRecord {
    int line; // of the block in docs/guide.md
    Block run;
};

} // namespace Guide
