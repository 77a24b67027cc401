// Creation from plain numbers: every operation of the factory that takes numbers builds the stack
// its table names (classes from the outside in) and converts exactly as the same calibration
// built by hand from constants objects; each number reaches the field it names; AttachHPC reuses
// a layer that is already there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Transformation/CalibrationTransformatorFactoryImpl.h"
#include "interfaces/QEL/ICalibrationTransformatorDecorator.h"
#include "platform/Components/OutsideComponents.h"
#include "registry/TypedCreationHelpers.h"
#include "support/FrameworkEnvironment.h"
#include "support/RecordingFactory.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

using Doubles = std::vector<double>;
using Names = std::vector<std::string>;
using Transformator = CVUKPtr<ICalibrationTransformator>;

// The classes of a stack from the outside in, without the namespace.
Names StackOf(Transformator layer) {
    Names names;
    const std::string prefix = "Veln.QEL.Transformation.";
    // An empty pointer skips the loop and gives an empty list, which is what the table expects of
    // the two reserved operations.
    while (layer) {
        // The namespace is cut off by its length, 24 characters, without comparing it, so the
        // result is right only for classes of that namespace.
        names.push_back(layer->GetType()->GetName().substr(prefix.size()));
        CVUKDynPtr<ICalibrationTransformatorDecorator> decorator(layer);
        // A layer that is not a decorator is the innermost one; the empty pointer put in its place
        // ends the loop after its name has been taken.
        layer = decorator ? decorator->GetDecoratee() : Transformator();
    }
    return names;
}

// The TOF base values shared by the TOF-based operations: offset 10, step 0.5, d0 0, d1 2000,
// d2 1e-6 (the quadratic law).
constexpr double kOffset = 10.0, kStep = 0.5, kD0 = 0.0, kD1 = 2000.0, kD2 = 1e-6;
// The six HPC values.
const Doubles kHPCCoefficients{0.5, 0.25};
constexpr double kHPCC0 = 0.0, kHPCC2 = 0.0, kHPCMinMass = 1.0, kHPCMaxMass = 1e7;

// Names the quadratic class outright, where the factory chooses by d2. As kD2 is 1e-6 and not
// zero, both ways have to end in the same class.
Transformator TOFByHand() {
    return CreateCalibrationTransformatorTOFQuadratic(
        CreateCalibrationConstantsFunctionalTOF1(kD0, kD1, kD2),
        CreateCalibrationConstantsPhysicalTOF(kOffset, kStep));
}

// An HPC layer over `base`, built by hand with the six HPC values.
Transformator WithHPCByHand(const Transformator& base, bool use) {
    auto layer = CreateCalibrationTransformatorHPC(
        base,
        CreateCalibrationPolynomialHPC(kHPCCoefficients, kHPCC0, kHPCC2, kHPCMinMass, kHPCMaxMass));
    // Set for both values, since a new layer starts with the correction on: without this call the
    // "switched off" rows would be compared with a layer that still corrects.
    layer->SetUse(_Bool(use));
    return layer;
}

// The PSD values of operations 10 and 11 (classic polynomial): coefficients {2, 3, 4} in
// sqrt(mass), PSDValue0 1, PSDValue1 0.5, Parameter0 4, first and last index 1000 and 20000 (the
// TOF masses there, about 0.065 and 25, bound the polynomial's range).
const Doubles kPSDCoefficients{2.0, 3.0, 4.0};
// The three values differ from each other, so two of them swapped on the way to the polynomial
// show up in the field checks.
constexpr double kPSDValue0 = 1.0, kPSDValue1 = 0.5, kPSDParameter0 = 4.0;
// Given as integers, but the polynomial hands them back as the doubles 1000.0 and 20000.0 through
// GetParameter1 and GetParameter2.
constexpr int kPSDFirstIndex = 1000, kPSDLastIndex = 20000;
// Operations 13 and 14 (SPC/OCP polynomial) add the SPC/OCP value and the two lists.
const Doubles kSPCCoefficients{1.0, 2.0}, kOCPCoefficients{0.5, 0.25};
// Differs from the three PSD values 1, 0.5 and 4 that stand before it in the argument list, so a
// shift by one place is noticed.
constexpr double kSPCOCPValue = 2.0;

