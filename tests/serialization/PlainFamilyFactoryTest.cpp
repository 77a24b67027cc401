// The transformator factory's choice for the TOF2, Tessara and Linear families, and the HPC layer's
// default decoratee.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Transformation/CalibrationTransformatorFactoryImpl.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreationHelpers.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

// A null pointer gives "(none)", so a factory that returned nothing would show up as a readable
// mismatch of names rather than end the run on a dereference.
std::string TypeName(const CVUKPtr<ICalibrationTransformator>& t) {
    return t ? t->GetType()->GetName() : "(none)";
}

// GetName() reports the namespace with dots, so the short class names of the tables are completed
// here; Class("CalibrationTransformatorLinear") gives
// "Veln.QEL.Transformation.CalibrationTransformatorLinear".
std::string Class(const char* name) {
    return std::string("Veln.QEL.Transformation.") + name;
}

// NaN compares false with every number, so a NaN term shows on which side of a comparison the
// choice of the law falls when the comparison cannot hold.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The first two arguments stay fixed, because the choice tested here turns on d2, d3 and the shift
// alone.
CVUKPtr<ICalibrationConstantsFunctional> TOF2(double d2, double d3, double shift) {
    return CreateCalibrationConstantsFunctionalTOF2(0.0, 2000.0, d2, d3, shift);
}
// The creation helper is given q0 and q1; q2, the term that decides between the linear and the
// quadratic law, is set afterwards.
CVUKPtr<ICalibrationConstantsFunctional> Tessara(double q1, double q2) {
    auto tessara = CreateCalibrationConstantsFunctionalTessara(0.5, q1);
    tessara->SetQ2(q2);
    return tessara;
}
// Offset 10 and step 2 give the axis raw = 10 + 2 * index, which the conversion check at the end
// of LawChosenFromTheConstants relies on.
CVUKPtr<ICalibrationConstantsPhysical> PhysicalTOF() {
    return CreateCalibrationConstantsPhysicalTOF(10.0, 2.0);
}
CVUKPtr<ICalibrationConstantsPhysical> PhysicalTessara() {
    return CreateCalibrationConstantsPhysicalTessara(1.0, 2.0);
}
CVUKPtr<ICalibrationConstantsPhysical> PhysicalLinear() {
    return CreateCalibrationConstantsPhysicalLinear();
}

// A macro rather than a constant, so that the preprocessor's literal can be joined with the method
// name beside it into one string.
#define FACTORY_FN "Veln::QEL::Transformation::CalibrationTransformatorFactory::"

} // namespace

