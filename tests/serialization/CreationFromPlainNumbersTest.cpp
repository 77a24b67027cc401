// Creation from plain numbers: every operation of the factory that takes numbers builds the stack
// its table names (classes from the outside in) and converts exactly as the same calibration
// built by hand from constants objects; AttachHPC reuses a layer that is already there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Transformation/CalibrationTransformatorFactoryImpl.h"
#include "interfaces/QEL/ICalibrationTransformatorDecorator.h"
#include "registry/TypedCreationHelpers.h"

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
    while (layer) {
        names.push_back(layer->GetType()->GetName().substr(prefix.size()));
        CVUKDynPtr<ICalibrationTransformatorDecorator> decorator(layer);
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
    layer->SetUse(_Bool(use));
    return layer;
}

struct Operation {
    const char* name;
    std::function<Transformator(ICalibrationTransformatorFactory&)> fromNumbers;
    std::function<Transformator()> byHand;
    Names stack; // outermost first; empty: the operation gives an empty pointer
};

const Operation kOperations[] = {
    {"2 Trap",
     [](ICalibrationTransformatorFactory& f) { return f.CreateTransformatorTrap(20.0, 4.0); },
     [] {
         return CreateCalibrationTransformatorTessaraLinear(
             CreateCalibrationConstantsFunctionalTessara(0.0, 1.0),
             CreateCalibrationConstantsPhysicalTessara(20.0, 4.0));
     },
     Names{"CalibrationTransformatorTessaraLinear"}},
    {"3 Linear",
     [](ICalibrationTransformatorFactory& f) { return f.CreateTransformatorLinear(5.0, 0.125); },
     [] {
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
         return f.CreateTransformatorTof(kOffset, kStep, kD0, kD1, kD2, kHPCCoefficients, kHPCC0,
                                         kHPCC2, kHPCMinMass, kHPCMaxMass, _Bool(false));
     },
     [] { return WithHPCByHand(TOFByHand(), false); },
     Names{"CalibrationTransformatorHPC", "CalibrationTransformatorTOFQuadratic"}},
    {"9 Reserved1",
     [](ICalibrationTransformatorFactory& f) { return f.CreateTransformatorReserved1(); },
     [] { return Transformator(); }, Names{}},
    {"12 Reserved2",
     [](ICalibrationTransformatorFactory& f) { return f.CreateTransformatorReserved2(); },
     [] { return Transformator(); }, Names{}},
};

} // namespace

TEST(CreationFromPlainNumbers, EachOperationBuildsItsStackAndConvertsAsByHand) {
    const auto factory = CreateCalibrationTransformatorFactory();
    for (const Operation& op : kOperations) {
        const Transformator built = op.fromNumbers(*factory);
        EXPECT_EQ(StackOf(built), op.stack) << op.name;
        if (op.stack.empty())
            continue;
        const Transformator expected = op.byHand();
        ASSERT_TRUE(built && expected) << op.name;
        EXPECT_TRUE(built->IsEqual(expected)) << op.name;
        for (int index : {0, 1000, 20000})
            EXPECT_EQ(built->IndexToMass(index), expected->IndexToMass(index))
                << op.name << " at index " << index;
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
    const auto on =
        factory->CreateTransformatorTof(kOffset, kStep, kD0, kD1, kD2, kHPCCoefficients, kHPCC0,
                                        kHPCC2, kHPCMinMass, kHPCMaxMass, _Bool(true));
    for (int index : {0, 1000, 20000}) {
        EXPECT_EQ(off->IndexToMass(index), base->IndexToMass(index)) << index;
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
    const auto layer = CVUKDynPtr<ICalibrationTransformatorDecorator>(checker)->GetDecoratee();
    const auto reused = AttachHPC(Transformator(CVUKDynPtr<ICalibrationTransformator>(checker)),
                                  Doubles{1.0, 0.0}, 0.0, 0.0, 10.0, 20.0, true);
    EXPECT_TRUE(reused.IsSameObject(layer));
    EXPECT_TRUE(reused->GetUse());
    EXPECT_EQ(reused->GetHPCPolynomial()->GetCoefficients(), (Doubles{1.0, 0.0}));
    EXPECT_EQ(reused->GetHPCPolynomial()->GetMinMass(), 10.0);
    // The form without a flag leaves the flag as it was.
    const auto again = AttachHPC(Transformator(CVUKDynPtr<ICalibrationTransformator>(checker)),
                                 kHPCCoefficients, kHPCC0, kHPCC2, kHPCMinMass, kHPCMaxMass);
    EXPECT_TRUE(again.IsSameObject(layer));
    EXPECT_TRUE(again->GetUse());
    EXPECT_EQ(again->GetHPCPolynomial()->GetCoefficients(), kHPCCoefficients);
}