// The polynomial takes its coefficients first, while the factory operation takes them last. The
// two argument lists cannot be copied from one another.
Transformator PSDClassicByHand() {
    return CreateCalibrationTransformatorPSD(
        TOFByHand(),
        CreateCalibrationPolynomialPSDClassic(kPSDCoefficients, kPSDValue0, kPSDValue1,
                                              kPSDParameter0, kPSDFirstIndex, kPSDLastIndex));
}

// Both coefficient lists need the same length, as the polynomial refuses unequal ones. The SPC/OCP
// value goes between Parameter0 and the first index.
Transformator PSDSpcOcpByHand() {
    return CreateCalibrationTransformatorPSD(
        TOFByHand(), CreateCalibrationPolynomialPSDTORV(
                         kSPCCoefficients, kOCPCoefficients, kPSDValue0, kPSDValue1, kPSDParameter0,
                         kSPCOCPValue, kPSDFirstIndex, kPSDLastIndex));
}

// The VANE1 values of operations 15 and 16, each distinct so that a value routed to the wrong
// field shows: F(t) = sum e_i t^(i/2) from the coefficients {0, 2, 0.01} stored for Value0 2,
// rescaled to Parameter0 3, on the argument range [Value1, Value2] = [5, 9000], raw offset 100,
// index range [104, 5000] (TOF raw 62 to 2510).
const Doubles kVANECoefficients{0.0, 2.0, 0.01};
constexpr double kVANEParameter0 = 3.0, kVANEOffset = 100.0, kVANEValue0 = 2.0;
constexpr double kVANEParameter1 = 5.0, kVANEParameter2 = 9000.0;
// The raw values follow from offset and step: 10 + 0.5 * 104 = 62 and 10 + 0.5 * 5000 = 2510. A
// change to kOffset or kStep moves this range.
constexpr int kVANEFirstIndex = 104, kVANELastIndex = 5000;

// This polynomial is created empty and filled field by field, unlike the PSD ones. A setter left
// out here would leave a default value that no longer matches what the factory builds.
Transformator VANE1ByHand() {
    auto polynomial = CreateCalibrationPolynomialVANE1();
    polynomial->SetPolynomialCoefficients(kVANECoefficients);
    polynomial->SetValue0(kVANEValue0);
    polynomial->SetParameter0(kVANEParameter0);
    // The operation's Parameter1 and Parameter2 go in through SetValue1 and SetValue2. The field
    // test reads them back under both names, 5 and 9000 each time.
    polynomial->SetValue1(kVANEParameter1);
    polynomial->SetValue2(kVANEParameter2);
    // The operation writes its single offset to two fields, Value and Offset, so the build by hand
    // has to set both to 100 to compare equal.
    polynomial->SetValue(kVANEOffset);
    polynomial->SetOffset(kVANEOffset);
    polynomial->SetFirstIndex(kVANEFirstIndex);
    polynomial->SetLastIndex(kVANELastIndex);
    // Here the polynomial comes first and the base second, the reverse of the PSD helper.
    return CreateCalibrationTransformatorVANE1(polynomial, TOFByHand());
}

