// The transformator as an object: deep copies, empty and unreadable constants, equality, creation
// with arguments and registration.
#include "EngineFixtures.h"
#include "support/VukErrorCapture.h"

#include "Transformation/CalibrationPolynomialHPCImpl.h"
#include "registry/Boxing.h"

#include <gtest/gtest.h>

namespace {

using namespace EngineTest;

// Builds transformators with known constants, then changes or replaces what was handed over and
// checks through getters and conversions what the object still holds. Results are compared
// exactly, since unchanged constants repeat the same arithmetic. Refused constants are checked
// from two sides: the captured error, and the old state that must survive it. Creation with
// arguments goes through the framework by GUID, where a refusal shows as an empty pointer and not
// as an error. The last test ties class GUIDs to the names in their type records.
TEST(TransformatorObject, ConstantsAreNeverShared) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    auto functional = MakeTOF1(10, 4, 0);
    auto physical = MakePhysicalTOF(5, 0.5);
    auto tof = CreateComponent<ICalibrationTransformator>(GuidOf(Law::Linear));
    tof->SetFunctionalConstants(functional);
    tof->SetPhysicalConstants(physical);
    // Both baselines are needed: the raw value depends on the functional constants alone, while
    // the index also depends on the offset and step. Here raw is 30 and index is (30 - 5) / 0.5 =
    // 50.
    const double raw = tof->MassToRaw(100.0);
    const double index = tof->MassToIndex(100.0);

    // Changing what was passed in, or what a getter returned, changes nothing.
    functional->SetD0(999);
    physical->SetOffset(999);
    // The getter's result is a temporary, so this writes to a copy that is dropped at once. Had
    // the getter handed out the held object, c0 = 777 would show in the conversions below.
    CVUKDynPtr<ICalibrationConstantsFunctionalTOF1>(tof->GetFunctionalConstants())->SetD0(777);
    CVUKDynPtr<ICalibrationConstantsPhysicalTOF>(tof->GetPhysicalConstants())->SetOffset(777);
    EXPECT_EQ(tof->MassToRaw(100.0), raw);
    EXPECT_EQ(tof->MassToIndex(100.0), index);
    // Two calls in a row must give two different objects, so a caller can't reach the held
    // constants or another caller's copy.
    EXPECT_FALSE(tof->GetFunctionalConstants().IsSameObject(tof->GetFunctionalConstants()));
    EXPECT_EQ(
        CVUKDynPtr<ICalibrationConstantsFunctionalTOF1>(tof->GetFunctionalConstants())->GetD0(),
        10.0);

    // Empty constants are ignored.
    tof->SetFunctionalConstants(CVUKPtr<ICalibrationConstantsFunctional>());
    tof->SetPhysicalConstants(CVUKPtr<ICalibrationConstantsPhysical>());
    EXPECT_EQ(tof->MassToIndex(100.0), index);
    EXPECT_TRUE(tof->GetFunctionalConstants());
}

TEST(TransformatorObject, AdditionalParameterIsCopiedAndCanBeCleared) {
    auto tof = MakeTOF(Law::Quadratic, 10, 4, 0.25);
    EXPECT_FALSE(tof->GetAdditionalParameter());
    auto hpc = CreateComponentWithArgs<ICalibrationPolynomialHPC>(
        GetCalibrationPolynomialHPCGuid(), std::vector<double>{1, 2}, 0.0, 0.0, 100.0, 200.0);
    tof->SetAdditionalParameter(CVUKPtr<IAdditionalParameter>(hpc));
    // Changed after the hand-over: the transformator must still report the 0.0 that the polynomial
    // had when it was set.
    hpc->SetC0(5.0);
    const CVUKDynPtr<ICalibrationPolynomialHPC> held(tof->GetAdditionalParameter());
    ASSERT_TRUE(held);
    EXPECT_EQ(held->GetC0(), 0.0);
    EXPECT_FALSE(held.IsSameObject(hpc));
    // An empty pointer clears the additional parameter, whereas empty functional or physical
    // constants leave the old ones in place.
    tof->SetAdditionalParameter(CVUKPtr<IAdditionalParameter>());
    EXPECT_FALSE(tof->GetAdditionalParameter());
}

