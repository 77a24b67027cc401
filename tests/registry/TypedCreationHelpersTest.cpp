// The named creation helpers: class GUID, version and the exact element order and kinds that each
// passes, recorded by a test factory; a result of another class gives an empty pointer.
#include "support/ProbeComponents.h"
#include "support/RecordingFactory.h"

#include "registry/TypedCreationHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using namespace Veln::QEL::Transformation;
using namespace Veln::QEL;
using Veln::VUK::CVUKDynPtr;
using Veln::VUK::IObject;
using Veln::VUK::ObjectVector;

// Two objects to pass as arguments; they appear as "X" and "Y" in the element texts.
const CVUKPtr<IObject> kX = QelTest::Probe::CreateDefault();
// Must be a separate object from kX, because Describe tells the two apart by identity alone and
// two uses of one object would both read X.
const CVUKPtr<IObject> kY = QelTest::Probe::CreateDefault();

// The elements as text: R<double>, I<int>, B<byte>, A(<doubles>), X or Y, E for empty.
std::string Describe(const ObjectVector& elements) {
    // The stream keeps its default format, so whole doubles print without a point (1000.0 gives
    // R1000) and values are cut to six significant digits. Expected texts should use values that
    // survive this, such as 2000.5. Bytes are converted to int first, otherwise they would print
    // as characters.
    std::ostringstream out;
    for (const CVUKPtr<IObject>& e : elements) {
        // True from the second element on, so the texts are separated by one space with none in
        // front.
        if (out.tellp() > 0)
            out << ' ';
        // Has to come before the casts: an empty pointer casts to empty for every kind and would
        // otherwise end up in the identity comparison at the bottom. Since an empty element still
        // writes E, a dropped argument and an empty one give different texts.
        if (!e)
            out << 'E';
        else if (const CVUKDynPtr<Veln::VUK::IReal64> r(e); r)
            out << 'R' << r->GetValue();
        else if (const CVUKDynPtr<Veln::VUK::IInt32> i(e); i)
            out << 'I' << i->GetValue();
        else if (const CVUKDynPtr<Veln::VUK::IUInt8> b(e); b)
            out << 'B' << int(b->GetValue());
        else if (const CVUKDynPtr<Veln::VUK::IReal64Array> a(e); a) {
            // Every value is followed by a semicolon, the last one included, so {20, 21} becomes
            // A(20;21;) and an empty array would read A().
            out << "A(";
            for (double v : a->GetValue())
                out << v << ';';
            out << ')';
        } else
            out << (e.IsSameObject(kX) ? "X" : e.IsSameObject(kY) ? "Y" : "?");
    }
    return out.str();
}

// The helpers return pointers to different interfaces; this brings them to one type so that they
// fit one table. An empty pointer stays empty, so the test can still see that a helper returned
// nothing.
template <class I> CVUKPtr<IObject> AsObject(const CVUKPtr<I>& p) {
    return CVUKPtr<IObject>(p);
}

// A row joins one helper call with the creation request it should cause. The helper text is only
// used to name the row in failure messages.
struct Row {
    const char* helper;
    // Stored as a function so that the helper runs inside the test, when a recorder exists, and
    // not while the table is being built before main.
    std::function<CVUKPtr<IObject>()> call;
    Veln::VUK::VUK_GUID guid;
    // The dash is kept apart from an empty text because creating without arguments and creating
    // with an empty argument list are different requests.
    const char* elements; // "-": created without arguments
};

// These three are initialized from kX and kY and so must stay below them: objects at namespace
// scope in one source file are initialized from top to bottom.
const CVUKDynPtr<ICalibrationConstantsFunctionalTOF1> kTof1(kX);
const CVUKDynPtr<ICalibrationConstantsFunctionalTOF2> kTof2(kX);
const CVUKDynPtr<ICalibrationConstantsPhysicalTOF> kPhysical(kY);