// This function and the two below share one signature, so that they can stand together in the
// braced lists the later tests loop over; such a list needs a single element type. They also serve
// as entries in kOperations.
Transformator PSDClassic(ICalibrationTransformatorFactory& f) {
    return f.CreateTransformatorPsd(kOffset, kStep, kD0, kD1, kD2, kPSDValue0, kPSDValue1,
                                    kPSDParameter0, kPSDFirstIndex, kPSDLastIndex,
                                    kPSDCoefficients);
}
Transformator PSDSpcOcp(ICalibrationTransformatorFactory& f) {
    // The SPC/OCP value directly follows Parameter0 and the two lists close the call, SPC before
    // OCP. Both lists have the same type, so the compiler would not notice them swapped; the field
    // test does, as their contents differ.
    return f.CreateTransformatorSpcOcp(kOffset, kStep, kD0, kD1, kD2, kPSDValue0, kPSDValue1,
                                       kPSDParameter0, kSPCOCPValue, kPSDFirstIndex, kPSDLastIndex,
                                       kSPCCoefficients, kOCPCoefficients);
}
Transformator VANE1(ICalibrationTransformatorFactory& f) {
    // Parameter0, offset, Value0, Parameter1 and Parameter2 are all plain doubles, so the compiler
    // accepts them in any order. Their values 3, 100, 2, 5 and 9000 differ, which lets the field
    // test catch a mix-up.
    return f.CreateTransformatorVane(kOffset, kStep, kD0, kD1, kD2, kVANEParameter0, kVANEOffset,
                                     kVANECoefficients, kVANEValue0, kVANEParameter1,
                                     kVANEParameter2, kVANEFirstIndex, kVANELastIndex);
}

// One row of the table: the same calibration built in two ways, and the layers it must consist of.
// The name only labels failures.
struct Operation {
    const char* name;
    // Holds lambdas and plain functions alike and converts whatever pointer type they return to
    // Transformator, so rows can use either form.
    std::function<Transformator(ICalibrationTransformatorFactory&)> fromNumbers;
    std::function<Transformator()> byHand;
    Names stack; // outermost first; empty: the operation gives an empty pointer
};

