// The registration list against the table of the module's 44 classes: the list holds exactly the
// 44 rows in their order, every record carries its row's name and GUIDs, and every class can be
// created by GUID and by name (plain and qualified) through a factory from the entry point; the
// public table of class identities agrees with the list.
#include "ClassRegistration.h"
#include "interfaces/QEL/ClassIdentities.h"
#include "interfaces/QEL/ModuleEntry.h"
#include "registry/ClassFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using namespace Veln::VUK;

// A row is what one registered class is expected to look like, and its index in kRows is the
// position the class must have in the registration list. GUIDs stay as text here so that the
// distinctness test can use them as they are; the other tests turn them into VUK_GUID with
// GuidFromText or turn the record's GUID into text.
struct Row {
    const char* className;
    const char* classGuid;
    // Must point to a string even when there is no alternate, because the tests decide by reading
    // the first character (*alternateGuid); a null pointer there would be dereferenced.
    const char* alternateGuid; // empty: none
};

// The order of the rows is part of the expectation, not just their content: row i is compared with
// list[i]. Adding or removing a class also means changing the literal 44 in the tests and in
// RowOf, and the totals of 20 alternates and 64 GUIDs.
const Row kRows[] = {
    {"AdditionalParameterReferenceInfo", "74bf06e3-7f27-48a0-b65e-6235989cad99", ""},       // 0
    {"CalibrationConstantsFunctionalTessara", "cc3dddeb-fea2-416c-a738-35ef80d0d809", ""},  // 1
    {"CalibrationConstantsFunctionalFTMS04", "12c63c24-3964-4e8e-b5ab-748d91d6a868", ""},   // 2
    {"CalibrationConstantsFunctionalFTMS1356", "6955a129-fdbc-4a3c-8894-34f6004327f6", ""}, // 3
    {"CalibrationConstantsFunctionalFTMS2", "029e4585-f6a0-425f-8ad6-c440501ff8f8", ""},    // 4
    {"CalibrationConstantsFunctionalFTMSSC4", "21ba66c6-5951-4ee8-8bb3-85c64df4112f", ""},  // 5
    {"CalibrationConstantsFunctionalFTMSSC56", "afbff6ef-aef7-432e-8eeb-b8bd7789af25", ""}, // 6
    {"CalibrationConstantsFunctionalLinear", "c4ce68a7-f7cb-4ea2-97af-2f65a7bb0170", ""},   // 7
    {"CalibrationConstantsFunctionalTOF1", "3c62d539-da60-4bce-8ccf-8ee6e11df742", ""},     // 8
    {"CalibrationConstantsFunctionalTOF1TemperatureCompensation",
     "78a69f69-fc7b-4ce3-8b69-7a0808a0e950", ""},                                       // 9
    {"CalibrationConstantsFunctionalTOF2", "8baf883a-8c9a-4353-88e2-19df6e2b39eb", ""}, // 10
    {"CalibrationConstantsFunctionalTOF2TemperatureCompensation",
     "a94b4ab0-3fb1-470b-bec1-d3af64c9a96a", ""},                                        // 11
    {"CalibrationConstantsPhysicalTessara", "444c3d8d-7869-44f0-97de-dd41cd6196be", ""}, // 12
    {"CalibrationConstantsPhysicalFTMS", "c20bd9b9-bf38-416f-bf60-a9cde79a4607", ""},    // 13
    {"CalibrationConstantsPhysicalLinear", "f559cb1e-fb1c-4067-8851-37e05b7d9f32", ""},  // 14
    {"CalibrationConstantsPhysicalTOF", "279c9ec0-21c6-4a73-81f7-5d58209e4c4d", ""},     // 15
    {"CalibrationPolynomialHPC", "e646946a-4e8e-4c89-b1b9-38fa75b82fec", ""},            // 16
    {"CalibrationPolynomialVANE1", "daa977ab-29d4-43e0-957a-436834f0bd7f", ""},          // 17
    {"CalibrationPolynomialVANE2", "954067b1-51d1-4a45-9648-697a3f23cd3e", ""},          // 18
    {"CalibrationPolynomialVANE3", "23ea04f5-40a2-4089-9aaa-8cba3cb85be0", ""},          // 19
    {"CalibrationPolynomialPSDClassic", "41be848e-7c07-4bec-bcd9-0adec99b5166",
     "c4140790-b56b-4f4a-9acc-31ed9ca219c1"}, // 20
    {"CalibrationPolynomialPSDTORV", "46d85f74-a6d0-44ef-b270-f06eab308e06",
     "81be6085-2c26-413b-8819-9d2bd20f5e6b"}, // 21
    {"CalibrationPolynomialSimple", "5f96c402-6530-43c4-a750-714139490ab4",
     "86d511e0-0c4c-45e9-9729-f7d92e7341c8"}, // 22
    {"CalibrationTransformatorTessaraLinear", "488e6100-3c9a-4e6a-aa8a-251510cf02f6",
     "ee31e92a-2b24-4582-a60b-0329f73cf91c"}, // 23
    {"CalibrationTransformatorTessaraQuadratic", "3af9ec2b-c691-4cfa-847a-16fd5ae1c92e",
     "6af9aaad-748d-47ac-bdb6-5fb2f201e51a"},                                        // 24
    {"CalibrationTransformatorFactory", "e0af1a4d-52a3-481f-90a2-3ae9cab5ab68", ""}, // 25
    {"CalibrationTransformatorFactorySerialization", "6f53011e-f635-45ce-98b3-aa4b69a44247",
     ""}, // 26
    {"CalibrationTransformatorFTMS04", "bc0ab6cd-3ded-4f58-9f87-311bdc938b3b",
     "a869867b-f1e3-4449-82ca-be749c2a100f"}, // 27
    {"CalibrationTransformatorFTMS15", "90e2eaaf-cc11-4625-9d72-4d0027ddc1d5",
     "866b8389-3683-486e-8a22-b7c26f120e4d"}, // 28
    {"CalibrationTransformatorFTMS2", "26870823-8c7f-4460-952c-80761fd6da65",
     "f465d7ff-89e2-472b-8dda-42fda4863709"}, // 29
    {"CalibrationTransformatorFTMS36", "93c99147-1582-4369-97e3-2c1101c7226c",
     "75f39615-d1ea-4a7d-8043-b1564c0be6e2"}, // 30
    {"CalibrationTransformatorHPC", "474377bb-9b16-4ca3-83b4-83dc5a2ece16",
     "24af4c1e-0c91-4870-9689-3121005d0367"}, // 31
    {"CalibrationTransformatorIndexBoundsChecker", "2c933020-4570-4274-8f09-6539c9fdd31f",
     ""}, // 32
    {"CalibrationTransformatorVANE1", "7ebd098e-0d4d-4689-9128-b743d4ac877b",
     "6fd0264f-58cb-4e9b-8116-acdda513ec8d"}, // 33
    {"CalibrationTransformatorVANE2", "537c9b66-f504-447e-a07c-60d45b4717c5",
     "8649f09a-9c10-4a1b-8087-2afeb8c62ec8"}, // 34
    {"CalibrationTransformatorVANE3", "7fb0a9ab-b511-43ac-93f7-455cbe876ddd",
     "9a435ebf-c173-4f44-9180-6951a27ee032"}, // 35
    {"CalibrationTransformatorLinear", "66e82ae8-c140-417e-ae32-4f9b88623994",
     "7e9dec59-29cd-47c6-93dd-372e4dda383d"}, // 36
    {"CalibrationTransformatorPSD", "d3ca8e79-ab29-43fc-8656-e8dac73a7605",
     "0ecdb4ed-53e8-4a66-bb21-7838b52acff3"},                                                 // 37
    {"CalibrationTransformatorRawBoundsChecker", "7f6ca5e5-0016-477c-98b9-33ae70219ef9", ""}, // 38
    {"CalibrationTransformatorTOF2Cubic", "c47e9b62-f01c-4b37-aa1b-fdd237a05586",
     "d9b567c2-4c44-435c-95ca-22c959b2acd5"}, // 39
    {"CalibrationTransformatorTOF2Linear", "ea7c1de7-f1e4-4b67-a2d1-ea3bd5a4fca5",
     "f96ac939-f453-459b-9953-d964e1093e07"}, // 40
    {"CalibrationTransformatorTOF2Quadratic", "1e753690-6313-4694-805f-406d42ebfbe3",
     "5b345338-b591-43c4-983f-55b6f510a62d"}, // 41
    {"CalibrationTransformatorTOFLinear", "e6649d19-e890-443c-ab5f-1ea410da22b8",
     "84fa841a-264d-47f6-9b40-6815df10772c"}, // 42
    {"CalibrationTransformatorTOFQuadratic", "c058eb54-e223-4c8e-bfa7-40742f226314",
     "05357bd9-bf25-46c6-9453-1c709a3f3cee"}, // 43
};

