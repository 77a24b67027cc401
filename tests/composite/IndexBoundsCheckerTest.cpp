// The index bounds checker over an identity transformator (index = raw = mass), so that every
// expected value is the clamp alone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Transformation/CalibrationTransformatorIndexBoundsCheckerImpl.h"
#include "interfaces/QEL/IAdditionalParameter.h"
#include "registry/ClassGuids.h"
#include "registry/TypedCreation.h"
#include "support/AffineTransformator.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using QelTest::AffineTransformator;

namespace {

// Uses the creation form with three arguments, which deep-copies the decoratee. A test that wants
// to watch or alter the decoratee afterwards has to call SetDecoratee with its own object.
CVUKPtr<ICalibrationTransformatorIndexBoundsChecker>
MakeChecker(double lower, double upper, CVUKPtr<ICalibrationTransformator> decoratee = {}) {
    if (!decoratee)
        decoratee = AffineTransformator::Make();
    return CreateComponentWithArgs<ICalibrationTransformatorIndexBoundsChecker>(
        GetCalibrationTransformatorIndexBoundsCheckerGuid(), decoratee, lower, upper);
}

// The conversions are called on the transformator interface, while bounds and decoratee are set on
// the checker interface, so tests cast between the two views.
CVUKPtr<ICalibrationTransformator>
AsTransformator(const CVUKPtr<ICalibrationTransformatorIndexBoundsChecker>& checker) {
    return CVUKDynPtr<ICalibrationTransformator>(checker);
}

// An additional parameter that is no physical constants.
class OtherParameter final : public Component<OtherParameter>, public virtual IAdditionalParameter {
public:
    static constexpr ClassIdentity kIdentity{"OtherParameter",
                                             GuidFromText("00000000-0000-4000-8000-0000000af002")};
    using CreationForms = DefaultCreationOnly;
    OtherParameter() : Component(_Bool(true)) {}
};

} // namespace

TEST(IndexBoundsChecker, CreationCountsAndDefaults) {
    const auto guid = GetCalibrationTransformatorIndexBoundsCheckerGuid();
    // Creation without arguments succeeds but leaves the checker without a decoratee, so it can
    // hold bounds but cannot convert yet.
    auto byDefault = CreateComponent<ICalibrationTransformatorIndexBoundsChecker>(guid);
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(byDefault->GetLowerBound(), 0.0);
    EXPECT_EQ(byDefault->GetUpperBound(), 0.0);
    EXPECT_FALSE(byDefault->GetDecoratee());
    const auto decoratee = AffineTransformator::Make();
    EXPECT_TRUE(CreateComponentWithArgs<IObject>(guid, decoratee));
    // Zero, one and three arguments are accepted. A decoratee with a single bound matches no
    // creation form, and the result is an empty pointer, not an error.
    EXPECT_FALSE(CreateComponentWithArgs<IObject>(guid, decoratee, 1.0)) << "two arguments";
    auto checker = MakeChecker(10.5, 20.25);
    EXPECT_EQ(checker->GetLowerBound(), 10.5);
    EXPECT_EQ(checker->GetUpperBound(), 20.25);
}

TEST(IndexBoundsChecker, DefaultBoundsClampEverythingToZero) {
    // With both bounds at 0 the admitted range is a single point: 42 is lowered to it and -3 is
    // raised to it.
    auto checker = AsTransformator(MakeChecker(0.0, 0.0));
    EXPECT_EQ(checker->MassToIndex(42.0), 0.0);
    EXPECT_EQ(checker->RawToIndex(-3.0), 0.0);
    EXPECT_EQ(checker->MassToNearestIndex(42.0), 0);
    EXPECT_EQ(checker->RawToNearestIndex(42.0), 0);
}