// Where an HPC layer is present it is the outermost one. The rows with HPC switched off still list
// it: the flag stops the correction but does not remove the layer. A new operation is covered by
// adding a row here, with no change to the test itself.
const Operation kOperations[] = {
    {"2 Trap",
     [](ICalibrationTransformatorFactory& f) { return f.CreateTransformatorTrap(20.0, 4.0); },
     [] {
         // The operation's two numbers, 20 and 4, are the physical constants; the functional ones
         // are fixed at 0 and 1.
         return CreateCalibrationTransformatorTessaraLinear(
             CreateCalibrationConstantsFunctionalTessara(0.0, 1.0),
             CreateCalibrationConstantsPhysicalTessara(20.0, 4.0));
     },
     Names{"CalibrationTransformatorTessaraLinear"}},
    {"3 Linear",
     [](ICalibrationTransformatorFactory& f) { return f.CreateTransformatorLinear(5.0, 0.125); },
     [] {
         // The other way round from Trap: 5 and 0.125 are functional constants, and the physical
         // ones take no numbers.
         return CreateCalibrationTransformatorLinear(
             CreateCalibrationConstantsFunctionalLinear(5.0, 0.125),
             CreateCalibrationConstantsPhysicalLinear());
     },
     Names{"CalibrationTransformatorLinear"}},
    {"4 Linear with HPC",
     [](ICalibrationTransformatorFactory& f) {
         return f.CreateTransformatorLinear(5.0, 0.125, kHPCCoefficients, kHPCC0, kHPCC2,
                                            kHPCMinMass, kHPCMaxMass, _Bool(true));
     },
     [] {
         return WithHPCByHand(CreateCalibrationTransformatorLinear(
                                  CreateCalibrationConstantsFunctionalLinear(5.0, 0.125),
                                  CreateCalibrationConstantsPhysicalLinear()),
                              true);
     },
     Names{"CalibrationTransformatorHPC", "CalibrationTransformatorLinear"}},
    {"7 Tof",
     [](ICalibrationTransformatorFactory& f) {
         return f.CreateTransformatorTof(kOffset, kStep, kD0, kD1, kD2);
     },
     TOFByHand, Names{"CalibrationTransformatorTOFQuadratic"}},
    {"8 Tof with HPC",
     [](ICalibrationTransformatorFactory& f) {
         return f.CreateTransformatorTof(kOffset, kStep, kD0, kD1, kD2, kHPCCoefficients, kHPCC0,
                                         kHPCC2, kHPCMinMass, kHPCMaxMass, _Bool(true));
     },
     [] { return WithHPCByHand(TOFByHand(), true); },
     Names{"CalibrationTransformatorHPC", "CalibrationTransformatorTOFQuadratic"}},
    {"8 Tof with HPC switched off",
     [](ICalibrationTransformatorFactory& f) {
         // The full set of HPC values is passed although the correction is off, and the layer
         // built by hand carries the same set, so the equality check compares like with like.
         return f.CreateTransformatorTof(kOffset, kStep, kD0, kD1, kD2, kHPCCoefficients, kHPCC0,
                                         kHPCC2, kHPCMinMass, kHPCMaxMass, _Bool(false));
     },
     [] { return WithHPCByHand(TOFByHand(), false); },
     Names{"CalibrationTransformatorHPC", "CalibrationTransformatorTOFQuadratic"}},
    {"9 Reserved1",
     [](ICalibrationTransformatorFactory& f) { return f.CreateTransformatorReserved1(); },
     [] { return Transformator(); }, Names{}},
    {"10 Psd", PSDClassic, PSDClassicByHand,
     Names{"CalibrationTransformatorPSD", "CalibrationTransformatorTOFQuadratic"}},
    {"11 Psd with HPC",
     [](ICalibrationTransformatorFactory& f) {
         // The arguments of operation 10 in the same order, followed by the HPC group with its
         // flag last. The SpcOcp and Vane forms with HPC extend their base operations in the same
         // way.
         return f.CreateTransformatorPsd(kOffset, kStep, kD0, kD1, kD2, kPSDValue0, kPSDValue1,
                                         kPSDParameter0, kPSDFirstIndex, kPSDLastIndex,
                                         kPSDCoefficients, kHPCCoefficients, kHPCC0, kHPCC2,
                                         kHPCMinMass, kHPCMaxMass, _Bool(true));
     },
     [] { return WithHPCByHand(PSDClassicByHand(), true); },
     Names{"CalibrationTransformatorHPC", "CalibrationTransformatorPSD",
           "CalibrationTransformatorTOFQuadratic"}},
    {"11 Psd with HPC switched off",
     [](ICalibrationTransformatorFactory& f) {
         return f.CreateTransformatorPsd(kOffset, kStep, kD0, kD1, kD2, kPSDValue0, kPSDValue1,
                                         kPSDParameter0, kPSDFirstIndex, kPSDLastIndex,
                                         kPSDCoefficients, kHPCCoefficients, kHPCC0, kHPCC2,
                                         kHPCMinMass, kHPCMaxMass, _Bool(false));
     },
     [] { return WithHPCByHand(PSDClassicByHand(), false); },
     Names{"CalibrationTransformatorHPC", "CalibrationTransformatorPSD",
           "CalibrationTransformatorTOFQuadratic"}},
    {"12 Reserved2",
     [](ICalibrationTransformatorFactory& f) { return f.CreateTransformatorReserved2(); },
     [] { return Transformator(); }, Names{}},
    {"13 SpcOcp", PSDSpcOcp, PSDSpcOcpByHand,
     Names{"CalibrationTransformatorPSD", "CalibrationTransformatorTOFQuadratic"}},
    {"14 SpcOcp with HPC",
     [](ICalibrationTransformatorFactory& f) {
         return f.CreateTransformatorSpcOcp(
             kOffset, kStep, kD0, kD1, kD2, kPSDValue0, kPSDValue1, kPSDParameter0, kSPCOCPValue,
             kPSDFirstIndex, kPSDLastIndex, kSPCCoefficients, kOCPCoefficients, kHPCCoefficients,
             kHPCC0, kHPCC2, kHPCMinMass, kHPCMaxMass, _Bool(true));
     },
     [] { return WithHPCByHand(PSDSpcOcpByHand(), true); },
     Names{"CalibrationTransformatorHPC", "CalibrationTransformatorPSD",
           "CalibrationTransformatorTOFQuadratic"}},
    {"15 Vane", VANE1, VANE1ByHand,
     Names{"CalibrationTransformatorVANE1", "CalibrationTransformatorTOFQuadratic"}},
    {"16 Vane with HPC",
     [](ICalibrationTransformatorFactory& f) {
         return f.CreateTransformatorVane(
             kOffset, kStep, kD0, kD1, kD2, kVANEParameter0, kVANEOffset, kVANECoefficients,
             kVANEValue0, kVANEParameter1, kVANEParameter2, kVANEFirstIndex, kVANELastIndex,
             kHPCCoefficients, kHPCC0, kHPCC2, kHPCMinMass, kHPCMaxMass, _Bool(true));
     },
     [] { return WithHPCByHand(VANE1ByHand(), true); },
     Names{"CalibrationTransformatorHPC", "CalibrationTransformatorVANE1",
           "CalibrationTransformatorTOFQuadratic"}},
    {"16 Vane with HPC switched off",
     [](ICalibrationTransformatorFactory& f) {
         return f.CreateTransformatorVane(
             kOffset, kStep, kD0, kD1, kD2, kVANEParameter0, kVANEOffset, kVANECoefficients,
             kVANEValue0, kVANEParameter1, kVANEParameter2, kVANEFirstIndex, kVANELastIndex,
             kHPCCoefficients, kHPCC0, kHPCC2, kHPCMinMass, kHPCMaxMass, _Bool(false));
     },
     [] { return WithHPCByHand(VANE1ByHand(), false); },
     Names{"CalibrationTransformatorHPC", "CalibrationTransformatorVANE1",
           "CalibrationTransformatorTOFQuadratic"}},
};

} // namespace

