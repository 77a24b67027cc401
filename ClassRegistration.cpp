// The registration list: the module's composition root, the one file that names every class.
// Every class factory registers these records, in this order. It sits above all the module's
// folders, so that registry/ stays generic machinery that depends on none of them; the entry point
// (ModuleEntry.cpp) hands the list to the class factory.
//
// To register a class: include its header below, put `&RegisteredTypeRecord<Class>` on its row,
// replacing the row's comment, instantiate that record in the class's source (see
// registry/RegisteredTypeRecord.h) and add the class's identity to the public table
// interfaces/QEL/ClassIdentities.h at the same place. The rows are numbered; keep every class on
// its own row.
#include "ClassRegistration.h"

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

// Builds a constant table with the address of one type-record function for each class of the
// module, and exposes it as a span. The functions are not called here: taking their addresses
// creates no type record and no object, so the list is only data for the class factory.
// GetClassFactory calls GetRegistrationList, passes the span to SetModuleRegistrationList and only
// then calls CreateDefault, so the list is in place before the factory is made. The table is never
// modified after initialization, and each call returns a view of the same rows.
const TypeRecordFunction kRegistrationList[] = {
    &RegisteredTypeRecord<AdditionalParameterReferenceInfo>,                          // 0
    &RegisteredTypeRecord<CalibrationConstantsFunctionalTessara>,                     // 1
    &RegisteredTypeRecord<CalibrationConstantsFunctionalFTMS04>,                      // 2
    &RegisteredTypeRecord<CalibrationConstantsFunctionalFTMS1356>,                    // 3
    &RegisteredTypeRecord<CalibrationConstantsFunctionalFTMS2>,                       // 4
    &RegisteredTypeRecord<CalibrationConstantsFunctionalFTMSSC4>,                     // 5
    &RegisteredTypeRecord<CalibrationConstantsFunctionalFTMSSC56>,                    // 6
    &RegisteredTypeRecord<CalibrationConstantsFunctionalLinear>,                      // 7
    &RegisteredTypeRecord<CalibrationConstantsFunctionalTOF1>,                        // 8
    &RegisteredTypeRecord<CalibrationConstantsFunctionalTOF1TemperatureCompensation>, // 9
    &RegisteredTypeRecord<CalibrationConstantsFunctionalTOF2>,                        // 10
    &RegisteredTypeRecord<CalibrationConstantsFunctionalTOF2TemperatureCompensation>, // 11
    &RegisteredTypeRecord<CalibrationConstantsPhysicalTessara>,                       // 12
    &RegisteredTypeRecord<CalibrationConstantsPhysicalFTMS>,                          // 13
    &RegisteredTypeRecord<CalibrationConstantsPhysicalLinear>,                        // 14
    &RegisteredTypeRecord<CalibrationConstantsPhysicalTOF>,                           // 15
    &RegisteredTypeRecord<CalibrationPolynomialHPC>,                                  // 16
    &RegisteredTypeRecord<CalibrationPolynomialVANE1>,                                // 17
    &RegisteredTypeRecord<CalibrationPolynomialVANE2>,                                // 18
    &RegisteredTypeRecord<CalibrationPolynomialVANE3>,                                // 19
    &RegisteredTypeRecord<CalibrationPolynomialPSDClassic>,                           // 20
    &RegisteredTypeRecord<CalibrationPolynomialPSDTORV>,                              // 21
    &RegisteredTypeRecord<CalibrationPolynomialSimple>,                               // 22
    &RegisteredTypeRecord<CalibrationTransformatorTessaraLinear>,                     // 23
    &RegisteredTypeRecord<CalibrationTransformatorTessaraQuadratic>,                  // 24
    &RegisteredTypeRecord<CalibrationTransformatorFactory>,                           // 25
    &RegisteredTypeRecord<CalibrationTransformatorFactorySerialization>,              // 26
    &RegisteredTypeRecord<CalibrationTransformatorFTMS04>,                            // 27
    &RegisteredTypeRecord<CalibrationTransformatorFTMS15>,                            // 28
    &RegisteredTypeRecord<CalibrationTransformatorFTMS2>,                             // 29
    &RegisteredTypeRecord<CalibrationTransformatorFTMS36>,                            // 30
    &RegisteredTypeRecord<CalibrationTransformatorHPC>,                               // 31
    &RegisteredTypeRecord<CalibrationTransformatorIndexBoundsChecker>,                // 32
    &RegisteredTypeRecord<CalibrationTransformatorVANE1>,                             // 33
    &RegisteredTypeRecord<CalibrationTransformatorVANE2>,                             // 34
    &RegisteredTypeRecord<CalibrationTransformatorVANE3>,                             // 35
    &RegisteredTypeRecord<CalibrationTransformatorLinear>,                            // 36
    &RegisteredTypeRecord<CalibrationTransformatorPSD>,                               // 37
    &RegisteredTypeRecord<CalibrationTransformatorRawBoundsChecker>,                  // 38
    &RegisteredTypeRecord<CalibrationTransformatorTOF2Cubic>,                         // 39
    &RegisteredTypeRecord<CalibrationTransformatorTOF2Linear>,                        // 40
    &RegisteredTypeRecord<CalibrationTransformatorTOF2Quadratic>,                     // 41
    &RegisteredTypeRecord<CalibrationTransformatorTOFLinear>,                         // 42
    &RegisteredTypeRecord<CalibrationTransformatorTOFQuadratic>,                      // 43
    nullptr, // end marker, not registered
};

} // namespace

// Gives code outside this file its access to the table, which has internal linkage through the
// unnamed namespace. The returned span owns nothing: it holds a pointer to the first row and a
// length. That is sound after the call returns because the array has static storage duration, so a
// holder may keep the span while the module stays loaded. Turning the table into a local variable
// would leave callers with a dangling pointer. The element type is const, so callers can read the
// rows but cannot replace them through the span.
std::span<const TypeRecordFunction> GetRegistrationList() {
    // Subtracting 1 keeps the null end marker out of the span, so a consumer can call each element
    // without testing for null. With rows 0 to 43 the array has 45 elements including the marker,
    // and the span covers 44, ending at CalibrationTransformatorTOFQuadratic. The marker and the
    // subtraction belong together: dropping only the marker would silently leave out the last
    // class, while dropping only the subtraction would hand a null function pointer to the
    // factory. With no classes listed, the marker alone would give 1 - 1 = 0, an empty span.
    return std::span<const TypeRecordFunction>(kRegistrationList, std::size(kRegistrationList) - 1);
}

} // namespace Veln::QEL