TEST(IndexBoundsChecker, ScalarAndVectorNearestFormsClampDifferently) {
    // The scalar form clamps the real index 5 to 10.7, then rounds: 11. The vector form rounds
    // first (5) and clamps to the truncated bound 10.
    auto checker = AsTransformator(MakeChecker(10.7, 20.0));
    EXPECT_EQ(checker->MassToNearestIndex(5.0), 11);
    std::vector<int> nearest;
    // Element by element, 5 is raised to 10, 15 passes unchanged and 30 is lowered to 20.
    checker->MassToNearestIndex(std::vector<double>{5.0, 15.0, 30.0}, nearest);
    EXPECT_EQ(nearest, (std::vector<int>{10, 15, 20}));
}

TEST(IndexBoundsChecker, NaNMassGivesTheLowerBoundInBothNearestForms) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first case separates NaN from a mass that is merely too low: with bound 10.7 the scalar
    // form gives 11 for mass 5 but 10 for NaN. The second shows that the result is the lower bound
    // and not simply 0, which would lie inside [-3, 5].
    const struct {
        double lower, upper;
        int expected; // the lower bound truncated toward zero
    } cases[] = {{10.7, 20.0, 10}, {-3.0, 5.0, -3}, {0.0, 0.0, 0}};
    for (const auto& c : cases) {
        auto checker = AsTransformator(MakeChecker(c.lower, c.upper));
        EXPECT_EQ(checker->MassToNearestIndex(nan), c.expected) << c.lower;
        std::vector<int> nearest;
        checker->MassToNearestIndex(std::vector<double>{nan}, nearest);
        EXPECT_EQ(nearest, std::vector<int>{c.expected}) << c.lower;
    }
}

TEST(IndexBoundsChecker, RawResultsClampTheRealIndexAndTheRoundedOne) {
    auto checker = AsTransformator(MakeChecker(0.0, 20.9));
    EXPECT_EQ(checker->RawToIndex(25.0), 20.9);
    // Rounding comes first here: 25 stays 25 and is then limited to 20.9 truncated, which is 20.
    // Clamping first and rounding 20.9 afterwards would give 21.
    EXPECT_EQ(checker->RawToNearestIndex(25.0), 20);
    std::vector<double> indices{-1.0, 5.0, 25.0};
    // The form with one vector overwrites its input, so the clamp has to be applied to the same
    // elements that held the raw values.
    checker->RawToIndex(indices);
    EXPECT_EQ(indices, (std::vector<double>{0.0, 5.0, 20.9}));
    std::vector<double> out;
    checker->MassToIndex(std::vector<double>{-1.0, 30.0}, out);
    EXPECT_EQ(out, (std::vector<double>{0.0, 20.9}));
}

// The outcome matches a clamp that applies the lower bound first and the upper bound last: 0 and 7
// go up to 10 and then down to 5, and 12 goes straight down to 5. In the opposite order all three
// would give 10.
TEST(IndexBoundsChecker, ReversedBoundsGiveTheUpperBound) {
    auto checker = AsTransformator(MakeChecker(10.0, 5.0));
    for (double mass : {0.0, 7.0, 12.0})
        EXPECT_EQ(checker->MassToIndex(mass), 5.0) << mass;
}

// The bounds limit only indices that come out of a conversion. An index passed in goes to the
// decoratee as it is, so 30 converts although the upper bound is 20, and -4 although the lower
// bound is 0.
TEST(IndexBoundsChecker, IndexInputsAreNotClamped) {
    auto checker = AsTransformator(MakeChecker(0.0, 20.0));
    EXPECT_EQ(checker->IndexToMass(30), 30.0);
    EXPECT_EQ(checker->IndexToMass(30.5), 30.5);
    EXPECT_EQ(checker->IndexToRaw(-4), -4.0);
}