// Runs every row of the table through one factory. It checks the layers first, then equality with
// the build by hand, then conversions in both directions.
TEST(CreationFromPlainNumbers, EachOperationBuildsItsStackAndConvertsAsByHand) {
    const auto factory = CreateCalibrationTransformatorFactory();
    for (const Operation& op : kOperations) {
        const Transformator built = op.fromNumbers(*factory);
        EXPECT_EQ(StackOf(built), op.stack) << op.name;
        // A reserved operation has passed once its stack came out empty. There is no object to
        // compare, and going on would call through an empty pointer.
        if (op.stack.empty())
            continue;
        const Transformator expected = op.byHand();
        ASSERT_TRUE(built && expected) << op.name;
        EXPECT_TRUE(built->IsEqual(expected)) << op.name;
        // The indices lie differently to the layers' ranges: 1000 and 20000 are the ends of the
        // PSD range, while for VANE1, with 104 to 5000, only 1000 is inside. The masses must match
        // exactly, outside the ranges too.
        for (int index : {0, 1000, 20000})
            EXPECT_EQ(built->IndexToMass(index), expected->IndexToMass(index))
                << op.name << " at index " << index;
        // Both sides get the same mass, taken from the calibration built by hand at index 5000,
        // which is inside the PSD range and the last VANE1 index. The test asks for equal answers,
        // not for 5000 to come back.
        const double mass = expected->IndexToMass(5000);
        EXPECT_EQ(built->MassToIndex(mass), expected->MassToIndex(mass)) << op.name;
    }
}

TEST(CreationFromPlainNumbers, HPCSwitchedOffConvertsAsTheBaseOperation) {
    const auto factory = CreateCalibrationTransformatorFactory();
    const auto base = factory->CreateTransformatorTof(kOffset, kStep, kD0, kD1, kD2);
    const auto off =
        factory->CreateTransformatorTof(kOffset, kStep, kD0, kD1, kD2, kHPCCoefficients, kHPCC0,
                                        kHPCC2, kHPCMinMass, kHPCMaxMass, _Bool(false));
    // The third calibration differs from the second only in the flag. It shows that these HPC
    // values do change the masses, so that agreement with the flag off means something.
    const auto on =
        factory->CreateTransformatorTof(kOffset, kStep, kD0, kD1, kD2, kHPCCoefficients, kHPCC0,
                                        kHPCC2, kHPCMinMass, kHPCMaxMass, _Bool(true));
    for (int index : {0, 1000, 20000}) {
        EXPECT_EQ(off->IndexToMass(index), base->IndexToMass(index)) << index;
        // The difference is expected below the HPC mass range as well: at index 1000 the TOF mass
        // is about 0.065, while kHPCMinMass is 1.
        EXPECT_NE(on->IndexToMass(index), base->IndexToMass(index)) << index;
    }
}

