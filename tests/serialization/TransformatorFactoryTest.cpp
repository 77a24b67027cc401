// The transformator factory's choice and decoration, its plain-number TOF operations, AttachHPC,
// and the serializer object's own operations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Transformation/CalibrationTransformatorFactoryImpl.h"
#include "Transformation/CalibrationTransformatorFactorySerializationImpl.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreationHelpers.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

CVUKPtr<ICalibrationTransformatorFactory> Factory() {
    return CreateCalibrationTransformatorFactory();
}

// Only d2 varies between the tests because it decides between the linear and the quadratic law; d0
// 0, d1 2000 and mode 1 stay fixed.
CVUKPtr<ICalibrationConstantsFunctional> TOF1(double d2) {
    return CreateCalibrationConstantsFunctionalTOF1(0.0, 2000.0, d2, 1);
}

CVUKPtr<ICalibrationConstantsPhysical> PhysicalTOF() {
    return CreateCalibrationConstantsPhysicalTOF(10.0, 2.0);
}

CVUKPtr<ICalibrationPolynomialHPC> HPCPolynomial() {
    return CreateCalibrationPolynomialHPC(std::vector<double>{0.5, 0.25}, 0.0, 0.0, 100.0, 300.0);
}

// An empty pointer becomes "(none)", so a creation that returned nothing shows up as a plain name
// mismatch instead of a call through an empty pointer.
std::string TypeName(const CVUKPtr<ICalibrationTransformator>& t) {
    return t ? t->GetType()->GetName() : "(none)";
}

const std::string kTOFLinear = "Veln.QEL.Transformation.CalibrationTransformatorTOFLinear";
const std::string kTOFQuadratic = "Veln.QEL.Transformation.CalibrationTransformatorTOFQuadratic";
const std::string kHPC = "Veln.QEL.Transformation.CalibrationTransformatorHPC";
// This is a macro and not a constant so that it can be joined with a following literal at compile
// time. Where the function name is known only at run time, it has to be turned into a std::string
// first.
#define FACTORY_FN "Veln::QEL::Transformation::CalibrationTransformatorFactory::"

} // namespace

TEST(TransformatorFactory, TOFLawChosenByTheQuadraticTerm) {
    const struct {
        double d2;
        // The member is a reference, so it has to be bound to a string that outlives the table, as
        // the namespace-level constants do.
        const std::string& type;
    } cases[] = {{0.0, kTOFLinear},
                 {-0.0, kTOFLinear},
                 {1e-300, kTOFQuadratic},
                 {0.5, kTOFQuadratic},
                 {std::numeric_limits<double>::quiet_NaN(), kTOFQuadratic}};
    const auto factory = Factory();
    for (const auto& c : cases)
        EXPECT_EQ(TypeName(factory->CreateTransformator(TOF1(c.d2), PhysicalTOF())), c.type)
            << c.d2;
}

// TOF1 constants raise at 63 both for physical constants of another kind and for none at all.
// Without functional constants there is nothing to choose a law by, and the call ends at 117 even
// though the physical constants are valid.
TEST(TransformatorFactory, MismatchedOrUnknownConstantsRaise) {
    const auto factory = Factory();
    const auto tessara = CreateComponentWithArgs<ICalibrationConstantsPhysical>(
        GetCalibrationConstantsPhysicalTessaraGuid(), 1.0, 2.0);
    // If this creation failed unnoticed, the first case would pass an empty pointer, become the
    // same as the second one, and still succeed.
    ASSERT_TRUE(tessara);
    const struct {
        const char* what;
        CVUKPtr<ICalibrationConstantsFunctional> functional;
        CVUKPtr<ICalibrationConstantsPhysical> physical;
        int line;
        const char* message;
    } cases[] = {
        {"TOF1 with Tessara physical", TOF1(0.0), tessara, 63,
         "invalid calibration constants: types differ"},
        {"TOF1 without physical", TOF1(0.0), {}, 63, "invalid calibration constants: types differ"},
        {"no functional", {}, PhysicalTOF(), 117, "invalid transformator: type unknown"},
    };
    for (const auto& c : cases) {
        const auto e =
            QelTest::CatchVukError([&] { factory->CreateTransformator(c.functional, c.physical); });
        EXPECT_EQ(e.line, c.line) << c.what;
        EXPECT_EQ(e.message, c.message) << c.what;
        EXPECT_EQ(e.source, "CalibrationTransformatorFactoryImpl") << c.what;
        EXPECT_EQ(e.function, FACTORY_FN "CreateTransformator") << c.what;
    }
}