TEST(IndexBoundsChecker, IndexWidthBranches) {
    // Bounds [0, 20] over index = mass: hand-derived from the four branches.
    auto checker = AsTransformator(MakeChecker(0.0, 20.0));
    // As mass equals index, the windows can be followed by hand. Mass 10 with width 4 is [8, 12]
    // and fits. Mass 1 gives [-1, 3], moved to [0, 4]; mass 19.5 gives [17.5, 21.5], moved to [16,
    // 20]. Both keep their width of 4. Width 30 exceeds the admitted 20, so no move can make it
    // fit and the result is scaled: 19 * 30 / 20 = 28.5.
    const struct {
        double mass, width, expected;
        const char* branch;
    } cases[] = {
        {10.0, 4.0, 4.0, "inside"},
        {1.0, 4.0, 4.0, "moved up to start at the mass of index 0"},
        {19.5, 4.0, 4.0, "moved down to end at the mass of index 20"},
        {10.0, 30.0, 28.5, "wider than the admitted range: (20 - 0 - 1) * 30 / 20"},
        {10.0, 0.0, 1.0, "zero width gives 1"},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(checker->GetIndexWidth(c.mass, c.width), c.expected) << c.branch;
}

TEST(IndexBoundsChecker, IndexWidthWithBothBoundsAtOneMassIsOne) {
    // Default bounds 0 and 0 map to one mass: the too-wide branch would divide by zero.
    auto checker = AsTransformator(MakeChecker(0.0, 0.0));
    // The fallback is the same value 1 that a zero width gives, so a caller gets a finite positive
    // width here too.
    EXPECT_EQ(checker->GetIndexWidth(5.0, 4.0), 1.0);
}

TEST(IndexBoundsChecker, MassWidthUsesTheClampedIndex) {
    // Mass 1, index width 4: the window [-1, 3] is moved up to [0, 4].
    auto checker = AsTransformator(MakeChecker(0.0, 100.0));
    // Moving the window keeps its full width. Cutting it off at the lower bound would leave [0, 3]
    // and give 3 instead of 4.
    EXPECT_DOUBLE_EQ(checker->GetMassWidth(1.0, 4.0), 4.0);
}

// In C++ converting a double to int is undefined when the value is NaN or does not fit the int
// range. The nearest forms work with integer bounds, so such bounds need handling before they are
// converted.
TEST(IndexBoundsChecker, BoundsOutsideTheIntRangeOrNaNAreDefined) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto wide = AsTransformator(MakeChecker(-1e300, 1e300));
    EXPECT_EQ(wide->RawToNearestIndex(25.0), 25);
    EXPECT_EQ(AsTransformator(MakeChecker(-inf, inf))->RawToNearestIndex(7.0), 7);
    // The real-valued form needs no integer bound, so infinite bounds simply let each finite index
    // through.
    EXPECT_EQ(AsTransformator(MakeChecker(-inf, inf))->RawToIndex(-7.0), -7.0);
    // A NaN bound clamps nothing on its side.
    auto open = AsTransformator(MakeChecker(0.0, nan));
    EXPECT_EQ(open->RawToNearestIndex(25.0), 25);
    EXPECT_EQ(open->RawToIndex(25.0), 25.0);
    // Only the NaN side is open: the lower bound 0 still raises -5 to 0.
    EXPECT_EQ(open->RawToNearestIndex(-5.0), 0);
}

TEST(IndexBoundsChecker, AdditionalParameterReachesTheDecorateeAsPhysicalConstants) {
    auto decoratee = AffineTransformator::Make();
    auto checker = CreateComponentWithArgs<ICalibrationTransformatorIndexBoundsChecker>(
        GetCalibrationTransformatorIndexBoundsCheckerGuid(), decoratee, 0.0, 10.0);
    checker->SetDecoratee(decoratee); // share, to look at what the decoratee receives
    // A plain view into the object that decoratee owns, used to read its counters. It stays valid
    // because decoratee lives to the end of the test.
    auto* affine = dynamic_cast<AffineTransformator*>(decoratee.Get());
    auto* other = new OtherParameter();
    other->EnableAutoDelete(true);
    CVUKPtr<IAdditionalParameter> parameter(static_cast<IAdditionalParameter*>(other));
    AsTransformator(checker)->SetAdditionalParameter(parameter);
    // The call is forwarded even though the parameter does not convert: both counters stand at 1,
    // so the single call received was the one with the empty pointer.
    EXPECT_EQ(affine->physicalConstantsSet_, 1);
    EXPECT_EQ(affine->emptyPhysicalConstantsSet_, 1) << "not physical constants: an empty pointer";
}