TEST(PlainFamilyFactory, LawChosenFromTheConstants) {
    const auto factory = CreateCalibrationTransformatorFactory();
    // Converted to the base interface once, so that the same constants serve three rows of the
    // table and the conversion check after the loop.
    const auto linearConstants = CVUKPtr<ICalibrationConstantsFunctional>(
        CreateCalibrationConstantsFunctionalLinear(1.0, 2.0));
    // For TOF2 the cubic terms outrank d2: with d2 0.5 and d3 1e-12 the cubic law is expected, so
    // even a tiny d3 counts. Negative zeros count as zero, and NaN counts as a term that is
    // present. For Tessara the limit carries the sign of q1: with q1 -1 and q2 0 the test reads
    // -1e-9 >= 0, which fails, so the quadratic law is taken although q2 is zero. With both zero,
    // 0 >= 0 holds and the law is linear.
    const struct {
        const char* what;
        CVUKPtr<ICalibrationConstantsFunctional> functional;
        CVUKPtr<ICalibrationConstantsPhysical> physical;
        std::string type;
    } cases[] = {
        {"TOF2 all zero", TOF2(0, 0, 0), PhysicalTOF(),
         Class("CalibrationTransformatorTOF2Linear")},
        {"TOF2 -0.0 terms", TOF2(-0.0, -0.0, -0.0), PhysicalTOF(),
         Class("CalibrationTransformatorTOF2Linear")},
        {"TOF2 d2", TOF2(0.5, 0, 0), PhysicalTOF(), Class("CalibrationTransformatorTOF2Quadratic")},
        {"TOF2 d2 NaN", TOF2(kNaN, 0, 0), PhysicalTOF(),
         Class("CalibrationTransformatorTOF2Quadratic")},
        {"TOF2 shift", TOF2(0, 0, 1.0), PhysicalTOF(), Class("CalibrationTransformatorTOF2Cubic")},
        {"TOF2 d3", TOF2(0.5, 1e-12, 0), PhysicalTOF(), Class("CalibrationTransformatorTOF2Cubic")},
        {"TOF2 d3 NaN", TOF2(0, kNaN, 0), PhysicalTOF(),
         Class("CalibrationTransformatorTOF2Cubic")},
        // Tessara: linear when 1e-9 * q1 >= |q2|.
        {"Tessara q2 at the limit", Tessara(1.0, 1e-9), PhysicalTessara(),
         Class("CalibrationTransformatorTessaraLinear")},
        {"Tessara q2 -limit", Tessara(1.0, -1e-9), PhysicalTessara(),
         Class("CalibrationTransformatorTessaraLinear")},
        {"Tessara q2 above", Tessara(1.0, 1.0000001e-9), PhysicalTessara(),
         Class("CalibrationTransformatorTessaraQuadratic")},
        {"Tessara negative q1", Tessara(-1.0, 0.0), PhysicalTessara(),
         Class("CalibrationTransformatorTessaraQuadratic")},
        {"Tessara all zero", Tessara(0.0, 0.0), PhysicalTessara(),
         Class("CalibrationTransformatorTessaraLinear")},
        {"Tessara NaN", Tessara(kNaN, 0.0), PhysicalTessara(),
         Class("CalibrationTransformatorTessaraQuadratic")},
        // Linear takes any physical constants with a raw axis.
        {"Linear, Linear physical", linearConstants, PhysicalLinear(),
         Class("CalibrationTransformatorLinear")},
        {"Linear, TOF physical", linearConstants, PhysicalTOF(),
         Class("CalibrationTransformatorLinear")},
        {"Linear, Tessara physical", linearConstants, PhysicalTessara(),
         Class("CalibrationTransformatorLinear")},
    };
    for (const auto& c : cases) {
        const auto t = factory->CreateTransformator(c.functional, c.physical);
        // Comparing names rather than casting makes a failure print the class that was chosen next
        // to the expected one.
        EXPECT_EQ(TypeName(t), c.type) << c.what;
    }
    // The chosen object converts with the constants given: Linear on the TOF axis 10 + 2 i,
    // mass = 2 * raw + 1, so index 3 is 2 * 16 + 1.
    EXPECT_EQ(factory->CreateTransformator(linearConstants, PhysicalTOF())->IndexToMass(3), 33.0);
}

TEST(PlainFamilyFactory, PhysicalConstantsOfAnotherFamilyRaise) {
    const auto factory = CreateCalibrationTransformatorFactory();
    // The rows share message and function, so the line is what tells the families apart: 48 for
    // TOF2, 93 for Tessara, 108 for Linear. An empty physical pointer must raise the same error as
    // constants of the wrong family. Linear appears just with the empty pointer, since it accepts
    // the physical constants of the other families.
    const struct {
        const char* what;
        CVUKPtr<ICalibrationConstantsFunctional> functional;
        CVUKPtr<ICalibrationConstantsPhysical> physical;
        int line;
    } cases[] = {
        {"TOF2 with Tessara physical", TOF2(0, 0, 0), PhysicalTessara(), 48},
        {"TOF2 without physical", TOF2(0, 0, 0), {}, 48},
        {"Tessara with TOF physical", Tessara(1, 0), PhysicalTOF(), 93},
        {"Tessara with Linear physical", Tessara(1, 0), PhysicalLinear(), 93},
        {"Linear without physical",
         CVUKPtr<ICalibrationConstantsFunctional>(CreateCalibrationConstantsFunctionalLinear()),
         {},
         108},
    };
    for (const auto& c : cases) {
        const auto e =
            QelTest::CatchVukError([&] { factory->CreateTransformator(c.functional, c.physical); });
        EXPECT_EQ(e.line, c.line) << c.what;
        EXPECT_EQ(e.message, "invalid calibration constants: types differ") << c.what;
        EXPECT_EQ(e.function, FACTORY_FN "CreateTransformator") << c.what;
    }
}