// Searches by parsed GUID rather than by text, and returns the first match. That match is
// unambiguous only because TableGuidsAreDistinct holds. The result is a position from 0 to 43.
int RowOf(const VUK_GUID& guid) {
    // The bound is a literal and has to equal the number of rows in kRows.
    for (int i = 0; i < 44; ++i)
        if (GuidFromText(kRows[i].classGuid) == guid)
            return i;
    // -1 equals no list position, so a record with an unknown class GUID fails the comparison in
    // the caller instead of passing for some row.
    return -1;
}

// Puts class GUIDs and alternates into one set, so an alternate that repeats some other class's
// GUID is caught as well as two equal class GUIDs. The comparison is by text, so the same GUID in
// another spelling would count as different.
TEST(RegistrationList, TableGuidsAreDistinct) {
    std::set<std::string> guids;
    int alternates = 0;
    for (const Row& row : kRows) {
        guids.insert(row.classGuid);
        // True when the text is not empty. Leaving the empty ones out matters: all rows without an
        // alternate would otherwise add one shared empty string to the set.
        if (*row.alternateGuid) {
            guids.insert(row.alternateGuid);
            ++alternates;
        }
    }
    // Counted separately so that a lost alternate and a duplicate GUID give different failures.
    EXPECT_EQ(alternates, 20);
    // 44 class GUIDs plus 20 alternates make 64; a set drops repeats, so one duplicate would leave
    // 63.
    EXPECT_EQ(guids.size(), 64u);
}