TEST(TransformatorFactory, TOFChoosersCalledDirectlyCheckTheirView) {
    // The choosers are reached directly too; constants without their view are refused, never
    // used through an empty view.
    const auto owner = Factory();
    // The choosers are called on the implementation class, hence the cast from the interface. The
    // raw pointer holds no reference of its own, so owner has to stay alive as long as factory is
    // used.
    auto* factory = dynamic_cast<CalibrationTransformatorFactory*>(owner.operator->());
    ASSERT_NE(factory, nullptr);
    const auto tessara = CreateComponentWithArgs<ICalibrationConstantsFunctional>(
        GetCalibrationConstantsFunctionalTessaraGuid(), 0.0, 1.0);
    ASSERT_TRUE(tessara);
    const struct {
        const char* chooser;
        int line;
        const char* message;
        // Both choosers share this signature, so one loop can call them through a member pointer.
        CVUKPtr<ICalibrationTransformator> (CalibrationTransformatorFactory::*create)(
            CVUKPtr<ICalibrationConstantsFunctional>, CVUKPtr<ICalibrationConstantsPhysical>);
    } cases[] = {
        {"CreateTransformatorTof", 166, "ICalibrationConstantsFunctionalTOF1Ptr",
         &CalibrationTransformatorFactory::CreateTransformatorTof},
        {"CreateTransformatorTof2", 181, "ICalibrationConstantsFunctionalTOF2Ptr",
         &CalibrationTransformatorFactory::CreateTransformatorTof2},
    };
    for (const auto& c : cases) {
        // The parentheses around factory->*c.create are required, since the call operator binds
        // tighter than ->*. The physical constants are of the right kind, so the refusal comes
        // from the functional ones.
        const auto e =
            QelTest::CatchVukError([&] { (factory->*c.create)(tessara, PhysicalTOF()); });
        EXPECT_EQ(e.line, c.line) << c.chooser;
        // The message is the name of the view that the constants lack.
        EXPECT_EQ(e.message, c.message) << c.chooser;
        EXPECT_EQ(e.function, std::string(FACTORY_FN) + c.chooser) << c.chooser;
    }
    // TOF1 constants have no TOF2 view either.
    EXPECT_EQ(QelTest::CatchVukError([&] {
                  factory->CreateTransformatorTof2(TOF1(0.0), PhysicalTOF());
              }).line,
              181);
}

// The form with three arguments builds the plain transformator first and then puts the HPC layer
// around it, with use switched on. An empty additional parameter raises and does not fall back to
// the undecorated transformator.
TEST(TransformatorFactory, DecorationNeedsAnHPCPolynomial) {
    const auto factory = Factory();
    const auto decorated = factory->CreateTransformator(TOF1(0.5), PhysicalTOF(), HPCPolynomial());
    EXPECT_EQ(TypeName(decorated), kHPC);
    CVUKDynPtr<ICalibrationTransformatorHPC> layer(decorated);
    EXPECT_TRUE(layer->GetUse());
    EXPECT_EQ(TypeName(layer->GetDecoratee()), kTOFQuadratic);
    const auto e = QelTest::CatchVukError([&] {
        factory->CreateTransformator(TOF1(0.5), PhysicalTOF(), CVUKPtr<IAdditionalParameter>());
    });
    EXPECT_EQ(e.line, 148);
    // The message is the same one that missing functional constants give, so the function name and
    // the place, 148, are what identify the decoration step.
    EXPECT_EQ(e.function, FACTORY_FN "CreateDecoratedTransformator");
    EXPECT_EQ(e.message, "invalid transformator: type unknown");
}