// The probes offer none of the calibration interfaces, so the typed object arguments are empty:
// each row passes empty pointers there, written E.
const Row kRows[] = {
    {"ReferenceInfo()", [] { return AsObject(CreateAdditionalParameterReferenceInfo()); },
     GetAdditionalParameterReferenceInfoGuid(), "-"},
    {"TOF1()", [] { return AsObject(CreateCalibrationConstantsFunctionalTOF1()); },
     GetCalibrationConstantsFunctionalTOF1Guid(), "-"},
    {"TOF1TC()",
     [] { return AsObject(CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation()); },
     GetCalibrationConstantsFunctionalTOF1TemperatureCompensationGuid(), "-"},
    {"TOF2()", [] { return AsObject(CreateCalibrationConstantsFunctionalTOF2()); },
     GetCalibrationConstantsFunctionalTOF2Guid(), "-"},
    {"TOF2TC()",
     [] { return AsObject(CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation()); },
     GetCalibrationConstantsFunctionalTOF2TemperatureCompensationGuid(), "-"},
    {"PhysicalTessara()", [] { return AsObject(CreateCalibrationConstantsPhysicalTessara()); },
     GetCalibrationConstantsPhysicalTessaraGuid(), "-"},
    {"PhysicalLinear()", [] { return AsObject(CreateCalibrationConstantsPhysicalLinear()); },
     GetCalibrationConstantsPhysicalLinearGuid(), "-"},
    {"PhysicalTOF()", [] { return AsObject(CreateCalibrationConstantsPhysicalTOF()); },
     GetCalibrationConstantsPhysicalTOFGuid(), "-"},
    {"IndexBoundsChecker()",
     [] { return AsObject(CreateCalibrationTransformatorIndexBoundsChecker()); },
     GetCalibrationTransformatorIndexBoundsCheckerGuid(), "-"},
    {"TransformatorFactory()", [] { return AsObject(CreateCalibrationTransformatorFactory()); },
     GetCalibrationTransformatorFactoryGuid(), "-"},
    {"TOF1(3)", [] { return AsObject(CreateCalibrationConstantsFunctionalTOF1(1.5, 2.5, 3.5)); },
     GetCalibrationConstantsFunctionalTOF1Guid(), "R1.5 R2.5 R3.5"},
    {"TOF1(4)", [] { return AsObject(CreateCalibrationConstantsFunctionalTOF1(1.5, 2.5, 3.5, 4)); },
     GetCalibrationConstantsFunctionalTOF1Guid(), "R1.5 R2.5 R3.5 I4"},
    {"TOF2(5)", [] { return AsObject(CreateCalibrationConstantsFunctionalTOF2(1, 2, 3, 4, 5)); },
     GetCalibrationConstantsFunctionalTOF2Guid(), "R1 R2 R3 R4 R5"},
    {"TOF1TC(5)",
     [] {
         // The braced pair travels as a single array element, not as two reals, and the final 6
         // goes as an integer: five arguments give the five elements R1 R2 R3 A(20;21;) I6.
         return AsObject(
             CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(1, 2, 3, {20, 21}, 6));
     },
     GetCalibrationConstantsFunctionalTOF1TemperatureCompensationGuid(), "R1 R2 R3 A(20;21;) I6"},
    {"TOF1TC(6)",
     [] {
         // The second braced list selects the longer overload. The lists hold different values, 20
         // and 0.5, so exchanging them would change the recorded text.
         return AsObject(CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(
             1, 2, 3, {20}, {0.5}, 6));
     },
     GetCalibrationConstantsFunctionalTOF1TemperatureCompensationGuid(),
     "R1 R2 R3 A(20;) A(0.5;) I6"},
    {"TOF2TC(7)",
     [] {
         // Five reals come before the array here, against three for TOF1; distinct values from 1
         // to 5 make any change of order visible.
         return AsObject(CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(
             1, 2, 3, 4, 5, {20}, 6));
     },
     GetCalibrationConstantsFunctionalTOF2TemperatureCompensationGuid(),
     "R1 R2 R3 R4 R5 A(20;) I6"},
    {"TOF2TC(8)",
     [] {
         // Same leading values as the row above, with the second array placed between the first
         // one and the integer, which stays last.
         return AsObject(CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(
             1, 2, 3, 4, 5, {20}, {0.5}, 6));
     },
     GetCalibrationConstantsFunctionalTOF2TemperatureCompensationGuid(),
     "R1 R2 R3 R4 R5 A(20;) A(0.5;) I6"},
    {"PhysicalTOF(2)", [] { return AsObject(CreateCalibrationConstantsPhysicalTOF(0.25, 0.5)); },
     GetCalibrationConstantsPhysicalTOFGuid(), "R0.25 R0.5"},
    {"PhysicalTessara(2)",
     [] { return AsObject(CreateCalibrationConstantsPhysicalTessara(0.25, 0.5)); },
     GetCalibrationConstantsPhysicalTessaraGuid(), "R0.25 R0.5"},
    // key1 first, then key0: the bytes go on in the order given.
    {"ReferenceInfo(4)",
     [] { return AsObject(CreateAdditionalParameterReferenceInfo(1, 2, 3, 4)); },
     GetAdditionalParameterReferenceInfoGuid(), "B1 B2 B3 B4"},
    {"PolynomialHPC(5)",
     [] {
         // The literals are integers but are recorded as R3 R4 R100 R2000: the kind of an element
         // follows the helper's parameter type, not the way the argument is written at the call.
         return AsObject(CreateCalibrationPolynomialHPC({1, 2}, 3, 4, 100, 2000));
     },
     GetCalibrationPolynomialHPCGuid(), "A(1;2;) R3 R4 R100 R2000"},
    {"TOF2Cubic",
     [] { return AsObject(CreateCalibrationTransformatorTOF2Cubic(kTof2, kPhysical)); },
     GetCalibrationTransformatorTOF2CubicGuid(), "E E"},
    {"TOF2Linear",
     [] { return AsObject(CreateCalibrationTransformatorTOF2Linear(kTof2, kPhysical)); },
     GetCalibrationTransformatorTOF2LinearGuid(), "E E"},
    {"TOF2Quadratic",
     [] { return AsObject(CreateCalibrationTransformatorTOF2Quadratic(kTof2, kPhysical)); },
     GetCalibrationTransformatorTOF2QuadraticGuid(), "E E"},
    {"TOFLinear",
     [] { return AsObject(CreateCalibrationTransformatorTOFLinear(kTof1, kPhysical)); },
     GetCalibrationTransformatorTOFLinearGuid(), "E E"},
    {"TOFQuadratic",
     [] { return AsObject(CreateCalibrationTransformatorTOFQuadratic(kTof1, kPhysical)); },
     GetCalibrationTransformatorTOFQuadraticGuid(), "E E"},
    {"HPC(2)",
     [] {
         // The pointers are empty but typed, which is what picks the overload. Both still have to
         // arrive as elements, giving E E.
         return AsObject(CreateCalibrationTransformatorHPC(CVUKPtr<ICalibrationTransformator>(),
                                                           CVUKPtr<ICalibrationPolynomialHPC>()));
     },
     GetCalibrationTransformatorHPCGuid(), "E E"},
    {"HPC(1)",
     [] {
         // The one-argument overload passes one element; it does not fill the missing
         // transformator with an empty pointer, which would read E E.
         return AsObject(CreateCalibrationTransformatorHPC(CVUKPtr<ICalibrationPolynomialHPC>()));
     },
     GetCalibrationTransformatorHPCGuid(), "E"},
    {"RawBoundsChecker()",
     [] { return AsObject(CreateCalibrationTransformatorRawBoundsChecker()); },
     GetCalibrationTransformatorRawBoundsCheckerGuid(), "-"},
    {"RawBoundsChecker(3)",
     [] {
         // An empty object followed by reals shows that the empty argument keeps its place in
         // front and does not shift the bounds forward.
         return AsObject(CreateCalibrationTransformatorRawBoundsChecker(
             CVUKPtr<ICalibrationTransformator>(), 1000.0, 2000.5));
     },
     GetCalibrationTransformatorRawBoundsCheckerGuid(), "E R1000 R2000.5"},
};