TEST(TransformatorObject, ConstantsWithoutTheNeededViewsAreRefused) {
    // Offset 5 and step 0.5 are given explicitly because the checks at the end rely on this raw
    // axis.
    auto tof = MakeTOF(Law::Linear, 10, 4, 0, 5, 0.5);
    const auto functional = QelTest::CatchVukError([&] {
        tof->SetFunctionalConstants(
            CVUKPtr<ICalibrationConstantsFunctional>(Fake<FunctionalWithoutViews>()));
    });
    EXPECT_TRUE(functional.thrown);
    // The expected identifier is looked up by its constant name; the text behind it is
    // "ObjectInvalid", not the key itself.
    EXPECT_EQ(functional.identifier,
              Veln::VUK::GetVUKConstant("Veln.VUK.Exception.ObjectInvalid1"));
    const auto physical = QelTest::CatchVukError([&] {
        tof->SetPhysicalConstants(
            CVUKPtr<ICalibrationConstantsPhysical>(Fake<PhysicalWithoutAxis>()));
    });
    EXPECT_TRUE(physical.thrown);
    // Nothing changed.
    EXPECT_EQ(tof->GetCalibrationStrategy(), 1);
    // 30 is 10 + sqrt(4 * 100), so the old functional constants are still in use.
    EXPECT_EQ(tof->MassToRaw(100.0), 30.0);
    // 5 + 2 * 0.5 = 6: the old raw axis also survived the refused physical constants.
    EXPECT_EQ(tof->IndexToRaw(2), 6.0);
    EXPECT_TRUE(CVUKDynPtr<ICalibrationConstantsPhysicalTOF>(tof->GetPhysicalConstants()));
}

TEST(TransformatorObject, AnErrorWhileReadingTheRawAxisKeepsTheOldConstants) {
    // The constants offer a raw axis, but reading it raises: the object keeps the constants it
    // had, and the raw axis of its conversions with them.
    auto tof = MakeTOF(Law::Linear, 10, 4, 0, 5, 0.5);
    const auto e = QelTest::CatchVukError([&] {
        tof->SetPhysicalConstants(
            CVUKPtr<ICalibrationConstantsPhysical>(Fake<PhysicalWithFailingAxis>()));
    });
    EXPECT_TRUE(e.thrown);
    // The text of the original error must reach the caller, not a general refusal such as the one
    // for missing views.
    EXPECT_EQ(e.message, "raw axis not ready");
    const CVUKDynPtr<ICalibrationConstantsPhysicalTOF> held(tof->GetPhysicalConstants());
    // Stops the test if the held constants are gone or of another kind, since the next lines
    // dereference them.
    ASSERT_TRUE(held);
    EXPECT_EQ(held->GetOffset(), 5.0);
    EXPECT_EQ(held->GetStep(), 0.5);
    // The getter alone wouldn't prove enough: the conversion must also use the old axis, 5 + 2 *
    // 0.5 = 6, and not a half-replaced one.
    EXPECT_EQ(tof->IndexToRaw(2), 6.0);
}

TEST(TransformatorObject, EqualityComparesClassAndConstantsOnly) {
    auto tof = MakeTOF(Law::Quadratic, 10, 4, 0.25, 5, 0.5);
    auto clone = CVUKPtr<ICalibrationTransformator>(tof.Clone());
    ASSERT_TRUE(clone);
    EXPECT_TRUE(tof->IsEqual(clone));
    // Equal constants must still be separate objects, or a change through one transformator would
    // show in the other.
    EXPECT_FALSE(tof->GetFunctionalConstants().IsSameObject(clone->GetFunctionalConstants()));
    // The index offset and the additional parameter now differ from those of tof, yet the two must
    // stay equal.
    clone->SetIndexOffset(3);
    clone->SetAdditionalParameter(MakeReferenceInfo());
    EXPECT_TRUE(tof->IsEqual(clone));
    // Cloning carries the index offset along although equality ignores it, so IsEqual can't be
    // used to prove that a clone is complete.
    EXPECT_EQ(CVUKPtr<ICalibrationTransformator>(clone.Clone())->GetIndexOffset(), 3);
    // Same numbers, other class. The next two lines keep the class and change one value each: the
    // step from 0.5 to 0.75, then c2 from 0.25 to 0.5.
    EXPECT_FALSE(tof->IsEqual(MakeTOF(Law::Linear, 10, 4, 0.25, 5, 0.5)));
    EXPECT_FALSE(tof->IsEqual(MakeTOF(Law::Quadratic, 10, 4, 0.25, 5, 0.75)));
    EXPECT_FALSE(tof->IsEqual(MakeTOF(Law::Quadratic, 10, 4, 0.5, 5, 0.5)));
    EXPECT_FALSE(tof->IsEqual(CVUKPtr<ICalibrationTransformator>()));
}

