// The registration list: the module's composition root, the one file that includes every class.
// Every class factory registers these records, in this order. It sits above all the module's
// folders, so that registry/ stays generic machinery that depends on none of them.
//
// To register a class: include its header below and put `&<Class>::GetStaticType` on its row,
// replacing the row's comment. The rows are numbered; keep every class on its own row.
#include "registry/ClassRegistration.h"

// #include "Transformation/AdditionalParameterReferenceInfoImpl.h"
#include "Transformation/CalibrationConstantsFunctionalTOF1Impl.h"
#include "Transformation/CalibrationConstantsPhysicalLinearImpl.h"
#include "Transformation/CalibrationConstantsPhysicalTOFImpl.h"
#include "Transformation/CalibrationConstantsPhysicalTessaraImpl.h"
#include "Transformation/CalibrationPolynomialHPCImpl.h"
#include "Transformation/CalibrationPolynomialPSDClassicImpl.h"
#include "Transformation/CalibrationPolynomialPSDTORVImpl.h"
#include "Transformation/CalibrationPolynomialSimpleImpl.h"
#include "Transformation/CalibrationTransformatorTOFLinearImpl.h"
#include "Transformation/CalibrationTransformatorTOFQuadraticImpl.h"
// (one include per registered class, in row order)
#include "Transformation/CalibrationTransformatorFactoryImpl.h"
#include "Transformation/CalibrationTransformatorFactorySerializationImpl.h"
#include "Transformation/CalibrationTransformatorHPCImpl.h"
#include "Transformation/CalibrationTransformatorIndexBoundsCheckerImpl.h"
#include "Transformation/CalibrationTransformatorPSDImpl.h"

namespace Veln::QEL::Transformation {}

namespace Veln::QEL {
namespace {

using namespace Veln::QEL::Transformation;

const TypeRecordFunction kRegistrationList[] = {
    // 0  AdditionalParameterReferenceInfo
    // 1  CalibrationConstantsFunctionalTessara
    // 2  CalibrationConstantsFunctionalFTMS04
    // 3  CalibrationConstantsFunctionalFTMS1356
    // 4  CalibrationConstantsFunctionalFTMS2
    // 5  CalibrationConstantsFunctionalFTMSSC4
    // 6  CalibrationConstantsFunctionalFTMSSC56
    // 7  CalibrationConstantsFunctionalLinear
    &CalibrationConstantsFunctionalTOF1::GetStaticType, // 8
    // 9  CalibrationConstantsFunctionalTOF1TemperatureCompensation
    // 10 CalibrationConstantsFunctionalTOF2
    // 11 CalibrationConstantsFunctionalTOF2TemperatureCompensation
    &CalibrationConstantsPhysicalTessara::GetStaticType, // 12
    // 13 CalibrationConstantsPhysicalFTMS
    &CalibrationConstantsPhysicalLinear::GetStaticType, // 14
    &CalibrationConstantsPhysicalTOF::GetStaticType,    // 15
    &CalibrationPolynomialHPC::GetStaticType,           // 16
    // 17 CalibrationPolynomialVANE1
    // 18 CalibrationPolynomialVANE2
    // 19 CalibrationPolynomialVANE3
    &CalibrationPolynomialPSDClassic::GetStaticType, // 20
    &CalibrationPolynomialPSDTORV::GetStaticType,    // 21
    &CalibrationPolynomialSimple::GetStaticType,     // 22
    // 23 CalibrationTransformatorTessaraLinear
    // 24 CalibrationTransformatorTessaraQuadratic
    &CalibrationTransformatorFactory::GetStaticType,              // 25
    &CalibrationTransformatorFactorySerialization::GetStaticType, // 26
    // 27 CalibrationTransformatorFTMS04
    // 28 CalibrationTransformatorFTMS15
    // 29 CalibrationTransformatorFTMS2
    // 30 CalibrationTransformatorFTMS36
    &CalibrationTransformatorHPC::GetStaticType,                // 31
    &CalibrationTransformatorIndexBoundsChecker::GetStaticType, // 32
    // 33 CalibrationTransformatorVANE1
    // 34 CalibrationTransformatorVANE2
    // 35 CalibrationTransformatorVANE3
    // 36 CalibrationTransformatorLinear
    &CalibrationTransformatorPSD::GetStaticType, // 37
    // 38 CalibrationTransformatorRawBoundsChecker
    // 39 CalibrationTransformatorTOF2Cubic
    // 40 CalibrationTransformatorTOF2Linear
    // 41 CalibrationTransformatorTOF2Quadratic
    &CalibrationTransformatorTOFLinear::GetStaticType,    // 42
    &CalibrationTransformatorTOFQuadratic::GetStaticType, // 43
    nullptr,                                              // end marker, not registered
};

} // namespace

std::span<const TypeRecordFunction> GetRegistrationList() {
    return std::span<const TypeRecordFunction>(kRegistrationList, std::size(kRegistrationList) - 1);
}

} // namespace Veln::QEL
