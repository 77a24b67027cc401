// What every code block of docs/guide.md runs with: the headers a host includes, `factory` and
// `serializer` created from the loaded module as the README's host program creates them, and
// Expect, the blocks' check.
#pragma once

#include <VelnQEL/VelnVUK.h>
#include <VelnQEL/interfaces/HRV/ICalibSerialization.h>
#include <VelnQEL/interfaces/HRV/IRefCalibKeyFactory.h>
#include <VelnQEL/interfaces/QEL/ClassIdentities.h>
#include <VelnQEL/interfaces/QEL/ICalibrationConstantsFunctionalFTMS.h>
#include <VelnQEL/interfaces/QEL/ICalibrationConstantsFunctionalLinear.h>
#include <VelnQEL/interfaces/QEL/ICalibrationConstantsFunctionalTOF.h>
#include <VelnQEL/interfaces/QEL/ICalibrationConstantsFunctionalTessara.h>
#include <VelnQEL/interfaces/QEL/ICalibrationConstantsPhysical.h>
#include <VelnQEL/interfaces/QEL/ICalibrationConstantsPhysicalFTMS.h>
#include <VelnQEL/interfaces/QEL/ICalibrationPolynomialPSD.h>
#include <VelnQEL/interfaces/QEL/ICalibrationPolynomialSimple.h>
#include <VelnQEL/interfaces/QEL/ICalibrationPolynomialVANE.h>
#include <VelnQEL/interfaces/QEL/ICalibrationTransformatorFactory.h>
#include <VelnQEL/interfaces/QEL/ICalibrationTransformatorFactorySerialization.h>
#include <VelnQEL/interfaces/QEL/ICalibrationTransformatorHPC.h>
#include <VelnQEL/interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h>
#include <VelnQEL/interfaces/QEL/ICalibrationTransformatorPSD.h>
#include <VelnQEL/interfaces/QEL/ICalibrationTransformatorRawBoundsChecker.h>
#include <VelnQEL/interfaces/QEL/ICalibrationTransformatorVANE.h>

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

using Block = void (*)(const Context&);
struct BlockRecord {
    int line; // of the block in docs/guide.md
    Block run;
};

} // namespace Guide