TEST(PlainFamilyFactory, DecoratedWithAnHPCLayer) {
    const auto factory = CreateCalibrationTransformatorFactory();
    const auto polynomial =
        CreateCalibrationPolynomialHPC(std::vector<double>{0.5, 0.25}, 0.0, 0.0, 100.0, 300.0);
    // With q1 1 and q2 0.5 the limit 1e-9 is far exceeded, so the quadratic law is expected
    // beneath the layer; passing a polynomial must not change the choice made for the inner
    // transformator.
    const auto decorated =
        factory->CreateTransformator(Tessara(1.0, 0.5), PhysicalTessara(), polynomial);
    // The factory returns the general transformator interface; the dynamic cast gives null if the
    // outermost object is no HPC layer, and the assertion then stops the test before
    // GetDecoratee() is called.
    CVUKDynPtr<ICalibrationTransformatorHPC> layer(decorated);
    ASSERT_TRUE(layer);
    EXPECT_EQ(TypeName(layer->GetDecoratee()), Class("CalibrationTransformatorTessaraQuadratic"));
}

TEST(PlainFamilyFactory, ADefaultHPCLayerDecoratesALinearTransformator) {
    // Created by class GUID without arguments, so the decoratee found below was supplied by the
    // layer itself.
    const auto layer =
        CreateComponent<ICalibrationTransformatorHPC>(GetCalibrationTransformatorHPCGuid());
    ASSERT_TRUE(layer);
    const auto decoratee = layer->GetDecoratee();
    EXPECT_EQ(TypeName(decoratee), Class("CalibrationTransformatorLinear"));
    // Default Linear constants: mass = raw = index.
    EXPECT_EQ(decoratee->IndexToMass(42), 42.0);
}

TEST(PlainFamilyFactory, TessaraAndLinearFromPlainNumbers) {
    const auto factory = CreateCalibrationTransformatorFactory();
    // Tessara: q0 0, q1 1, q2 0 on raw = (offset + i) / scale = (2 + i) / 4, so mass = raw.
    const auto trap = factory->CreateTransformatorTrap(2.0, 4.0);
    EXPECT_EQ(TypeName(trap), Class("CalibrationTransformatorTessaraLinear"));
    // Index 6 gives (2 + 6) / 4 = 2. These numbers are exact in binary, so the comparison needs no
    // tolerance.
    EXPECT_EQ(trap->IndexToMass(6), 2.0);
    // Linear: mass = 0.5 * raw + 100 on the default axis raw = index.
    const auto linear = factory->CreateTransformatorLinear(100.0, 0.5);
    EXPECT_EQ(TypeName(linear), Class("CalibrationTransformatorLinear"));
    // 0.5 * 10 + 100 = 105; note that the offset comes before the slope in the argument list.
    EXPECT_EQ(linear->IndexToMass(10), 105.0);
    // With the HPC values: a layer over the same transformator, its use flag as given; switched
    // off it converts as the transformator beneath.
    for (bool use : {false, true}) {
        // The braces are the polynomial's coefficients, followed by its two further terms, the
        // mass range 100 to 300 and the use flag.
        const auto layered = factory->CreateTransformatorLinear(100.0, 0.5, {0.5, 0.25}, 0.0, 0.0,
                                                                100.0, 300.0, use);
        CVUKDynPtr<ICalibrationTransformatorHPC> layer(layered);
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->GetUse(), use);
        EXPECT_EQ(TypeName(layer->GetDecoratee()), Class("CalibrationTransformatorLinear"));
        if (!use) {
            // Checked through the layer, not the decoratee, so it shows that a switched-off layer
            // passes the plain value on. With the layer on, no converted value is checked here.
            EXPECT_EQ(layered->IndexToMass(10), 105.0);
        }
    }
}
