// Class GUID getters: the GUID under which each class is registered, for creating it through the
// framework, read from the public table of class identities. The last one belongs to the outside
// calibration utilities singleton. The getters are immediate functions: every call is a constant.
#pragma once

#include "interfaces/QEL/ClassIdentities.h"
#include "interfaces/VUK/Guid.h"

namespace Veln::QEL::Transformation {

consteval VUK::VUK_GUID GetAdditionalParameterReferenceInfoGuid() {
    return ClassIdentities::kAdditionalParameterReferenceInfo.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalTessaraGuid() {
    return ClassIdentities::kCalibrationConstantsFunctionalTessara.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalFTMS04Guid() {
    return ClassIdentities::kCalibrationConstantsFunctionalFTMS04.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalFTMS1356Guid() {
    return ClassIdentities::kCalibrationConstantsFunctionalFTMS1356.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalFTMS2Guid() {
    return ClassIdentities::kCalibrationConstantsFunctionalFTMS2.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalFTMSSC4Guid() {
    return ClassIdentities::kCalibrationConstantsFunctionalFTMSSC4.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalFTMSSC56Guid() {
    return ClassIdentities::kCalibrationConstantsFunctionalFTMSSC56.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalLinearGuid() {
    return ClassIdentities::kCalibrationConstantsFunctionalLinear.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalTOF1Guid() {
    return ClassIdentities::kCalibrationConstantsFunctionalTOF1.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalTOF1TemperatureCompensationGuid() {
    return ClassIdentities::kCalibrationConstantsFunctionalTOF1TemperatureCompensation.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalTOF2Guid() {
    return ClassIdentities::kCalibrationConstantsFunctionalTOF2.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalTOF2TemperatureCompensationGuid() {
    return ClassIdentities::kCalibrationConstantsFunctionalTOF2TemperatureCompensation.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsPhysicalTessaraGuid() {
    return ClassIdentities::kCalibrationConstantsPhysicalTessara.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsPhysicalFTMSGuid() {
    return ClassIdentities::kCalibrationConstantsPhysicalFTMS.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsPhysicalLinearGuid() {
    return ClassIdentities::kCalibrationConstantsPhysicalLinear.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationConstantsPhysicalTOFGuid() {
    return ClassIdentities::kCalibrationConstantsPhysicalTOF.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationPolynomialHPCGuid() {
    return ClassIdentities::kCalibrationPolynomialHPC.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationPolynomialVANE1Guid() {
    return ClassIdentities::kCalibrationPolynomialVANE1.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationPolynomialVANE2Guid() {
    return ClassIdentities::kCalibrationPolynomialVANE2.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationPolynomialVANE3Guid() {
    return ClassIdentities::kCalibrationPolynomialVANE3.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationPolynomialSimpleGuid() {
    return ClassIdentities::kCalibrationPolynomialSimple.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationPolynomialPSDClassicGuid() {
    return ClassIdentities::kCalibrationPolynomialPSDClassic.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationPolynomialPSDTORVGuid() {
    return ClassIdentities::kCalibrationPolynomialPSDTORV.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTessaraLinearGuid() {
    return ClassIdentities::kCalibrationTransformatorTessaraLinear.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTessaraQuadraticGuid() {
    return ClassIdentities::kCalibrationTransformatorTessaraQuadratic.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorFactoryGuid() {
    return ClassIdentities::kCalibrationTransformatorFactory.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorFTMS04Guid() {
    return ClassIdentities::kCalibrationTransformatorFTMS04.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorFTMS15Guid() {
    return ClassIdentities::kCalibrationTransformatorFTMS15.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorFTMS2Guid() {
    return ClassIdentities::kCalibrationTransformatorFTMS2.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorFTMS36Guid() {
    return ClassIdentities::kCalibrationTransformatorFTMS36.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorHPCGuid() {
    return ClassIdentities::kCalibrationTransformatorHPC.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorIndexBoundsCheckerGuid() {
    return ClassIdentities::kCalibrationTransformatorIndexBoundsChecker.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorRawBoundsCheckerGuid() {
    return ClassIdentities::kCalibrationTransformatorRawBoundsChecker.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorVANE1Guid() {
    return ClassIdentities::kCalibrationTransformatorVANE1.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorVANE2Guid() {
    return ClassIdentities::kCalibrationTransformatorVANE2.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorVANE3Guid() {
    return ClassIdentities::kCalibrationTransformatorVANE3.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorLinearGuid() {
    return ClassIdentities::kCalibrationTransformatorLinear.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorPSDGuid() {
    return ClassIdentities::kCalibrationTransformatorPSD.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTOF2CubicGuid() {
    return ClassIdentities::kCalibrationTransformatorTOF2Cubic.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTOF2LinearGuid() {
    return ClassIdentities::kCalibrationTransformatorTOF2Linear.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTOF2QuadraticGuid() {
    return ClassIdentities::kCalibrationTransformatorTOF2Quadratic.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTOFLinearGuid() {
    return ClassIdentities::kCalibrationTransformatorTOFLinear.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTOFQuadraticGuid() {
    return ClassIdentities::kCalibrationTransformatorTOFQuadratic.classGuid;
}
consteval VUK::VUK_GUID GetCalibrationUtilitiesGuid() {
    return VUK::GuidFromText("f8685400-4c27-424a-9d4e-9f02d2ee53ca");
}

} // namespace Veln::QEL::Transformation