// The plain-number form takes offset, step, d0, d1 and d2 in this order. It chooses the law by d2
// as the constants form does: 0.0 gives the linear one and 1e-6 the quadratic one.
TEST(TransformatorFactory, TOFFromPlainNumbers) {
    const auto factory = Factory();
    EXPECT_EQ(TypeName(factory->CreateTransformatorTof(10.0, 2.0, 0.0, 2000.0, 0.0)), kTOFLinear);
    const auto quadratic = factory->CreateTransformatorTof(10.0, 2.0, 0.0, 2000.0, 1e-6);
    EXPECT_EQ(TypeName(quadratic), kTOFQuadratic);
    // With use off the HPC variant converts exactly like the plain operation.
    const auto off = factory->CreateTransformatorTof(10.0, 2.0, 0.0, 2000.0, 1e-6, {0.5, 0.25}, 0.0,
                                                     0.0, 100.0, 300.0, false);
    // The layer is present even with use off; the flag only decides whether its correction is
    // applied.
    EXPECT_EQ(TypeName(off), kHPC);
    EXPECT_FALSE(CVUKDynPtr<ICalibrationTransformatorHPC>(off)->GetUse());
    // EXPECT_EQ compares the doubles exactly, so a switched-off layer may not introduce even a
    // rounding difference.
    for (int index : {0, 100, 5000})
        EXPECT_EQ(off->IndexToMass(index), quadratic->IndexToMass(index)) << index;
    const auto on = factory->CreateTransformatorTof(10.0, 2.0, 0.0, 2000.0, 1e-6, {0.5, 0.25}, 0.0,
                                                    0.0, 100.0, 300.0, true);
    EXPECT_TRUE(CVUKDynPtr<ICalibrationTransformatorHPC>(on)->GetUse());
    // The reserved operations return an empty pointer and do not raise.
    EXPECT_FALSE(factory->CreateTransformatorReserved1());
    EXPECT_FALSE(factory->CreateTransformatorReserved2());
}

TEST(TransformatorFactory, AttachHPCReusesALayerThatIsThere) {
    const auto factory = Factory();
    const auto base = factory->CreateTransformator(TOF1(0.0), PhysicalTOF());
    const auto first = AttachHPC(base, HPCPolynomial());
    EXPECT_EQ(TypeName(first->GetDecoratee()), kTOFLinear);
    const auto other =
        CreateCalibrationPolynomialHPC(std::vector<double>{1.0}, 0.0, 0.0, 10.0, 20.0);
    // The layer itself is passed as the base. AttachHPC then replaces the polynomial in that
    // object and returns it, so the holder of first sees the new coefficients too.
    const auto second = AttachHPC(CVUKDynPtr<ICalibrationTransformator>(first), other);
    EXPECT_TRUE(second.IsSameObject(first)) << "no second layer";
    EXPECT_EQ(second->GetHPCPolynomial()->GetCoefficients(), std::vector<double>{1.0});
}

TEST(SerializerObject, CloneSharesTheFactoryAndCreationTakesNoArguments) {
    CVUKDynPtr<CalibrationTransformatorFactorySerialization> serializer(
        CreateComponent<IObject>(kCalibrationTransformatorFactorySerializationGuid));
    ASSERT_TRUE(serializer);
    CVUKDynPtr<CalibrationTransformatorFactorySerialization> clone(serializer->Clone());
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->GetFactory().IsSameObject(serializer->GetFactory()));
    // A superfluous argument makes the creation return an empty pointer instead of raising, so a
    // caller has to test the result.
    EXPECT_FALSE(
        CreateComponentWithArgs<IObject>(kCalibrationTransformatorFactorySerializationGuid, 1.0));
    EXPECT_FALSE(CreateComponentWithArgs<IObject>(GetCalibrationTransformatorFactoryGuid(), 1.0));
    // There is nothing to compare here: the call with two empty arguments passes as long as it
    // does not raise.
    serializer->SetTemperatureCompensator({}, {});
}