TEST(RegistrationList, RegisteredRecordsMatchTheirRowsInOrder) {
    const auto& list = Veln::QEL::GetRegistrationList();
    // Fatal, because the loop below indexes the list up to 43.
    ASSERT_EQ(list.size(), 44u);
    for (int position = 0; position < 44; ++position) {
        // The list holds callables, not records; calling an entry yields the type record.
        const CVUKPtr<IType> type = list[position]();
        // Stops before the record is dereferenced; the position is printed because an empty record
        // has no name to show.
        ASSERT_TRUE(type) << position;
        // Going through RowOf instead of comparing GUIDs directly makes a failure say where the
        // record belongs: if the entries for rows 36 and 37 were swapped, position 36 would report
        // 37.
        EXPECT_EQ(RowOf(type->GetGuid()), position) << type->GetName() << " is out of place";
        const Row& expected = kRows[position];
        EXPECT_EQ(type->GetName(), std::string("Veln.QEL.Transformation.") + expected.className);
        EXPECT_EQ(type->GetNamespace(), "Veln.QEL.Transformation");
        EXPECT_EQ(type->GetModule(), "MVeln.QEL");
        EXPECT_EQ(type->GetVersion(), "2.1.73.0");
        // Both sides are reduced to bool, so a record that claims an alternate its row lacks fails
        // just like one that misses it.
        EXPECT_EQ(static_cast<bool>(type->HasAlternateGuid()), *expected.alternateGuid != 0);
        if (*expected.alternateGuid) {
            // Compares text with text, so this also pins the spelling GuidToText produces: lower
            // case with dashes, without braces.
            EXPECT_EQ(GuidToText(type->GetAlternateGuid()), expected.alternateGuid);
        }
    }
}

