// The registration list: the module's composition root, the one file that includes every class.
// Every class factory registers these records, in this order. It sits above all the module's
// folders, so that registry/ stays generic machinery that depends on none of them.
//
// To register a class: include its header below and put `&<Class>::GetStaticType` on its row,
// replacing the row's comment. The rows are numbered; keep every class on its own row.
#include "registry/ClassRegistration.h"

#include "Transformation/AdditionalParameterReferenceInfoImpl.h"
#include "Transformation/CalibrationConstantsFunctionalFTMS04Impl.h"
#include "Transformation/CalibrationConstantsFunctionalFTMS1356Impl.h"
#include "Transformation/CalibrationConstantsFunctionalFTMS2Impl.h"
#include "Transformation/CalibrationConstantsFunctionalFTMSSC4Impl.h"
#include "Transformation/CalibrationConstantsFunctionalFTMSSC56Impl.h"
#include "Transformation/CalibrationConstantsFunctionalLinearImpl.h"
#include "Transformation/CalibrationConstantsFunctionalTOF1Impl.h"
#include "Transformation/CalibrationConstantsFunctionalTOF1TemperatureCompensationImpl.h"
#include "Transformation/CalibrationConstantsFunctionalTOF2Impl.h"
#include "Transformation/CalibrationConstantsFunctionalTOF2TemperatureCompensationImpl.h"
#include "Transformation/CalibrationConstantsFunctionalTessaraImpl.h"
#include "Transformation/CalibrationConstantsPhysicalFTMSImpl.h"
#include "Transformation/CalibrationConstantsPhysicalLinearImpl.h"
#include "Transformation/CalibrationConstantsPhysicalTOFImpl.h"
#include "Transformation/CalibrationConstantsPhysicalTessaraImpl.h"
#include "Transformation/CalibrationPolynomialHPCImpl.h"
#include "Transformation/CalibrationPolynomialPSDClassicImpl.h"
#include "Transformation/CalibrationPolynomialPSDTORVImpl.h"
#include "Transformation/CalibrationPolynomialSimpleImpl.h"
#include "Transformation/CalibrationPolynomialVANE1Impl.h"
#include "Transformation/CalibrationPolynomialVANE2Impl.h"
#include "Transformation/CalibrationPolynomialVANE3Impl.h"
#include "Transformation/CalibrationTransformatorLinearImpl.h"
#include "Transformation/CalibrationTransformatorTOF2CubicImpl.h"
#include "Transformation/CalibrationTransformatorTOF2LinearImpl.h"
#include "Transformation/CalibrationTransformatorTOF2QuadraticImpl.h"
#include "Transformation/CalibrationTransformatorTOFLinearImpl.h"
#include "Transformation/CalibrationTransformatorTOFQuadraticImpl.h"
#include "Transformation/CalibrationTransformatorTessaraLinearImpl.h"
#include "Transformation/CalibrationTransformatorTessaraQuadraticImpl.h"
// (one include per registered class, in row order)
#include "Transformation/CalibrationTransformatorFTMS04Impl.h"
#include "Transformation/CalibrationTransformatorFTMS15Impl.h"
#include "Transformation/CalibrationTransformatorFTMS2Impl.h"
#include "Transformation/CalibrationTransformatorFTMS36Impl.h"
#include "Transformation/CalibrationTransformatorFactoryImpl.h"
#include "Transformation/CalibrationTransformatorFactorySerializationImpl.h"
#include "Transformation/CalibrationTransformatorHPCImpl.h"
#include "Transformation/CalibrationTransformatorIndexBoundsCheckerImpl.h"
#include "Transformation/CalibrationTransformatorPSDImpl.h"
#include "Transformation/CalibrationTransformatorRawBoundsCheckerImpl.h"
#include "Transformation/CalibrationTransformatorVANE1Impl.h"
#include "Transformation/CalibrationTransformatorVANE2Impl.h"
#include "Transformation/CalibrationTransformatorVANE3Impl.h"

namespace Veln::QEL::Transformation {}