// Each row is run against a recorder of its own, and the recorded request is compared with the
// row's GUID, the common version and the text of its elements.
TEST(TypedCreationHelpers, EachPassesItsGuidVersionAndElements) {
    for (const Row& row : kRows) {
        // Nothing hands the recorder to the helper, so it must already exist when row.call() runs.
        // A new one for each row also makes the call count start at zero.
        QelTest::RecordingFactory recorder; // answers with an object of another class
        // The object that comes back lacks the interface the helper asks for, so the helper's cast
        // fails and the result is empty rather than a pointer of the wrong type.
        EXPECT_FALSE(row.call()) << row.helper;
        // Fatal because calls[0] is read next; exactly one call also rules out a helper that tries
        // a second creation after the failed cast.
        ASSERT_EQ(recorder.calls.size(), 1u) << row.helper;
        const auto& call = recorder.calls[0];
        EXPECT_EQ(call.guid, row.guid) << row.helper;
        EXPECT_EQ(call.version, "2.1.73.0") << row.helper;
        // The conversion to std::string makes this compare characters; two const char pointers
        // would be compared by address.
        if (std::string(row.elements) == "-")
            EXPECT_FALSE(call.withArguments) << row.helper;
        else
            EXPECT_EQ(Describe(call.args), row.elements) << row.helper;
    }
}

// The table above takes its expected GUIDs from these same getters and so could not notice a wrong
// value in one. Here some of them are checked against literal text, including the utilities GUID,
// which no row uses.
TEST(TypedCreationHelpers, GettersReturnTheClassGuids) {
    EXPECT_EQ(Veln::VUK::GuidToText(GetCalibrationConstantsFunctionalFTMS04Guid()),
              "12c63c24-3964-4e8e-b5ab-748d91d6a868");
    EXPECT_EQ(Veln::VUK::GuidToText(GetCalibrationUtilitiesGuid()),
              "f8685400-4c27-424a-9d4e-9f02d2ee53ca");
    EXPECT_EQ(Veln::VUK::GuidToText(GetCalibrationTransformatorHPCGuid()),
              "474377bb-9b16-4ca3-83b4-83dc5a2ece16");
}

// The rows above can pass only empty objects, so this one goes through the general creation
// function with live probes. It shows that arguments arrive in order and uncopied.
TEST(TypedCreationHelpers, ObjectArgumentsAreTheSameObjects) {
    QelTest::RecordingFactory recorder;
    // The result is ignored; only the recorded request matters.
    CreateComponentWithArgs<IObject>(GetCalibrationTransformatorVANE1Guid(), kX, kY);
    ASSERT_EQ(recorder.calls.size(), 1u);
    // A copy of a probe would have another identity and read as a question mark, and exchanged
    // arguments would read Y X.
    EXPECT_EQ(Describe(recorder.calls[0].args), "X Y");
}

} // namespace
