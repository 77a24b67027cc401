// What the TOF transformators hand the serializer: type codes, prefix and the text type part.
#include "EngineFixtures.h"
#include "support/VukErrorCapture.h"

#include "interfaces/QEL/ICalibrationSerializationTransformators.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using namespace EngineTest;

// Builds TOF transformators for the linear and quadratic laws, gives them plain or
// temperature-compensated constants and checks what comes out of the serialization interface they
// are cast to. SerializeDataToString appends the type part alone, while SerializeToString replaces
// the string with the whole text, which ends in that same part. Both the type code and the leading
// tag follow the functional constants held at the time of the call.
CVUKDynPtr<ICalibrationSerializationTransformators>
Serialization(const CVUKPtr<ICalibrationTransformator>& tof) {
    return CVUKDynPtr<ICalibrationSerializationTransformators>(tof);
}

// Unlike the TOF2 codes these do not add up: plain is 1, compensation alone 3, a reference alone
// 4, and both together 2. Each pair therefore needs its own case.
TEST(TOFSerialization, TypeCodeFromCompensationAndReference) {
    ASSERT_TRUE(QelTest::RegisteredClassFactory());
    const CVUKPtr<IAdditionalParameter> none;
    const CVUKPtr<IAdditionalParameter> reference = MakeReferenceInfo();
    const CVUKPtr<IAdditionalParameter> otherParameter(
        CreateComponent<IAdditionalParameter>(GetCalibrationPolynomialHPCGuid()));
    const CVUKPtr<ICalibrationConstantsFunctional> plain(MakeTOF1(1, 1, 0));
    const CVUKPtr<ICalibrationConstantsFunctional> compensated = MakeCompensatedTOF1(1, 1, 0);
    const struct {
        CVUKPtr<ICalibrationConstantsFunctional> functional;
        CVUKPtr<IAdditionalParameter> additional;
        int code;
    } cases[] = {{plain, none, 1},
                 {plain, reference, 4},
                 {compensated, none, 3},
                 {compensated, reference, 2},
                 {plain, otherParameter, 1}};
    for (Law law : {Law::Linear, Law::Quadratic})
        for (const auto& c : cases) {
            // The plain constants made here are replaced on the next line; only the law matters.
            auto tof = MakeTOF(law, 1, 1);
            tof->SetFunctionalConstants(c.functional);
            tof->SetAdditionalParameter(c.additional);
            EXPECT_EQ(Serialization(tof)->GetSerializationType(), c.code);
        }
}

TEST(TOFSerialization, TypePartIsPrefixPhysicalAndFunctionalText) {
    for (Law law : {Law::Linear, Law::Quadratic}) {
        // The functional object is created first with its own four arguments, then passed ahead of
        // the physical one.
        auto tof = CreateComponentWithArgs<ICalibrationTransformator>(
            GuidOf(law),
            CreateComponentWithArgs<ICalibrationConstantsFunctionalTOF1>(
                GetCalibrationConstantsFunctionalTOF1Guid(), 1.5, 2.0, 0.25, 3),
            MakePhysicalTOF(5, 2));
        EXPECT_EQ(Serialization(tof)->GetPrefix(), "V3.0CTOFCalibrationConstants");
        std::string text = "x";
        Serialization(tof)->SerializeDataToString(text);
        // Physical 5 2 comes before functional 1.5 2 0.25 3, although creation takes them in the
        // other order.
        EXPECT_EQ(text, "xV3.0CTOFCalibrationConstants 5 2 1.5 2 0.25 3  ");
    }
}

TEST(TOFSerialization, CompensatedConstantsWriteTheirTagFirst) {
    auto tof = MakeTOF(Law::Quadratic, 1, 1, 0, 5, 2);
    // Only the functional constants are swapped, so the physical pair 5 2 still follows the second
    // prefix.
    tof->SetFunctionalConstants(MakeCompensatedTOF1(1, 1, 0));
    std::string text;
    Serialization(tof)->SerializeDataToString(text);
    // D1 = 1e6 / c1 with the test utilities; the compensated text after the TOF1 text holds the
    // mode 2, the placeholder, the temperatures, the factors, c0 c1 c2 and the validity digit.
    EXPECT_EQ(text, "V1.0CTOFTemperatureCompensatedCalibrationConstants "
                    "V3.0CTOFCalibrationConstants 5 2 1 1000000 0 -1 2 V1.0VectorDouble 1 0 "
                    "V1.0VectorDouble 1 20 V1.0VectorDouble 0 1 1 0 0  ");
}

// Compensated constants are functional constants: a pointer to the compensation interface is
// handed to a transformator as it is, and reads the same functional part as any other view.
TEST(TOFSerialization, CompensatedConstantsAreFunctionalConstants) {
    // Checked when compiling: the implicit conversion needs one unambiguous, accessible base, and
    // the assignments below rely on it.
    static_assert(std::is_convertible_v<ICalibrationConstantsFunctionalTemperatureCompensation*,
                                        ICalibrationConstantsFunctional*>);
    const CVUKPtr<ICalibrationConstantsFunctionalTemperatureCompensation> compensated =
        CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation>(
            MakeCompensatedTOF1(1, 1, 0));
    const CVUKPtr<ICalibrationConstantsFunctional> functional(compensated);
    EXPECT_EQ(functional->GetCalibrationStrategy(), 9);
    // One functional part, shared with the TOF1 view.
    const CVUKDynPtr<ICalibrationConstantsFunctionalTOF1> tof1(functional);
    ASSERT_TRUE(tof1);
    // Both sides are compared as the same base type. Equal addresses mean the two views share one
    // base subobject; a second copy would have an address of its own.
    EXPECT_EQ(static_cast<ICalibrationConstantsFunctional*>(tof1.Get()), functional.Get());
    auto tof = MakeTOF(Law::Quadratic, 1, 1, 0, 5, 2);
    // Passed through the compensation interface without a cast, and still recognised as
    // compensated: code 3, as in the table of codes.
    tof->SetFunctionalConstants(compensated);
    EXPECT_EQ(Serialization(tof)->GetSerializationType(), 3);
}

TEST(TOFSerialization, WholeTextEndsWithTheTypePart) {
    auto tof = MakeTOF(Law::Linear, 10, 4, 0, 5, 2);
    std::string text = "replaced";
    Serialization(tof)->SerializeToString(text);
    std::string typePart;
    Serialization(tof)->SerializeDataToString(typePart);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // it also shows that the old contents are gone.
    EXPECT_EQ(text.rfind("V3.0CCalibrator ", 0), 0u) << text;
    // Guards the unsigned subtraction below, which would wrap for a shorter text and make substr
    // throw.
    ASSERT_GE(text.size(), typePart.size());
    EXPECT_EQ(text.substr(text.size() - typePart.size()), typePart);
}

} // namespace