// The public table of class identities that hosts compile against says what the list registers,
// row for row.
TEST(RegistrationList, PublicClassIdentitiesAreTheListsRecordsInOrder) {
    using Veln::QEL::ClassIdentities::kRegisteredClasses;
    const auto& list = Veln::QEL::GetRegistrationList();
    // Fatal, since the loop takes its bound from the list but also indexes kRegisteredClasses with
    // it.
    ASSERT_EQ(std::size(kRegisteredClasses), list.size());
    for (std::size_t position = 0; position < list.size(); ++position) {
        const CVUKPtr<IType> type = list[position]();
        // The table's entries are pointers to the identities, hence the dereference.
        const auto& identity = *kRegisteredClasses[position];
        EXPECT_EQ(type->GetName(), identity.typeName) << position;
        EXPECT_EQ(type->GetGuid(), identity.classGuid) << identity.typeName;
        // The two sides express "no alternate" differently: the record has a flag, the identity
        // holds a null GUID.
        EXPECT_EQ(static_cast<bool>(type->HasAlternateGuid()), !identity.alternateGuid.IsNull())
            << identity.typeName;
        if (type->HasAlternateGuid()) {
            EXPECT_EQ(type->GetAlternateGuid(), identity.alternateGuid) << identity.typeName;
        }
    }
}

// A factory made by the factory's own type record holds the module's classes too, as one from the
// entry point does: the entry point handed the list over.
TEST(RegistrationList, FactoryFromItsOwnRecordHoldsTheModulesClasses) {
    // GetClassFactory returns a smart pointer that itself lives on the heap, so the unique_ptr
    // deletes it at the end of the test. The call must also come before CreateInstance below, as
    // it is what supplies the list of classes.
    const std::unique_ptr<CVUKPtr<IObject>> entry(GetClassFactory());
    // Takes the type record from the factory object and creates a second factory from it, without
    // another call of the entry point.
    const CVUKDynPtr<IGuidToTypeMap> made((*entry)->GetType()->CreateInstance());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetCount(), 44);
    // Another interface of the same object, reached by a dynamic cast; the map gives the count,
    // the factory the lookup.
    const CVUKDynPtr<IObjectFactory> factory(made);
    // One class stands as a sample: the count alone would not show that a lookup by GUID works on
    // this factory.
    EXPECT_TRUE(
        factory->GetType(Veln::QEL::ClassIdentities::kCalibrationTransformatorTOFLinear.classGuid));
}

// For each row this goes the full way from identity to object: look up the type, create the object
// along four paths, then ask the object for its own class GUID. That last step proves the right
// class was built and not merely some object.
TEST(RegistrationList, EveryRegisteredClassIsCreatableByGuidAndName) {
    const std::unique_ptr<CVUKPtr<IObject>> entry(GetClassFactory());
    const CVUKDynPtr<IObjectFactory> factory(*entry);
    const CVUKDynPtr<IGuidToTypeMap> map(*entry);
    // Both views of the factory are dereferenced below, so an interface missing from it must end
    // the test here.
    ASSERT_TRUE(factory && map);
    EXPECT_EQ(map->GetCount(), 44);
    for (const Row& row : kRows) {
        const VUK_GUID guid = GuidFromText(row.classGuid);
        ASSERT_TRUE(factory->GetType(guid)) << row.className;
        const std::string name = std::string("Veln.QEL.Transformation.") + row.className;
        // The four paths are the GUID alone, the GUID with an empty argument vector, the qualified
        // name, and that name followed by namespace and version. All four objects are created
        // before the body first runs, and the braced list keeps them alive until the loop ends.
        for (const CVUKPtr<IObject>& object :
             {factory->CreateObject(guid), factory->CreateObject(guid, ObjectVector{}),
              factory->CreateObject(name),
              factory->CreateObject(name + ",Veln.QEL.Transformation,Version=2.1.73.0")}) {
            ASSERT_TRUE(object) << name;
            EXPECT_EQ(object->GetType()->GetGuid(), guid) << name;
        }
        if (*row.alternateGuid) {
            // The alternate must lead to the same class, whose record still answers with the class
            // GUID and not with the alternate it was found by.
            EXPECT_EQ(factory->GetTypeByAlternateGuid(GuidFromText(row.alternateGuid))->GetGuid(),
                      guid);
        }
        // The class GUID is no alternate GUID, and the null GUID finds no class without one.
        EXPECT_FALSE(factory->GetTypeByAlternateGuid(guid)) << name;
    }
    // 24 of the 44 classes have no alternate; had they been entered under a null GUID, this lookup
    // would find one of them.
    EXPECT_FALSE(factory->GetTypeByAlternateGuid(VUK_GUID{}));
}

} // namespace
