// A stack as the text reader builds it: index bounds checker over HPC layer over a TOF
// transformator.
#include <gtest/gtest.h>

#include <cmath>

#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "interfaces/QEL/ICalibrationTransformatorFactory.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreationHelpers.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

// The member tof is the same object that ends up innermost in top, so a test can change or inspect
// the bottom of the stack without walking down the layers.
struct Stack {
    CVUKPtr<ICalibrationTransformator> tof;
    CVUKPtr<ICalibrationTransformator> top;
};

// TOF quadratic (offset 10, step 2, d1 2000, d2 0.5, mode 1), HPC 0.5 + 0.25 m on [100, 300],
// bounds [0, 8191].
Stack MakeStack() {
    auto factory = CreateCalibrationTransformatorFactory();
    Stack stack;
    stack.tof =
        factory->CreateTransformator(CreateCalibrationConstantsFunctionalTOF1(0.0, 2000.0, 0.5, 1),
                                     CreateCalibrationConstantsPhysicalTOF(10.0, 2.0));
    auto polynomial =
        CreateCalibrationPolynomialHPC(std::vector<double>{0.5, 0.25}, 0.0, 0.0, 100.0, 300.0);
    auto layer =
        CreateComponent<ICalibrationTransformatorHPC>(GetCalibrationTransformatorHPCGuid());
    // The layer shares the TOF transformator here. Handing it over at creation would store a copy,
    // and changes made through stack.tof would no longer reach the top.
    layer->SetDecoratee(stack.tof);
    layer->SetHPCPolynomial(polynomial);
    // With the flag off the layer passes masses through uncorrected, and the round trip would say
    // nothing about the HPC inversion.
    layer->SetUse(true);
    auto checker = CreateComponentWithArgs<ICalibrationTransformatorIndexBoundsChecker>(
        GetCalibrationTransformatorIndexBoundsCheckerGuid(),
        CVUKPtr<ICalibrationTransformator>(layer), 0.0, 8191.0);
    // Creation has given the checker a deep copy of the layer; this call replaces the copy with
    // the layer itself. Without it, setting mode 5 through the top would change the copy's TOF
    // transformator, and stack.tof would still report 1.
    checker->SetDecoratee(CVUKPtr<ICalibrationTransformator>(layer));
    stack.top = CVUKDynPtr<ICalibrationTransformator>(checker);
    return stack;
}

} // namespace

TEST(DecoratorStack, InnermostModeIsTheTOFConstantsMode) {
    Stack stack = MakeStack();
    CVUKDynPtr<ICalibrationTransformatorDecorator> top(stack.top);
    // The 1 is the last argument of the functional constants in MakeStack, read through both
    // decorators.
    EXPECT_EQ(top->GetInnermostCalibMode(), 1);
    top->SetInnermostCalibMode(5);
    EXPECT_EQ(stack.tof->GetCalibMode(), 5);
    // The mode has to arrive in the constants as well as in the transformator, since the constants
    // are where MakeStack put it.
    EXPECT_EQ(stack.tof->GetFunctionalConstants()->GetCalibMode(), 5);
}

TEST(DecoratorStack, CloneKeepsConvertingWhenTheSourceChanges) {
    Stack stack = MakeStack();
    // The clone has to copy each level down to the TOF transformator; a clone that shared any of
    // them would follow the change made below.
    const auto clone = CVUKDynPtr<ICalibrationTransformator>(stack.top->Clone());
    std::vector<double> before;
    clone->IndexToMass(0, 500, before);
    // Offset 10 and step 2 become 20 and 3, on the object that the source stack still uses.
    stack.tof->SetPhysicalConstants(CreateCalibrationConstantsPhysicalTOF(20.0, 3.0));
    std::vector<double> after, source;
    clone->IndexToMass(0, 500, after);
    stack.top->IndexToMass(0, 500, source);
    // Exact equality is right here, because the clone repeats the same computation on unchanged
    // state.
    EXPECT_EQ(after, before);
    EXPECT_NE(source, before) << "the source stack shares its TOF and sees the change";
}

TEST(DecoratorStack, MassToIndexRoundTripsThroughTheLayers) {
    Stack stack = MakeStack();
    // The list includes both bounds, 0 and 8191. An index recovered there may fall just outside
    // and be clamped, which still stays within the tolerance.
    for (int index : {0, 10, 250, 4000, 8191}) {
        const double mass = stack.top->IndexToMass(index);
        EXPECT_NEAR(stack.top->MassToIndex(mass), index, 1e-6) << index;
    }
    EXPECT_EQ(stack.top->MassToIndex(1e12), 8191.0) << "clamped";
    // A width of 2 indices centred on index 100 covers 99 to 101, hence the two masses compared
    // next. The absolute value keeps the expectation positive whichever way mass runs with the
    // index.
    const double width = stack.top->GetMassWidth(stack.top->IndexToMass(100), 2.0);
    EXPECT_NEAR(width, std::fabs(stack.top->IndexToMass(101) - stack.top->IndexToMass(99)), 1e-9);
}