TEST(CreationFromPlainNumbers, AttachHPCReusesTheLayerAndSetsTheFlagLast) {
    const auto factory = CreateCalibrationTransformatorFactory();
    const auto base = factory->CreateTransformatorTof(kOffset, kStep, kD0, kD1, kD2);
    // A new layer starts with the correction on; the flag given then applies.
    const auto off =
        AttachHPC(base, kHPCCoefficients, kHPCC0, kHPCC2, kHPCMinMass, kHPCMaxMass, false);
    EXPECT_EQ(StackOf(off),
              (Names{"CalibrationTransformatorHPC", "CalibrationTransformatorTOFQuadratic"}));
    EXPECT_FALSE(off->GetUse());
    // On a stack that has one (also below a bounds checker), that layer gets the polynomial and
    // the flag, and no second layer is stacked.
    const auto checker = CreateCalibrationTransformatorRawBoundsChecker(off, 0.0, 1e9);
    // Kept to compare identity later: the layer under the checker is the one that both following
    // calls have to return.
    const auto layer = CVUKDynPtr<ICalibrationTransformatorDecorator>(checker)->GetDecoratee();
    const auto reused = AttachHPC(Transformator(CVUKDynPtr<ICalibrationTransformator>(checker)),
                                  Doubles{1.0, 0.0}, 0.0, 0.0, 10.0, 20.0, true);
    // The result is the HPC layer itself, not the checker that was passed in and not a new layer
    // around it.
    EXPECT_TRUE(reused.IsSameObject(layer));
    // The flag was false when the layer was made, so reading true here shows that the call changed
    // the existing layer.
    EXPECT_TRUE(reused->GetUse());
    EXPECT_EQ(reused->GetHPCPolynomial()->GetCoefficients(), (Doubles{1.0, 0.0}));
    EXPECT_EQ(reused->GetHPCPolynomial()->GetMinMass(), 10.0);
    // The form without a flag leaves the flag as it was.
    const auto again = AttachHPC(Transformator(CVUKDynPtr<ICalibrationTransformator>(checker)),
                                 kHPCCoefficients, kHPCC0, kHPCC2, kHPCMinMass, kHPCMaxMass);
    EXPECT_TRUE(again.IsSameObject(layer));
    EXPECT_TRUE(again->GetUse());
    // The polynomial is replaced again, from {1, 0} back to the first coefficients, while the flag
    // keeps the true that the second call gave it.
    EXPECT_EQ(again->GetHPCPolynomial()->GetCoefficients(), kHPCCoefficients);
}

// The innermost transformator of a stack.
Transformator Innermost(Transformator layer) {
    // Goes down through any number of decorators of any kind and stops at the first layer that is
    // not one. A transformator without layers is returned as it is.
    while (CVUKDynPtr<ICalibrationTransformatorDecorator> decorator{layer})
        layer = decorator->GetDecoratee();
    return layer;
}