TEST(TransformatorObject, CreationWithArgumentsNeedsConstantsOfTheRightKinds) {
    const CVUKPtr<IObject> functional(MakeTOF1(10, 4, 0));
    const CVUKPtr<IObject> physical(MakePhysicalTOF(0, 1));
    // Valid physical constants, but of the linear kind, which the TOF classes must not accept.
    const CVUKPtr<IObject> linearPhysical(
        CreateComponent<IObject>(GetCalibrationConstantsPhysicalLinearGuid()));
    for (Law law : {Law::Linear, Law::Quadratic}) {
        const auto create = [&](std::vector<CVUKPtr<IObject>> args) {
            return Veln::VUK::CreateVUKObjectWithArgs(GuidOf(law), kLibraryVersion, args);
        };
        // No arguments give a default object and two give a configured one; one or three are
        // refused.
        EXPECT_TRUE(create({}));
        EXPECT_TRUE(create({functional, physical}));
        EXPECT_FALSE(create({functional}));
        EXPECT_FALSE(create({functional, physical, physical}));
        // Position matters: functional constants come first, and swapped arguments are not sorted
        // out.
        EXPECT_FALSE(create({physical, functional}));
        EXPECT_FALSE(create({functional, linearPhysical}));
        EXPECT_FALSE(create({functional, CVUKPtr<IObject>()}));
        // A boxed number is a valid object but no functional constants, so the kind is checked and
        // not just the count.
        EXPECT_FALSE(create({CVUKPtr<IObject>(MakeReal64(1)), physical}));
    }
}

TEST(TransformatorObject, RecordsOfTheRegisteredClasses) {
    const struct {
        VUK_GUID guid;
        const char* name;
    } classes[] = {
        {GetCalibrationConstantsFunctionalTOF1Guid(), "CalibrationConstantsFunctionalTOF1"},
        {GetCalibrationConstantsPhysicalTessaraGuid(), "CalibrationConstantsPhysicalTessara"},
        {GetCalibrationConstantsPhysicalLinearGuid(), "CalibrationConstantsPhysicalLinear"},
        {GetCalibrationConstantsPhysicalTOFGuid(), "CalibrationConstantsPhysicalTOF"},
        {GetCalibrationPolynomialHPCGuid(), "CalibrationPolynomialHPC"},
        {GetCalibrationTransformatorTOFLinearGuid(), "CalibrationTransformatorTOFLinear"},
        {GetCalibrationTransformatorTOFQuadraticGuid(), "CalibrationTransformatorTOFQuadratic"},
    };
    for (const auto& c : classes) {
        const auto object = CreateComponent<IObject>(c.guid);
        // A class that can't be created ends the test here, because the next lines read its type
        // record.
        ASSERT_TRUE(object) << c.name;
        EXPECT_EQ(object->GetType()->GetName(), std::string("Veln.QEL.Transformation.") + c.name);
        EXPECT_EQ(object->GetType()->GetGuid(), c.guid);
    }
    // The alternate GUID is a second identity in the type record, apart from the class GUID
    // compared in the loop. The two laws carry different ones.
    EXPECT_EQ(
        GuidToText(CreateComponent<IObject>(GuidOf(Law::Linear))->GetType()->GetAlternateGuid()),
        "84fa841a-264d-47f6-9b40-6815df10772c");
    EXPECT_EQ(
        GuidToText(CreateComponent<IObject>(GuidOf(Law::Quadratic))->GetType()->GetAlternateGuid()),
        "05357bd9-bf25-46c6-9453-1c709a3f3cee");
}

} // namespace