namespace Veln::QEL {
namespace {

using namespace Veln::QEL::Transformation;

const TypeRecordFunction kRegistrationList[] = {
    &AdditionalParameterReferenceInfo::GetStaticType,                          // 0
    &CalibrationConstantsFunctionalTessara::GetStaticType,                     // 1
    &CalibrationConstantsFunctionalFTMS04::GetStaticType,                      // 2
    &CalibrationConstantsFunctionalFTMS1356::GetStaticType,                    // 3
    &CalibrationConstantsFunctionalFTMS2::GetStaticType,                       // 4
    &CalibrationConstantsFunctionalFTMSSC4::GetStaticType,                     // 5
    &CalibrationConstantsFunctionalFTMSSC56::GetStaticType,                    // 6
    &CalibrationConstantsFunctionalLinear::GetStaticType,                      // 7
    &CalibrationConstantsFunctionalTOF1::GetStaticType,                        // 8
    &CalibrationConstantsFunctionalTOF1TemperatureCompensation::GetStaticType, // 9
    &CalibrationConstantsFunctionalTOF2::GetStaticType,                        // 10
    &CalibrationConstantsFunctionalTOF2TemperatureCompensation::GetStaticType, // 11
    &CalibrationConstantsPhysicalTessara::GetStaticType,                       // 12
    &CalibrationConstantsPhysicalFTMS::GetStaticType,                          // 13
    &CalibrationConstantsPhysicalLinear::GetStaticType,                        // 14
    &CalibrationConstantsPhysicalTOF::GetStaticType,                           // 15
    &CalibrationPolynomialHPC::GetStaticType,                                  // 16
    &CalibrationPolynomialVANE1::GetStaticType,                                // 17
    &CalibrationPolynomialVANE2::GetStaticType,                                // 18
    &CalibrationPolynomialVANE3::GetStaticType,                                // 19
    &CalibrationPolynomialPSDClassic::GetStaticType,                           // 20
    &CalibrationPolynomialPSDTORV::GetStaticType,                              // 21
    &CalibrationPolynomialSimple::GetStaticType,                               // 22
    &CalibrationTransformatorTessaraLinear::GetStaticType,                     // 23
    &CalibrationTransformatorTessaraQuadratic::GetStaticType,                  // 24
    &CalibrationTransformatorFactory::GetStaticType,                           // 25
    &CalibrationTransformatorFactorySerialization::GetStaticType,              // 26
    &CalibrationTransformatorFTMS04::GetStaticType,                            // 27
    &CalibrationTransformatorFTMS15::GetStaticType,                            // 28
    &CalibrationTransformatorFTMS2::GetStaticType,                             // 29
    &CalibrationTransformatorFTMS36::GetStaticType,                            // 30
    &CalibrationTransformatorHPC::GetStaticType,                               // 31
    &CalibrationTransformatorIndexBoundsChecker::GetStaticType,                // 32
    &CalibrationTransformatorVANE1::GetStaticType,                             // 33
    &CalibrationTransformatorVANE2::GetStaticType,                             // 34
    &CalibrationTransformatorVANE3::GetStaticType,                             // 35
    &CalibrationTransformatorLinear::GetStaticType,                            // 36
    &CalibrationTransformatorPSD::GetStaticType,                               // 37
    &CalibrationTransformatorRawBoundsChecker::GetStaticType,                  // 38
    &CalibrationTransformatorTOF2Cubic::GetStaticType,                         // 39
    &CalibrationTransformatorTOF2Linear::GetStaticType,                        // 40
    &CalibrationTransformatorTOF2Quadratic::GetStaticType,                     // 41
    &CalibrationTransformatorTOFLinear::GetStaticType,                         // 42
    &CalibrationTransformatorTOFQuadratic::GetStaticType,                      // 43
    nullptr, // end marker, not registered
};

} // namespace

std::span<const TypeRecordFunction> GetRegistrationList() {
    return std::span<const TypeRecordFunction>(kRegistrationList, std::size(kRegistrationList) - 1);
}

} // namespace Veln::QEL
