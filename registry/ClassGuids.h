// Class GUID getters: the GUID under which each class is registered, for creating it through the
// framework. The last one belongs to the outside calibration utilities singleton. The getters are
// immediate functions: every call is a constant, with no text parsed at run time.
#pragma once

#include "interfaces/VUK/Guid.h"

namespace Veln::QEL::Transformation {

consteval VUK::VUK_GUID GetAdditionalParameterReferenceInfoGuid() {
    return VUK::GuidFromText("74bf06e3-7f27-48a0-b65e-6235989cad99");
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalTessaraGuid() {
    return VUK::GuidFromText("cc3dddeb-fea2-416c-a738-35ef80d0d809");
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalFTMS04Guid() {
    return VUK::GuidFromText("12c63c24-3964-4e8e-b5ab-748d91d6a868");
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalFTMS1356Guid() {
    return VUK::GuidFromText("6955a129-fdbc-4a3c-8894-34f6004327f6");
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalFTMS2Guid() {
    return VUK::GuidFromText("029e4585-f6a0-425f-8ad6-c440501ff8f8");
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalFTMSSC4Guid() {
    return VUK::GuidFromText("21ba66c6-5951-4ee8-8bb3-85c64df4112f");
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalFTMSSC56Guid() {
    return VUK::GuidFromText("afbff6ef-aef7-432e-8eeb-b8bd7789af25");
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalLinearGuid() {
    return VUK::GuidFromText("c4ce68a7-f7cb-4ea2-97af-2f65a7bb0170");
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalTOF1Guid() {
    return VUK::GuidFromText("3c62d539-da60-4bce-8ccf-8ee6e11df742");
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalTOF1TemperatureCompensationGuid() {
    return VUK::GuidFromText("78a69f69-fc7b-4ce3-8b69-7a0808a0e950");
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalTOF2Guid() {
    return VUK::GuidFromText("8baf883a-8c9a-4353-88e2-19df6e2b39eb");
}
consteval VUK::VUK_GUID GetCalibrationConstantsFunctionalTOF2TemperatureCompensationGuid() {
    return VUK::GuidFromText("a94b4ab0-3fb1-470b-bec1-d3af64c9a96a");
}
consteval VUK::VUK_GUID GetCalibrationConstantsPhysicalTessaraGuid() {
    return VUK::GuidFromText("444c3d8d-7869-44f0-97de-dd41cd6196be");
}
consteval VUK::VUK_GUID GetCalibrationConstantsPhysicalFTMSGuid() {
    return VUK::GuidFromText("c20bd9b9-bf38-416f-bf60-a9cde79a4607");
}
consteval VUK::VUK_GUID GetCalibrationConstantsPhysicalLinearGuid() {
    return VUK::GuidFromText("f559cb1e-fb1c-4067-8851-37e05b7d9f32");
}
consteval VUK::VUK_GUID GetCalibrationConstantsPhysicalTOFGuid() {
    return VUK::GuidFromText("279c9ec0-21c6-4a73-81f7-5d58209e4c4d");
}
consteval VUK::VUK_GUID GetCalibrationPolynomialHPCGuid() {
    return VUK::GuidFromText("e646946a-4e8e-4c89-b1b9-38fa75b82fec");
}
consteval VUK::VUK_GUID GetCalibrationPolynomialVANE1Guid() {
    return VUK::GuidFromText("daa977ab-29d4-43e0-957a-436834f0bd7f");
}
consteval VUK::VUK_GUID GetCalibrationPolynomialVANE2Guid() {
    return VUK::GuidFromText("954067b1-51d1-4a45-9648-697a3f23cd3e");
}
consteval VUK::VUK_GUID GetCalibrationPolynomialVANE3Guid() {
    return VUK::GuidFromText("23ea04f5-40a2-4089-9aaa-8cba3cb85be0");
}
consteval VUK::VUK_GUID GetCalibrationPolynomialSimpleGuid() {
    return VUK::GuidFromText("5f96c402-6530-43c4-a750-714139490ab4");
}
consteval VUK::VUK_GUID GetCalibrationPolynomialPSDClassicGuid() {
    return VUK::GuidFromText("41be848e-7c07-4bec-bcd9-0adec99b5166");
}
consteval VUK::VUK_GUID GetCalibrationPolynomialPSDTORVGuid() {
    return VUK::GuidFromText("46d85f74-a6d0-44ef-b270-f06eab308e06");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTessaraLinearGuid() {
    return VUK::GuidFromText("488e6100-3c9a-4e6a-aa8a-251510cf02f6");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTessaraQuadraticGuid() {
    return VUK::GuidFromText("3af9ec2b-c691-4cfa-847a-16fd5ae1c92e");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorFactoryGuid() {
    return VUK::GuidFromText("e0af1a4d-52a3-481f-90a2-3ae9cab5ab68");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorFTMS04Guid() {
    return VUK::GuidFromText("bc0ab6cd-3ded-4f58-9f87-311bdc938b3b");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorFTMS15Guid() {
    return VUK::GuidFromText("90e2eaaf-cc11-4625-9d72-4d0027ddc1d5");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorFTMS2Guid() {
    return VUK::GuidFromText("26870823-8c7f-4460-952c-80761fd6da65");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorFTMS36Guid() {
    return VUK::GuidFromText("93c99147-1582-4369-97e3-2c1101c7226c");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorHPCGuid() {
    return VUK::GuidFromText("474377bb-9b16-4ca3-83b4-83dc5a2ece16");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorIndexBoundsCheckerGuid() {
    return VUK::GuidFromText("2c933020-4570-4274-8f09-6539c9fdd31f");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorRawBoundsCheckerGuid() {
    return VUK::GuidFromText("7f6ca5e5-0016-477c-98b9-33ae70219ef9");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorVANE1Guid() {
    return VUK::GuidFromText("7ebd098e-0d4d-4689-9128-b743d4ac877b");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorVANE2Guid() {
    return VUK::GuidFromText("537c9b66-f504-447e-a07c-60d45b4717c5");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorVANE3Guid() {
    return VUK::GuidFromText("7fb0a9ab-b511-43ac-93f7-455cbe876ddd");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorLinearGuid() {
    return VUK::GuidFromText("66e82ae8-c140-417e-ae32-4f9b88623994");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorPSDGuid() {
    return VUK::GuidFromText("d3ca8e79-ab29-43fc-8656-e8dac73a7605");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTOF2CubicGuid() {
    return VUK::GuidFromText("c47e9b62-f01c-4b37-aa1b-fdd237a05586");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTOF2LinearGuid() {
    return VUK::GuidFromText("ea7c1de7-f1e4-4b67-a2d1-ea3bd5a4fca5");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTOF2QuadraticGuid() {
    return VUK::GuidFromText("1e753690-6313-4694-805f-406d42ebfbe3");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTOFLinearGuid() {
    return VUK::GuidFromText("e6649d19-e890-443c-ab5f-1ea410da22b8");
}
consteval VUK::VUK_GUID GetCalibrationTransformatorTOFQuadraticGuid() {
    return VUK::GuidFromText("c058eb54-e223-4c8e-bfa7-40742f226314");
}
consteval VUK::VUK_GUID GetCalibrationUtilitiesGuid() {
    return VUK::GuidFromText("f8685400-4c27-424a-9d4e-9f02d2ee53ca");
}

} // namespace Veln::QEL::Transformation