TEST(IndexBoundsChecker, EqualityComparesDecorateeAndBoundsExactly) {
    auto a = AsTransformator(MakeChecker(0.0, 20.0));
    EXPECT_TRUE(a->IsEqual(AsTransformator(MakeChecker(0.0, 20.0))));
    // The difference of 1e-12 is far above the spacing of doubles near 20, so the two bounds
    // really differ, and a comparison with a tolerance would wrongly call the checkers equal.
    EXPECT_FALSE(a->IsEqual(AsTransformator(MakeChecker(0.0, 20.0 + 1e-12))));
    EXPECT_FALSE(
        a->IsEqual(AsTransformator(MakeChecker(0.0, 20.0, AffineTransformator::Make(2.0)))));
    // A bare transformator is not equal to a checker, even though it behaves like the one inside
    // it.
    EXPECT_FALSE(a->IsEqual(AffineTransformator::Make()));
}

TEST(IndexBoundsChecker, DecorateeIsCopiedInAndSharedBySetDecoratee) {
    auto decoratee = AffineTransformator::Make(1.0);
    auto* affine = dynamic_cast<AffineTransformator*>(decoratee.Get());
    auto checker = MakeChecker(0.0, 100.0, decoratee);
    // Changes the test's own object after creation. If the checker shared it, index 3 would now
    // convert to 6 instead of 3.
    affine->massPerRaw_ = 2.0;
    EXPECT_EQ(AsTransformator(checker)->IndexToMass(3.0), 3.0) << "constructed with a deep copy";
    checker->SetDecoratee(decoratee);
    EXPECT_EQ(AsTransformator(checker)->IndexToMass(3.0), 6.0) << "SetDecoratee shares";
    // The clone is taken while the factor is 2, so it keeps giving 3 * 2 = 6. Sharing the
    // decoratee would give 9 once the factor becomes 3.
    auto clone = CVUKDynPtr<ICalibrationTransformator>(checker->Clone());
    affine->massPerRaw_ = 3.0;
    EXPECT_EQ(clone->IndexToMass(3.0), 6.0) << "a clone copies its decoratee";
}

TEST(IndexBoundsChecker, InnermostModeReachesThroughCheckers) {
    auto innermost = AffineTransformator::Make();
    auto inner = MakeChecker(0.0, 1.0);
    // Replaces the decoratee that MakeChecker supplied. Both SetDecoratee calls are needed to make
    // one shared chain from outer through inner to innermost; with copies in between, the mode set
    // below would never reach this object.
    inner->SetDecoratee(innermost);
    auto outer = MakeChecker(0.0, 1.0);
    outer->SetDecoratee(AsTransformator(inner));
    // Set directly on the innermost object after the chain is built, so the 4 can only be read by
    // passing through both checkers at the time of the call.
    dynamic_cast<AffineTransformator*>(innermost.Get())->calibMode_ = 4;
    EXPECT_EQ(outer->GetInnermostCalibMode(), 4);
    outer->SetInnermostCalibMode(7);
    EXPECT_EQ(innermost->GetCalibMode(), 7);
}

TEST(IndexBoundsChecker, MissingDecorateeIsAFrameworkError) {
    auto checker = CVUKDynPtr<ICalibrationTransformator>(
        CreateComponent<IObject>(GetCalibrationTransformatorIndexBoundsCheckerGuid()));
    // The missing decoratee is reported by the first conversion, not by creation, which allows a
    // checker to be created first and given its decoratee later.
    const auto e = QelTest::CatchVukError([&] { checker->MassToIndex(1.0); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "decorator holds no decoratee");
    // The error names the concrete checker class as its source, which tells the layers apart when
    // several decorators are stacked.
    EXPECT_EQ(e.source, "CalibrationTransformatorIndexBoundsCheckerImpl");
}
