// What the TOF2, Tessara and Linear transformators hand the serializer: type codes, prefixes, text
// type parts and the refusal of texts that would not read back; their type records.
#include "PlainFamilyFixtures.h"
#include "support/VukErrorCapture.h"

#include "Transformation/Utilities/Constants/TOF2FunctionalConstants.h"
#include "interfaces/QEL/ICalibrationSerializationTransformators.h"

#include <gtest/gtest.h>

namespace {

using namespace EngineTest;

// Casts a transformator to its serialization interface and compares type codes, prefixes, text and
// blob sizes with literal values. The functional and physical constants, the mode and the
// additional parameter held by a transformator decide the outcome, so tests swap them on a live
// object and serialize again. Text and blob calls append to the caller's buffer, which is why some
// tests start from a filled one. Strings are compared whole, down to the two spaces at the end.
CVUKDynPtr<ICalibrationSerializationTransformators>
Serialization(const CVUKPtr<ICalibrationTransformator>& t) {
    return CVUKDynPtr<ICalibrationSerializationTransformators>(t);
}

// Starts from an empty string, so the result is exactly what the transformator appends.
std::string TypePart(const CVUKPtr<ICalibrationTransformator>& t) {
    std::string text;
    Serialization(t)->SerializeDataToString(text);
    return text;
}

/// Temperature-compensated TOF2 constants in miniature: the TOF2 body with the compensation
/// interface and a text of its own.
class CompensatedTOF2 final : public TOF2FunctionalConstants<CompensatedTOF2>,
                              public virtual NoTemperatureData {
public:
    static constexpr ClassIdentity kIdentity{"CompensatedTOF2",
                                             GuidFromText("00000000-0000-4000-8000-0000000e0008")};
    using CreationForms = DefaultCreationOnly;
    // The transformator has to report this number as its own strategy once it holds these
    // constants.
    int GetCalibrationStrategy() override { return 13; }
    // Appends, because the tag, prefix and physical values are already in the string. The space
    // belongs to this text; the transformator adds one more, which gives the two spaces after "tc"
    // in the expected string.
    void Serialize(std::string& text) override { text += "tc "; }
};

// The codes start at 9; compensated functional constants add 1 and a reference adds 2, so both
// together give 9 + 1 + 2 = 12. The law does not change the code.
TEST(TOF2Serialization, TypeCodeFromCompensationAndReference) {
    // ASSERT ends the test here, so a missing factory is reported once and not as a row of
    // failures below.
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    const CVUKPtr<IAdditionalParameter> none;
    const CVUKPtr<IAdditionalParameter> reference = MakeReferenceInfo();
    // A parameter that is not a reference: the code must follow the kind of the additional
    // parameter, not its mere presence, so this case stays at 9.
    const CVUKPtr<IAdditionalParameter> otherParameter(
        CreateComponent<IAdditionalParameter>(GetCalibrationPolynomialHPCGuid()));
    const CVUKPtr<ICalibrationConstantsFunctional> plain(MakeTOF2Constants(0, 0, 1));
    const CVUKPtr<ICalibrationConstantsFunctional> compensated(Fake<CompensatedTOF2>());
    const struct {
        CVUKPtr<ICalibrationConstantsFunctional> functional;
        CVUKPtr<IAdditionalParameter> additional;
        int code;
    } cases[] = {{plain, none, 9},
                 {compensated, none, 10},
                 {plain, reference, 11},
                 {compensated, reference, 12},
                 {plain, otherParameter, 9}};
    for (TOF2Law law : {TOF2Law::Linear, TOF2Law::Quadratic, TOF2Law::Cubic})
        for (const auto& c : cases) {
            // A new object for each case, so no constants or parameter carry over from the case
            // before.
            auto tof2 = MakeTOF2(law, 0, 0, 1);
            tof2->SetFunctionalConstants(c.functional);
            // Null in the cases with none, which must give the same code as a parameter of another
            // kind.
            tof2->SetAdditionalParameter(c.additional);
            EXPECT_EQ(Serialization(tof2)->GetSerializationType(), c.code);
            EXPECT_EQ(tof2->GetCalibrationStrategy(), c.functional->GetCalibrationStrategy());
        }
}

TEST(TOF2Serialization, TypePartIsPrefixPhysicalAndFunctionalText) {
    for (TOF2Law law : {TOF2Law::Linear, TOF2Law::Quadratic, TOF2Law::Cubic}) {
        // The arguments are functional, then physical; the text has them the other way round.
        auto tof2 = CreateComponentWithArgs<ICalibrationTransformator>(
            GuidOf(law), CreateCalibrationConstantsFunctionalTOF2(0.5, 2, 0, 0, 0.25),
            MakePhysicalTOF(100, 0.5));
        EXPECT_EQ(Serialization(tof2)->GetPrefix(), "V1.0CTOF2CalibrationConstants");
        std::string text = "x";
        Serialization(tof2)->SerializeDataToString(text);
        // After the prefix come the physical pair 100 0.5, the five functional arguments 0.5 2 0 0
        // 0.25 and a -1 that the test did not pass. The leading x shows that existing text is
        // kept.
        EXPECT_EQ(text, "xV1.0CTOF2CalibrationConstants 100 0.5 0.5 2 0 0 0.25 -1  ");
        // Compensated constants: the tag first, then the plain part with their own text.
        tof2->SetFunctionalConstants(
            CVUKPtr<ICalibrationConstantsFunctional>(Fake<CompensatedTOF2>()));
        // The physical pair survives the swap of the functional constants, and "tc " stands where
        // the six functional values were.
        EXPECT_EQ(TypePart(tof2), "V1.0CTOF2TemperatureCompensatedCalibrationConstants "
                                  "V1.0CTOF2CalibrationConstants 100 0.5 tc  ");
    }
}

// Tessara writes functional before physical constants, the reverse of TOF2, and ends with the mode
// of the transformator.
TEST(TessaraSerialization, TypePartIsPrefixFunctionalPhysicalAndMode) {
    auto quadratic = CreateComponent<ICalibrationTransformator>(
        GetCalibrationTransformatorTessaraQuadraticGuid());
    EXPECT_EQ(Serialization(quadratic)->GetPrefix(), "V3.0CTessaraCalibrationConstants");
    EXPECT_EQ(Serialization(quadratic)->GetSerializationType(), 4097);
    // Defaults read as functional 0 1 0, physical 0 1 and mode -1.
    EXPECT_EQ(TypePart(quadratic), "V3.0CTessaraCalibrationConstants 0 1 0 0 1 -1  ");
    for (TessaraLaw law : {TessaraLaw::Linear, TessaraLaw::Quadratic}) {
        auto t = MakeTessara(law, 1.5, 2, 0.25, 3, 4);
        // Any value but the default -1 would do: it shows that the last number is taken from the
        // transformator.
        t->SetCalibMode(7);
        EXPECT_EQ(TypePart(t), "V3.0CTessaraCalibrationConstants 1.5 2 0.25 3 4 7  ");
        EXPECT_EQ(Serialization(t)->GetSerializationType(), 4097);
    }
}

TEST(TessaraSerialization, LinearPhysicalConstantsAreRefusedInsteadOfWrittenAsNothing) {
    // A default Tessara linear object holds Linear physical constants, which write no text: the
    // reader would take whatever follows as Tessara physical constants.
    auto linear =
        CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorTessaraLinearGuid());
    // The lambda below dereferences the object, so a failed creation has to stop the test.
    ASSERT_TRUE(linear);
    std::string text = "kept";
    const auto e =
        QelTest::CatchVukError([&] { Serialization(linear)->SerializeDataToString(text); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "not a Tessara transformator");
    // The refusal comes before the first append: not even the prefix may be left in the caller's
    // string.
    EXPECT_EQ(text, "kept");
    // With Tessara physical constants set it writes.
    linear->SetPhysicalConstants(
        CVUKPtr<ICalibrationConstantsPhysical>(CreateCalibrationConstantsPhysicalTessara(0, 1)));
    // The same object writes after the swap, so the refusal depends on the constants held at the
    // time of the call and leaves no lasting state.
    EXPECT_EQ(TypePart(linear), "V3.0CTessaraCalibrationConstants 0 1 0 0 1 -1  ");
}

TEST(LinearSerialization, TypePartIsPrefixFunctionalAndAFixedMode) {
    auto defaults =
        CreateComponent<ICalibrationTransformator>(GetCalibrationTransformatorLinearGuid());
    EXPECT_EQ(Serialization(defaults)->GetPrefix(), "V3.0CLinearCalibrationConstants");
    EXPECT_EQ(Serialization(defaults)->GetSerializationType(), 4098);
    EXPECT_EQ(TypePart(defaults), "V3.0CLinearCalibrationConstants 0 1 -1  ");
    // Physical constants and mode are not written.
    auto linear = MakeLinear(100, 0.5, 2, 3);
    linear->SetCalibMode(5);
    // Of the inputs 100, 0.5, 2, 3 and mode 5 only the functional pair 100 0.5 appears. The -1 is
    // constant here, unlike the Tessara mode in the same place.
    EXPECT_EQ(TypePart(linear), "V3.0CLinearCalibrationConstants 100 0.5 -1  ");
}

TEST(PlainFamilySerialization, BlobPayloadsAppendTheirRecords) {
    // The TOF2 record is 56 bytes, the Tessara record 40, the Linear record 16.
    const struct {
        CVUKPtr<ICalibrationTransformator> transformator;
        std::size_t recordBytes;
    } cases[] = {{MakeTOF2(TOF2Law::Cubic, 0, 0, 1), 56},
                 {MakeTessara(TessaraLaw::Quadratic, 0, 1, 1), 40},
                 {MakeLinear(0, 1), 16}};
    for (const auto& c : cases) {
        // Two bytes are there beforehand, so a call that replaced the contents would give 56 and
        // not 58 for TOF2.
        std::vector<unsigned char> blob{1, 2};
        Serialization(c.transformator)->SerializeDataToBlob(blob);
        EXPECT_EQ(blob.size(), 2u + c.recordBytes); // appended after what was there
    }
}

TEST(PlainFamilySerialization, RecordsEqualityAndCreation) {
    const struct {
        VUK_GUID guid;
        const char* name;
        const char* alternate;
    } classes[] = {
        {GetCalibrationTransformatorTOF2LinearGuid(), "CalibrationTransformatorTOF2Linear",
         "f96ac939-f453-459b-9953-d964e1093e07"},
        {GetCalibrationTransformatorTOF2QuadraticGuid(), "CalibrationTransformatorTOF2Quadratic",
         "5b345338-b591-43c4-983f-55b6f510a62d"},
        {GetCalibrationTransformatorTOF2CubicGuid(), "CalibrationTransformatorTOF2Cubic",
         "d9b567c2-4c44-435c-95ca-22c959b2acd5"},
        {GetCalibrationTransformatorTessaraLinearGuid(), "CalibrationTransformatorTessaraLinear",
         "ee31e92a-2b24-4582-a60b-0329f73cf91c"},
        {GetCalibrationTransformatorTessaraQuadraticGuid(),
         "CalibrationTransformatorTessaraQuadratic", "6af9aaad-748d-47ac-bdb6-5fb2f201e51a"},
        {GetCalibrationTransformatorLinearGuid(), "CalibrationTransformatorLinear",
         "7e9dec59-29cd-47c6-93dd-372e4dda383d"},
    };
    for (const auto& c : classes) {
        const auto object = CreateComponent<IObject>(c.guid);
        // The type record is read through this pointer next, so a null object must end the test.
        ASSERT_TRUE(object) << c.name;
        EXPECT_EQ(object->GetType()->GetName(), std::string("Veln.QEL.Transformation.") + c.name);
        EXPECT_EQ(GuidToText(object->GetType()->GetAlternateGuid()), c.alternate);
        const CVUKPtr<IObject> none;
        // A single null argument must make creation fail and return an empty pointer, not fall
        // back to a default object.
        EXPECT_FALSE(Veln::VUK::CreateVUKObjectWithArgs(c.guid, kLibraryVersion,
                                                        std::vector<CVUKPtr<IObject>>{none}))
            << c.name;
    }
    // Equality needs the same class: equal constants in two TOF2 classes, two Tessara classes or
    // a Linear and a Tessara linear object are not equal.
    auto tof2Linear = MakeTOF2(TOF2Law::Linear, 0, 0, 1);
    // The clone is another object, so this holds only if equality compares contents and not
    // addresses.
    EXPECT_TRUE(tof2Linear->IsEqual(CVUKPtr<ICalibrationTransformator>(tof2Linear.Clone())));
    EXPECT_FALSE(tof2Linear->IsEqual(MakeTOF2(TOF2Law::Quadratic, 0, 0, 1)));
    EXPECT_FALSE(
        MakeTessara(TessaraLaw::Linear, 0, 1)->IsEqual(MakeTessara(TessaraLaw::Quadratic, 0, 1)));
    auto linear = MakeLinear(0, 1);
    auto tessaraLinear = MakeTessara(TessaraLaw::Linear, 0, 1);
    // Both objects now hold the Linear constants, so a comparison of constants alone would call
    // them equal; the class has to decide.
    tessaraLinear->SetFunctionalConstants(linear->GetFunctionalConstants());
    tessaraLinear->SetPhysicalConstants(linear->GetPhysicalConstants());
    EXPECT_FALSE(linear->IsEqual(tessaraLinear));
    // The counterpart to the check above: two separately built Linear objects with equal constants
    // do compare equal.
    EXPECT_TRUE(linear->IsEqual(MakeLinear(0, 1)));
    // Creation with two arguments checks their kinds: Linear functional constants do not make a
    // Tessara transformator.
    EXPECT_FALSE(CreateComponentWithArgs<ICalibrationTransformator>(
        GetCalibrationTransformatorTessaraQuadraticGuid(),
        CreateCalibrationConstantsFunctionalLinear(0, 1),
        CreateCalibrationConstantsPhysicalTessara(0, 1)));
}

} // namespace