// Reads the fields back one by one, so a failure names the field that got the wrong number, where
// the comparison with the build by hand only says that something differs.
TEST(CreationFromPlainNumbers, EachNumberReachesItsField) {
    const auto factory = CreateCalibrationTransformatorFactory();
    // The TOF base of every layer: offset and step physical, d0, d1, d2 functional.
    for (const auto& make : {PSDClassic, PSDSpcOcp, VANE1}) {
        const Transformator tof = Innermost(make(*factory));
        ASSERT_TRUE(tof);
        EXPECT_TRUE(tof->IsEqual(TOFByHand()));
    }

    // Classic: coefficients, PSDValue0, PSDValue1, Parameter0, first and last index as doubles.
    const CVUKDynPtr<ICalibrationTransformatorPSD> classicLayer(PSDClassic(*factory));
    // The layer hands out its polynomial under a general interface. The query for the classic one
    // comes back empty if the operation built another kind, and the ASSERT then stops before the
    // getters are called.
    const CVUKDynPtr<ICalibrationPolynomialPSDClassic> classic(classicLayer->GetPSDPolynomial());
    ASSERT_TRUE(classic);
    EXPECT_EQ(classic->GetPSDCoefficients(), kPSDCoefficients);
    EXPECT_EQ(classic->GetPSDValue0(), kPSDValue0);
    EXPECT_EQ(classic->GetPSDValue1(), kPSDValue1);
    EXPECT_EQ(classic->GetParameter0(), kPSDParameter0);
    EXPECT_EQ(classic->GetParameter1(), 1000.0);
    EXPECT_EQ(classic->GetParameter2(), 20000.0);
    // The mode follows the kind of polynomial: 1 for the classic one here, 2 for the SPC/OCP one
    // below.
    EXPECT_EQ(classicLayer->GetPSDMode(), 1);

    // SPC/OCP: both lists, the SPC/OCP value between Parameter0 and the index range.
    const CVUKDynPtr<ICalibrationTransformatorPSD> torvLayer(PSDSpcOcp(*factory));
    const CVUKDynPtr<ICalibrationPolynomialPSDTORV> torv(torvLayer->GetPSDPolynomial());
    ASSERT_TRUE(torv);
    EXPECT_EQ(torv->GetSPCCoefficients(), kSPCCoefficients);
    EXPECT_EQ(torv->GetOCPCoefficients(), kOCPCoefficients);
    EXPECT_EQ(torv->GetPSDValue0(), kPSDValue0);
    EXPECT_EQ(torv->GetPSDValue1(), kPSDValue1);
    EXPECT_EQ(torv->GetParameter0(), kPSDParameter0);
    EXPECT_EQ(torv->GetSPCOCPValue(), kSPCOCPValue);
    EXPECT_EQ(torv->GetParameter1(), 1000.0);
    EXPECT_EQ(torv->GetParameter2(), 20000.0);
    EXPECT_EQ(torvLayer->GetPSDMode(), 2);

    // VANE1: value and offset both take vaneOffset, Value1/Value2 are Parameter1/Parameter2, and
    // the range extension is off.
    const CVUKDynPtr<ICalibrationTransformatorVANE> vaneLayer(VANE1(*factory));
    const CVUKDynPtr<ICalibrationPolynomialVANE1> vane(vaneLayer->GetVANEPolynomial());
    ASSERT_TRUE(vane);
    EXPECT_EQ(vane->GetPolynomialCoefficients(), kVANECoefficients);
    EXPECT_EQ(vane->GetParameter0(), kVANEParameter0);
    EXPECT_EQ(vane->GetValue0(), kVANEValue0);
    EXPECT_EQ(vane->GetOffset(), kVANEOffset);
    EXPECT_EQ(vane->GetValue(), kVANEOffset);
    // Parameter1 and Value1 must give the same number, and so must Parameter2 and Value2.
    EXPECT_EQ(vane->GetParameter1(), kVANEParameter1);
    EXPECT_EQ(vane->GetValue1(), kVANEParameter1);
    EXPECT_EQ(vane->GetParameter2(), kVANEParameter2);
    EXPECT_EQ(vane->GetValue2(), kVANEParameter2);
    EXPECT_EQ(vane->GetFirstIndex(), kVANEFirstIndex);
    EXPECT_EQ(vane->GetLastIndex(), kVANELastIndex);
    EXPECT_FALSE(vane->GetExtendRange());
}

TEST(CreationFromPlainNumbers, LayersChangeTheTOFMasses) {
    // Guards the by-hand comparison against a layer that passes the TOF masses through.
    const auto factory = CreateCalibrationTransformatorFactory();
    const auto tof = factory->CreateTransformatorTof(kOffset, kStep, kD0, kD1, kD2);
    for (const auto& make : {PSDClassic, PSDSpcOcp, VANE1}) {
        const Transformator layer = make(*factory);
        // Index 2000 lies inside both the PSD range, 1000 to 20000, and the VANE1 range, 104 to
        // 5000, so each layer's polynomial applies there. The first entry of the stack names the
        // layer in a failure message.
        EXPECT_NE(layer->IndexToMass(2000), tof->IndexToMass(2000)) << StackOf(layer)[0];
        // Index and raw stay the TOF's.
        EXPECT_EQ(layer->IndexToRaw(2000), tof->IndexToRaw(2000)) << StackOf(layer)[0];
    }
}

