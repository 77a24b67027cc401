// The identities of the classes the module registers: for each, the type name a host creates it
// by, its class GUID and, where it has one, its second GUID (null otherwise). kRegisteredClasses
// lists them all in the order in which every new class factory registers them. The module takes
// its classes' GUIDs from here, and a test holds the registration list to this table.
#pragma once

#include "../VUK/Guid.h"

namespace Veln::QEL::ClassIdentities {

// An aggregate filled by position: name, class GUID, then the optional second GUID. Both GUIDs
// have the same type, so exchanging them still compiles and silently gives the class another
// identity.
struct ClassIdentity {
    // Points at a string literal, which lives as long as the program, so nothing here is owned or
    // freed. Compare it by content, because equal literals need not share an address.
    const char* typeName; // "Veln.QEL.Transformation.<class name>"
    VUK::VUK_GUID classGuid;
    // The initializer lets an entry leave the second GUID out. Such entries all hold this same
    // default, so code has to check for it before using the field as an identity; as a look-up key
    // it would match all of them at once.
    VUK::VUK_GUID alternateGuid = VUK::VUK_GUID{};
};

// constexpr forces GuidFromText to run in the compiler, so the table needs no start-up code and
// can be read from other static initializers. inline makes the constant one object across source
// files, so its address in kRegisteredClasses is the same wherever the header is included.
// Defining a constant does not list it: a new class also needs its address in that array.
inline constexpr ClassIdentity kAdditionalParameterReferenceInfo{
    "Veln.QEL.Transformation.AdditionalParameterReferenceInfo",
    VUK::GuidFromText("74bf06e3-7f27-48a0-b65e-6235989cad99")};
// The constants stand in the same order as the array, but only the array's order counts; moving a
// definition changes nothing. Each constant is named k plus the last part of its type name, which
// keeps the two easy to match by eye.
inline constexpr ClassIdentity kCalibrationConstantsFunctionalTessara{
    "Veln.QEL.Transformation.CalibrationConstantsFunctionalTessara",
    VUK::GuidFromText("cc3dddeb-fea2-416c-a738-35ef80d0d809")};
// The digits are the calibration modes by which ICalibrationConstantsFunctionalFTMS.h groups the
// laws: 04 covers modes 0 and 4, 1356 covers modes 1, 3, 5 and 6, and 2 covers mode 2 alone.
inline constexpr ClassIdentity kCalibrationConstantsFunctionalFTMS04{
    "Veln.QEL.Transformation.CalibrationConstantsFunctionalFTMS04",
    VUK::GuidFromText("12c63c24-3964-4e8e-b5ab-748d91d6a868")};
inline constexpr ClassIdentity kCalibrationConstantsFunctionalFTMS1356{
    "Veln.QEL.Transformation.CalibrationConstantsFunctionalFTMS1356",
    VUK::GuidFromText("6955a129-fdbc-4a3c-8894-34f6004327f6")};
inline constexpr ClassIdentity kCalibrationConstantsFunctionalFTMS2{
    "Veln.QEL.Transformation.CalibrationConstantsFunctionalFTMS2",
    VUK::GuidFromText("029e4585-f6a0-425f-8ad6-c440501ff8f8")};
// The space-charge variant has its own identity beside the FTMS04 constants it wraps, so a type
// name or GUID tells the wrapper from the wrapped object.
inline constexpr ClassIdentity kCalibrationConstantsFunctionalFTMSSC4{
    "Veln.QEL.Transformation.CalibrationConstantsFunctionalFTMSSC4",
    VUK::GuidFromText("21ba66c6-5951-4ee8-8bb3-85c64df4112f")};
// Stands to the FTMS1356 constants as SC4 does to FTMS04, but for modes 5 and 6 only; modes 1 and
// 3 have no corrected class in this table.
inline constexpr ClassIdentity kCalibrationConstantsFunctionalFTMSSC56{
    "Veln.QEL.Transformation.CalibrationConstantsFunctionalFTMSSC56",
    VUK::GuidFromText("afbff6ef-aef7-432e-8eeb-b8bd7789af25")};
inline constexpr ClassIdentity kCalibrationConstantsFunctionalLinear{
    "Veln.QEL.Transformation.CalibrationConstantsFunctionalLinear",
    VUK::GuidFromText("c4ce68a7-f7cb-4ea2-97af-2f65a7bb0170")};
inline constexpr ClassIdentity kCalibrationConstantsFunctionalTOF1{
    "Veln.QEL.Transformation.CalibrationConstantsFunctionalTOF1",
    VUK::GuidFromText("3c62d539-da60-4bce-8ccf-8ee6e11df742")};
// This type name begins with the complete TOF1 name, so a look-up has to compare whole names; a
// prefix match would find two classes for TOF1.
inline constexpr ClassIdentity kCalibrationConstantsFunctionalTOF1TemperatureCompensation{
    "Veln.QEL.Transformation.CalibrationConstantsFunctionalTOF1TemperatureCompensation",
    VUK::GuidFromText("78a69f69-fc7b-4ce3-8b69-7a0808a0e950")};
inline constexpr ClassIdentity kCalibrationConstantsFunctionalTOF2{
    "Veln.QEL.Transformation.CalibrationConstantsFunctionalTOF2",
    VUK::GuidFromText("8baf883a-8c9a-4353-88e2-19df6e2b39eb")};
// The same prefix relation holds to TOF2. The GUIDs show no such kinship, so neither can be worked
// out from the other.
inline constexpr ClassIdentity kCalibrationConstantsFunctionalTOF2TemperatureCompensation{
    "Veln.QEL.Transformation.CalibrationConstantsFunctionalTOF2TemperatureCompensation",
    VUK::GuidFromText("a94b4ab0-3fb1-470b-bec1-d3af64c9a96a")};
// Four physical classes face eleven functional ones, so exchanging Functional for Physical in a
// name does not always give a registered class: FunctionalFTMS04 would become PhysicalFTMS04,
// while the table has just PhysicalFTMS.
inline constexpr ClassIdentity kCalibrationConstantsPhysicalTessara{
    "Veln.QEL.Transformation.CalibrationConstantsPhysicalTessara",
    VUK::GuidFromText("444c3d8d-7869-44f0-97de-dd41cd6196be")};
inline constexpr ClassIdentity kCalibrationConstantsPhysicalFTMS{
    "Veln.QEL.Transformation.CalibrationConstantsPhysicalFTMS",
    VUK::GuidFromText("c20bd9b9-bf38-416f-bf60-a9cde79a4607")};
inline constexpr ClassIdentity kCalibrationConstantsPhysicalLinear{
    "Veln.QEL.Transformation.CalibrationConstantsPhysicalLinear",
    VUK::GuidFromText("f559cb1e-fb1c-4067-8851-37e05b7d9f32")};
inline constexpr ClassIdentity kCalibrationConstantsPhysicalTOF{
    "Veln.QEL.Transformation.CalibrationConstantsPhysicalTOF",
    VUK::GuidFromText("279c9ec0-21c6-4a73-81f7-5d58209e4c4d")};
// Has no second GUID, although the HPC transformator has one. The VANE polynomials and their
// transformators differ in the same way.
inline constexpr ClassIdentity kCalibrationPolynomialHPC{
    "Veln.QEL.Transformation.CalibrationPolynomialHPC",
    VUK::GuidFromText("e646946a-4e8e-4c89-b1b9-38fa75b82fec")};
inline constexpr ClassIdentity kCalibrationPolynomialVANE1{
    "Veln.QEL.Transformation.CalibrationPolynomialVANE1",
    VUK::GuidFromText("daa977ab-29d4-43e0-957a-436834f0bd7f")};
inline constexpr ClassIdentity kCalibrationPolynomialVANE2{
    "Veln.QEL.Transformation.CalibrationPolynomialVANE2",
    VUK::GuidFromText("954067b1-51d1-4a45-9648-697a3f23cd3e")};
inline constexpr ClassIdentity kCalibrationPolynomialVANE3{
    "Veln.QEL.Transformation.CalibrationPolynomialVANE3",
    VUK::GuidFromText("23ea04f5-40a2-4089-9aaa-8cba3cb85be0")};
// The first entry with a second GUID; the twenty before it keep the default. From here on the
// field is mixed, so test it per entry and not by position.
inline constexpr ClassIdentity kCalibrationPolynomialPSDClassic{
    "Veln.QEL.Transformation.CalibrationPolynomialPSDClassic",
    VUK::GuidFromText("41be848e-7c07-4bec-bcd9-0adec99b5166"),
    VUK::GuidFromText("c4140790-b56b-4f4a-9acc-31ed9ca219c1")};
inline constexpr ClassIdentity kCalibrationPolynomialPSDTORV{
    "Veln.QEL.Transformation.CalibrationPolynomialPSDTORV",
    VUK::GuidFromText("46d85f74-a6d0-44ef-b270-f06eab308e06"),
    VUK::GuidFromText("81be6085-2c26-413b-8819-9d2bd20f5e6b")};
// The three polynomials with a second GUID are PSDClassic, PSDTORV and this one.
inline constexpr ClassIdentity kCalibrationPolynomialSimple{
    "Veln.QEL.Transformation.CalibrationPolynomialSimple",
    VUK::GuidFromText("5f96c402-6530-43c4-a750-714139490ab4"),
    VUK::GuidFromText("86d511e0-0c4c-45e9-9729-f7d92e7341c8")};
// Most transformators carry a second GUID; the exceptions are the two factories and the two bounds
// checkers.
inline constexpr ClassIdentity kCalibrationTransformatorTessaraLinear{
    "Veln.QEL.Transformation.CalibrationTransformatorTessaraLinear",
    VUK::GuidFromText("488e6100-3c9a-4e6a-aa8a-251510cf02f6"),
    VUK::GuidFromText("ee31e92a-2b24-4582-a60b-0329f73cf91c")};
inline constexpr ClassIdentity kCalibrationTransformatorTessaraQuadratic{
    "Veln.QEL.Transformation.CalibrationTransformatorTessaraQuadratic",
    VUK::GuidFromText("3af9ec2b-c691-4cfa-847a-16fd5ae1c92e"),
    VUK::GuidFromText("6af9aaad-748d-47ac-bdb6-5fb2f201e51a")};
// Its name is a prefix of the serialization factory's name below, another pair that only a
// whole-name comparison separates.
inline constexpr ClassIdentity kCalibrationTransformatorFactory{
    "Veln.QEL.Transformation.CalibrationTransformatorFactory",
    VUK::GuidFromText("e0af1a4d-52a3-481f-90a2-3ae9cab5ab68")};
inline constexpr ClassIdentity kCalibrationTransformatorFactorySerialization{
    "Veln.QEL.Transformation.CalibrationTransformatorFactorySerialization",
    VUK::GuidFromText("6f53011e-f635-45ce-98b3-aa4b69a44247")};
inline constexpr ClassIdentity kCalibrationTransformatorFTMS04{
    "Veln.QEL.Transformation.CalibrationTransformatorFTMS04",
    VUK::GuidFromText("bc0ab6cd-3ded-4f58-9f87-311bdc938b3b"),
    VUK::GuidFromText("a869867b-f1e3-4449-82ca-be749c2a100f")};
// Modes 1, 3, 5 and 6 share one functional-constants class but are split here between FTMS15 and
// FTMS36. Exchanging the prefix of this name would give FunctionalFTMS15, which is not registered.
inline constexpr ClassIdentity kCalibrationTransformatorFTMS15{
    "Veln.QEL.Transformation.CalibrationTransformatorFTMS15",
    VUK::GuidFromText("90e2eaaf-cc11-4625-9d72-4d0027ddc1d5"),
    VUK::GuidFromText("866b8389-3683-486e-8a22-b7c26f120e4d")};
inline constexpr ClassIdentity kCalibrationTransformatorFTMS2{
    "Veln.QEL.Transformation.CalibrationTransformatorFTMS2",
    VUK::GuidFromText("26870823-8c7f-4460-952c-80761fd6da65"),
    VUK::GuidFromText("f465d7ff-89e2-472b-8dda-42fda4863709")};
inline constexpr ClassIdentity kCalibrationTransformatorFTMS36{
    "Veln.QEL.Transformation.CalibrationTransformatorFTMS36",
    VUK::GuidFromText("93c99147-1582-4369-97e3-2c1101c7226c"),
    VUK::GuidFromText("75f39615-d1ea-4a7d-8043-b1564c0be6e2")};
inline constexpr ClassIdentity kCalibrationTransformatorHPC{
    "Veln.QEL.Transformation.CalibrationTransformatorHPC",
    VUK::GuidFromText("474377bb-9b16-4ca3-83b4-83dc5a2ece16"),
    VUK::GuidFromText("24af4c1e-0c91-4870-9689-3121005d0367")};
// No second GUID is given, so the field holds the default, as it does for the raw bounds checker.
inline constexpr ClassIdentity kCalibrationTransformatorIndexBoundsChecker{
    "Veln.QEL.Transformation.CalibrationTransformatorIndexBoundsChecker",
    VUK::GuidFromText("2c933020-4570-4274-8f09-6539c9fdd31f")};
inline constexpr ClassIdentity kCalibrationTransformatorVANE1{
    "Veln.QEL.Transformation.CalibrationTransformatorVANE1",
    VUK::GuidFromText("7ebd098e-0d4d-4689-9128-b743d4ac877b"),
    VUK::GuidFromText("6fd0264f-58cb-4e9b-8116-acdda513ec8d")};
inline constexpr ClassIdentity kCalibrationTransformatorVANE2{
    "Veln.QEL.Transformation.CalibrationTransformatorVANE2",
    VUK::GuidFromText("537c9b66-f504-447e-a07c-60d45b4717c5"),
    VUK::GuidFromText("8649f09a-9c10-4a1b-8087-2afeb8c62ec8")};
inline constexpr ClassIdentity kCalibrationTransformatorVANE3{
    "Veln.QEL.Transformation.CalibrationTransformatorVANE3",
    VUK::GuidFromText("7fb0a9ab-b511-43ac-93f7-455cbe876ddd"),
    VUK::GuidFromText("9a435ebf-c173-4f44-9180-6951a27ee032")};
inline constexpr ClassIdentity kCalibrationTransformatorLinear{
    "Veln.QEL.Transformation.CalibrationTransformatorLinear",
    VUK::GuidFromText("66e82ae8-c140-417e-ae32-4f9b88623994"),
    VUK::GuidFromText("7e9dec59-29cd-47c6-93dd-372e4dda383d")};
// One transformator entry stands beside two PSD polynomial entries, Classic and TORV, so the names
// do not pair one to one.
inline constexpr ClassIdentity kCalibrationTransformatorPSD{
    "Veln.QEL.Transformation.CalibrationTransformatorPSD",
    VUK::GuidFromText("d3ca8e79-ab29-43fc-8656-e8dac73a7605"),
    VUK::GuidFromText("0ecdb4ed-53e8-4a66-bb21-7838b52acff3")};
inline constexpr ClassIdentity kCalibrationTransformatorRawBoundsChecker{
    "Veln.QEL.Transformation.CalibrationTransformatorRawBoundsChecker",
    VUK::GuidFromText("7f6ca5e5-0016-477c-98b9-33ae70219ef9")};
// Cubic, Linear, Quadratic is alphabetical order, not the order of degree, so do not derive a
// degree from the position.
inline constexpr ClassIdentity kCalibrationTransformatorTOF2Cubic{
    "Veln.QEL.Transformation.CalibrationTransformatorTOF2Cubic",
    VUK::GuidFromText("c47e9b62-f01c-4b37-aa1b-fdd237a05586"),
    VUK::GuidFromText("d9b567c2-4c44-435c-95ca-22c959b2acd5")};
inline constexpr ClassIdentity kCalibrationTransformatorTOF2Linear{
    "Veln.QEL.Transformation.CalibrationTransformatorTOF2Linear",
    VUK::GuidFromText("ea7c1de7-f1e4-4b67-a2d1-ea3bd5a4fca5"),
    VUK::GuidFromText("f96ac939-f453-459b-9953-d964e1093e07")};
inline constexpr ClassIdentity kCalibrationTransformatorTOF2Quadratic{
    "Veln.QEL.Transformation.CalibrationTransformatorTOF2Quadratic",
    VUK::GuidFromText("1e753690-6313-4694-805f-406d42ebfbe3"),
    VUK::GuidFromText("5b345338-b591-43c4-983f-55b6f510a62d")};
// Carries no digit, unlike the TOF1 constants, and has no cubic sibling, so names built after the
// TOF2 pattern do not exist here.
inline constexpr ClassIdentity kCalibrationTransformatorTOFLinear{
    "Veln.QEL.Transformation.CalibrationTransformatorTOFLinear",
    VUK::GuidFromText("e6649d19-e890-443c-ab5f-1ea410da22b8"),
    VUK::GuidFromText("84fa841a-264d-47f6-9b40-6815df10772c")};
// The last of 44 entries, at array index 43. Adding a class after it in the array leaves the
// registration position of the others unchanged, whereas inserting one earlier shifts those behind
// it.
inline constexpr ClassIdentity kCalibrationTransformatorTOFQuadratic{
    "Veln.QEL.Transformation.CalibrationTransformatorTOFQuadratic",
    VUK::GuidFromText("c058eb54-e223-4c8e-bfa7-40742f226314"),
    VUK::GuidFromText("05357bd9-bf25-46c6-9453-1c709a3f3cee")};

// Every registered class, in registration order.
inline constexpr const ClassIdentity* kRegisteredClasses[] = {
    &kAdditionalParameterReferenceInfo,
    &kCalibrationConstantsFunctionalTessara,
    &kCalibrationConstantsFunctionalFTMS04,
    &kCalibrationConstantsFunctionalFTMS1356,
    &kCalibrationConstantsFunctionalFTMS2,
    &kCalibrationConstantsFunctionalFTMSSC4,
    &kCalibrationConstantsFunctionalFTMSSC56,
    &kCalibrationConstantsFunctionalLinear,
    &kCalibrationConstantsFunctionalTOF1,
    &kCalibrationConstantsFunctionalTOF1TemperatureCompensation,
    &kCalibrationConstantsFunctionalTOF2,
    &kCalibrationConstantsFunctionalTOF2TemperatureCompensation,
    &kCalibrationConstantsPhysicalTessara,
    &kCalibrationConstantsPhysicalFTMS,
    &kCalibrationConstantsPhysicalLinear,
    &kCalibrationConstantsPhysicalTOF,
    &kCalibrationPolynomialHPC,
    &kCalibrationPolynomialVANE1,
    &kCalibrationPolynomialVANE2,
    &kCalibrationPolynomialVANE3,
    &kCalibrationPolynomialPSDClassic,
    &kCalibrationPolynomialPSDTORV,
    &kCalibrationPolynomialSimple,
    &kCalibrationTransformatorTessaraLinear,
    &kCalibrationTransformatorTessaraQuadratic,
    &kCalibrationTransformatorFactory,
    &kCalibrationTransformatorFactorySerialization,
    &kCalibrationTransformatorFTMS04,
    &kCalibrationTransformatorFTMS15,
    &kCalibrationTransformatorFTMS2,
    &kCalibrationTransformatorFTMS36,
    &kCalibrationTransformatorHPC,
    &kCalibrationTransformatorIndexBoundsChecker,
    &kCalibrationTransformatorVANE1,
    &kCalibrationTransformatorVANE2,
    &kCalibrationTransformatorVANE3,
    &kCalibrationTransformatorLinear,
    &kCalibrationTransformatorPSD,
    &kCalibrationTransformatorRawBoundsChecker,
    &kCalibrationTransformatorTOF2Cubic,
    &kCalibrationTransformatorTOF2Linear,
    &kCalibrationTransformatorTOF2Quadratic,
    &kCalibrationTransformatorTOFLinear,
    &kCalibrationTransformatorTOFQuadratic,
};

} // namespace Veln::QEL::ClassIdentities