TEST(CreationFromPlainNumbers, VaneRaisesWhenItsPolynomialCannotBeCreated) {
    // A framework that creates every class but the VANE1 polynomial (for which it gives an
    // object of another class): the module's classes by its factory, the outside components by
    // theirs.
    const auto module = QelTest::RegisteredClassFactory();
    const auto outside = Veln::QEL::Components::CreateOutsideComponentsFactory();
    QelTest::RecordingFactory recorder;
    const VUK_GUID vanePolynomial = GetCalibrationPolynomialVANE1Guid();
    recorder.answer = [&] {
        // Takes the current request from the end of the list, which relies on the recorder adding
        // each call before it asks for the answer.
        const auto& call = recorder.calls.back();
        // An Int32 is a valid object without the polynomial's interface. A check that only asks
        // whether something was created would let it pass; the operation has to notice that the
        // type is wrong.
        if (call.guid == vanePolynomial)
            return CVUKPtr<IObject>(Veln::VUK::Int32::Create(0));
        // The module's factory is asked first whether it knows the class; requests for classes it
        // does not know go to the factory of the outside components.
        const auto& creator = module->GetType(call.guid) ? module : outside;
        // Passes the request on in the form it arrived in, so a class created with arguments still
        // receives them.
        return call.withArguments ? creator->CreateObject(call.guid, call.version, call.args)
                                  : creator->CreateObject(call.guid, call.version);
    };
    const auto factory = CreateCalibrationTransformatorFactory();
    // The factory is created with the recorder's answer already in place. This makes sure that a
    // factory was still obtained, and that the errors below come from the Vane operation.
    ASSERT_TRUE(factory);
    for (const bool withHPC : {false, true}) {
        const auto e = QelTest::CatchVukError([&] {
            if (withHPC)
                factory->CreateTransformatorVane(
                    kOffset, kStep, kD0, kD1, kD2, kVANEParameter0, kVANEOffset, kVANECoefficients,
                    kVANEValue0, kVANEParameter1, kVANEParameter2, kVANEFirstIndex, kVANELastIndex,
                    kHPCCoefficients, kHPCC0, kHPCC2, kHPCMinMass, kHPCMaxMass, _Bool(true));
            else
                VANE1(*factory);
        });
        EXPECT_TRUE(e.thrown) << withHPC;
        EXPECT_EQ(e.message, "can't create vanePolynomial");
        EXPECT_EQ(e.source, "CalibrationTransformatorFactoryImpl");
        EXPECT_EQ(e.line, 638);
        EXPECT_EQ(e.function, "Veln::QEL::Transformation::CalibrationTransformatorFactory::"
                              "CreateTransformatorVane");
        // The expected identifier is looked up by its name, so the test does not depend on the
        // number behind it.
        EXPECT_EQ(e.identifier, Veln::VUK::GetVUKConstant("Veln.VUK.Exception.ObjectInvalid1"));
    }
}

TEST(CreationFromPlainNumbers, PolynomialErrorsPassThrough) {
    // SPC and OCP lists of different lengths: the SPC/OCP polynomial refuses them on creation,
    // and the error reaches the caller unchanged.
    const auto factory = CreateCalibrationTransformatorFactory();
    // The call is that of PSDSpcOcp except for the SPC list, which has three entries against two
    // for OCP. The unequal lengths are thus the only thing the polynomial can object to.
    const auto e = QelTest::CatchVukError([&] {
        factory->CreateTransformatorSpcOcp(kOffset, kStep, kD0, kD1, kD2, kPSDValue0, kPSDValue1,
                                           kPSDParameter0, kSPCOCPValue, kPSDFirstIndex,
                                           kPSDLastIndex, Doubles{1.0, 2.0, 3.0}, kOCPCoefficients);
    });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "Number of SPC and OCP coefficients differ");
}
