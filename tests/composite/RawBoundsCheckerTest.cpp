// The raw bounds checker: over an affine transformator (raw = index, mass = 2 raw) the expected
// values are the clamp alone; over a real TOF transformator the checker must answer exactly as the
// TOF does for the clamped raw value; and it leaves no trace in the calibration text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Transformation/CalibrationTransformatorRawBoundsCheckerImpl.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"
#include "registry/TypedCreationHelpers.h"
#include "support/AffineTransformator.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;
using QelTest::AffineTransformator;

namespace {

using Doubles = std::vector<double>;
using Ints = std::vector<int>;

// Creation helpers and Clone return objects under other interfaces, so the tests go through
// IObject and query the conversion interface here.
CVUKPtr<ICalibrationTransformator> AsTransformator(const CVUKPtr<IObject>& object) {
    return CVUKDynPtr<ICalibrationTransformator>(object);
}

// The checker deep-copies the decoratee it is constructed with, so later changes to the object
// passed in do not reach it; a test that wants to share the decoratee calls SetDecoratee
// afterwards.
CVUKPtr<ICalibrationTransformator> MakeChecker(double lower, double upper,
                                               CVUKPtr<ICalibrationTransformator> decoratee = {}) {
    // An omitted decoratee becomes a fresh affine one with mass = 2 raw, so two checkers made this
    // way hold separate objects and can be equal only by value.
    if (!decoratee)
        decoratee = AffineTransformator::Make(2.0);
    return AsTransformator(
        CVUKPtr<IObject>(CreateCalibrationTransformatorRawBoundsChecker(decoratee, lower, upper)));
}

// TOF linear: offset 10, step 0.5, d1 2000 (mass = ((raw - d0) / d1)^2).
CVUKPtr<ICalibrationTransformator> MakeTOF() {
    // The arguments not named above are 0, so raw 1000 is mass 0.25, raw 2000 is mass 1 and raw
    // 4000 is mass 4; the TOF test relies on these.
    return CreateCalibrationTransformatorFactory()->CreateTransformatorTof(10.0, 0.5, 0.0, 2000.0,
                                                                           0.0);
}

// Physical constants that arrive as an additional parameter.
class PhysicalParameter final : public Component<PhysicalParameter>,
                                public virtual IAdditionalParameter,
                                public virtual ICalibrationConstantsPhysical {
public:
    static constexpr ClassIdentity kIdentity{"PhysicalParameter",
                                             GuidFromText("00000000-0000-4000-8000-0000000af003")};
    using CreationForms = DefaultCreationOnly;
    PhysicalParameter() : Component(_Bool(true)) {}
    // The overrides are stubs, because the test looks only at whether the object arrives in the
    // decoratee. What matters is that one object carries both interfaces: it can be passed as an
    // additional parameter and still be recognised as physical constants.
    _Bool IsEqual(CVUKPtr<ICalibrationConstantsPhysical>) override { return _Bool(false); }
    void SetRawRange(double, double) override {}
    void AssimilateIndexOffset(double) override {}
};

std::string TextOf(const CVUKPtr<ICalibrationTransformator>& transformator) {
    std::string text;
    CVUKDynPtr<ICalibrationSerializationTransformators>(transformator)->SerializeToString(text);
    return text;
}

} // namespace

// Creation takes no argument, the decoratee alone, or the decoratee with both bounds. The other
// counts tried here yield an empty pointer instead of raising an error.
TEST(RawBoundsChecker, CreationCountsAndDefaults) {
    auto byDefault = CreateCalibrationTransformatorRawBoundsChecker();
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(byDefault->GetLowerBound(), 0.0);
    EXPECT_EQ(byDefault->GetUpperBound(), 0.0);
    EXPECT_FALSE(byDefault->GetDecoratee());
    const auto guid = GetCalibrationTransformatorRawBoundsCheckerGuid();
    const auto decoratee = AffineTransformator::Make();
    auto one = CreateComponentWithArgs<ICalibrationTransformatorRawBoundsChecker>(guid, decoratee);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->GetLowerBound(), 0.0);
    EXPECT_TRUE(one->GetDecoratee());
    EXPECT_FALSE(CreateComponentWithArgs<IObject>(guid, decoratee, 1.0)) << "two arguments";
    EXPECT_FALSE(CreateComponentWithArgs<IObject>(guid, decoratee, 1.0, 2.0, 3.0)) << "four";
    auto three = CreateCalibrationTransformatorRawBoundsChecker(decoratee, 1000.0, 2000.5);
    EXPECT_EQ(three->GetLowerBound(), 1000.0);
    EXPECT_EQ(three->GetUpperBound(), 2000.5);
    EXPECT_EQ(AsTransformator(CVUKPtr<IObject>(three))->GetCalibrationStrategy(), 1)
        << "the decoratee's strategy";
}

// Every conversion form over raw = index, mass = 2 raw, bounds [10, 20]: raw results are clamped,
// raw inputs are clamped before they are converted, mass <-> index passes through.
TEST(RawBoundsChecker, EveryFormClampsRawOrPassesThrough) {
    const auto checker = MakeChecker(10.0, 20.0);
    // The lambdas below capture this reference, so the checker has to stay alive until the loop at
    // the end has run them.
    ICalibrationTransformator& c = *checker;
    // Each row turns its results into a vector of double, whether the form returns a scalar, fills
    // an int vector or works in place, so one comparison serves the whole table.
    const struct {
        const char* form;
        std::function<Doubles()> call;
        Doubles expected;
    } cases[] = {
        // Raw results: raw 25 -> 20, raw 2 -> 10, raw 15 stays.
        {"MassToRaw scalar",
         [&] {
             // The clamp comes after the conversion: mass 50 becomes raw 25 and then 20. Clamping
             // the mass first would turn 50 into 20 and return raw 10.
             return Doubles{c.MassToRaw(50.0), c.MassToRaw(4.0)};
         },
         {20.0, 10.0}},
        {"MassToRaw vector",
         [&] {
             Doubles out;
             c.MassToRaw(Doubles{4.0, 30.0, 50.0}, out);
             return out;
         },
         {10.0, 15.0, 20.0}},
        {"MassToRaw in place",
         [&] {
             Doubles v{4.0, 30.0, 50.0};
             c.MassToRaw(v);
             return v;
         },
         {10.0, 15.0, 20.0}},
        {"IndexToRaw int",
         [&] {
             return Doubles{c.IndexToRaw(25), c.IndexToRaw(-3)};
         },
         {20.0, 10.0}},
        {"IndexToRaw double",
         [&] {
             // 12.5 lies inside the bounds and must come back unrounded, so a fractional index may
             // not slip through the int form.
             return Doubles{c.IndexToRaw(25.5), c.IndexToRaw(12.5)};
         },
         {20.0, 12.5}},
        {"IndexToRaw int vector",
         [&] {
             Doubles out;
             c.IndexToRaw(Ints{5, 12, 30}, out);
             return out;
         },
         {10.0, 12.0, 20.0}},
        {"IndexToRaw vector",
         [&] {
             Doubles out;
             c.IndexToRaw(Doubles{5.0, 12.0, 30.0}, out);
             return out;
         },
         {10.0, 12.0, 20.0}},
        {"IndexToRaw in place",
         [&] {
             Doubles v{5.0, 12.0, 30.0};
             c.IndexToRaw(v);
             return v;
         },
         {10.0, 12.0, 20.0}},
        // Raw inputs: 3 is converted as 10, 25 as 20.
        {"RawToMass scalar",
         [&] {
             // Here the clamp comes first: raw 25 becomes 20 and converts to mass 40. Clamping the
             // resulting mass 50 instead would give 20.
             return Doubles{c.RawToMass(25.0), c.RawToMass(3.0)};
         },
         {40.0, 20.0}},
        {"RawToMass vector",
         [&] {
             Doubles out;
             c.RawToMass(Doubles{3.0, 15.0, 25.0}, out);
             return out;
         },
         {20.0, 30.0, 40.0}},
        {"RawToMass in place",
         [&] {
             Doubles v{3.0, 15.0, 25.0};
             c.RawToMass(v);
             return v;
         },
         {20.0, 30.0, 40.0}},
        {"RawToIndex scalar",
         [&] {
             return Doubles{c.RawToIndex(25.0), c.RawToIndex(3.0)};
         },
         {20.0, 10.0}},
        {"RawToIndex vector",
         [&] {
             Doubles out;
             c.RawToIndex(Doubles{3.0, 15.5, 25.0}, out);
             return out;
         },
         {10.0, 15.5, 20.0}},
        {"RawToIndex in place",
         [&] {
             Doubles v{3.0, 15.5, 25.0};
             c.RawToIndex(v);
             return v;
         },
         {10.0, 15.5, 20.0}},
        {"RawToNearestIndex scalar",
         [&] {
             return Doubles{double(c.RawToNearestIndex(25.0)), double(c.RawToNearestIndex(3.0))};
         },
         {20.0, 10.0}},
        {"RawToNearestIndex vector",
         [&] {
             Ints out;
             // Clamping leaves 15.5 alone, since it lies inside the bounds, and it then rounds to
             // 16; 3 and 25 become 10 and 20.
             c.RawToNearestIndex(Doubles{3.0, 15.5, 25.0}, out);
             return Doubles(out.begin(), out.end());
         },
         {10.0, 16.0, 20.0}},
        // Mass <-> index: mass 100 lies at raw 50, far above the upper bound, and is not clamped.
        {"MassToIndex scalar", [&] { return Doubles{c.MassToIndex(100.0)}; }, {50.0}},
        {"MassToIndex vector",
         [&] {
             Doubles out;
             // Mass 2 lies at raw 1, below the lower bound, so the row covers passing through at
             // both ends of the range.
             c.MassToIndex(Doubles{2.0, 100.0}, out);
             return out;
         },
         {1.0, 50.0}},
        {"MassToIndex in place",
         [&] {
             Doubles v{2.0, 100.0};
             c.MassToIndex(v);
             return v;
         },
         {1.0, 50.0}},
        {"MassToNearestIndex",
         [&] {
             Ints out;
             c.MassToNearestIndex(Doubles{2.0, 100.0}, out);
             return Doubles{double(out[0]), double(out[1]), double(c.MassToNearestIndex(100.0))};
         },
         {1.0, 50.0, 50.0}},
        {"IndexToMass scalar",
         [&] {
             // The int and the double overload are both called; index 1.5 gives mass 3, where a
             // clamped index would give 20.
             return Doubles{c.IndexToMass(100), c.IndexToMass(1.5)};
         },
         {200.0, 3.0}},
        {"IndexToMass range",
         [&] {
             Doubles out;
             // Both ends belong to the index range, so 30 to 32 gives three masses.
             c.IndexToMass(30, 32, out);
             return out;
         },
         {60.0, 62.0, 64.0}},
        {"IndexToMass int vector",
         [&] {
             Doubles out;
             c.IndexToMass(Ints{0, 40}, out);
             return out;
         },
         {0.0, 80.0}},
    };
    // Exact comparison works because the factor 2 and the chosen inputs keep each result exactly
    // representable as a double.
    for (const auto& row : cases)
        EXPECT_EQ(row.call(), row.expected) << row.form;
}

TEST(RawBoundsChecker, VectorInputIsLeftAsItWas) {
    const auto checker = MakeChecker(10.0, 20.0);
    // Both values lie outside [10, 20], so a clamp applied to the caller's vector instead of a
    // copy would show up as {10, 20}.
    const Doubles raws{3.0, 25.0};
    Doubles input = raws;
    Doubles out;
    checker->RawToMass(input, out);
    EXPECT_EQ(input, raws);
    checker->RawToIndex(input, out);
    EXPECT_EQ(input, raws);
    Ints nearest;
    checker->RawToNearestIndex(input, nearest);
    EXPECT_EQ(input, raws);
}

TEST(RawBoundsChecker, DefaultBoundsMakeEveryRawValueZero) {
    const auto checker = MakeChecker(0.0, 0.0);
    // Mass 42 is raw 21, above the upper bound, and the raw -5 below lies under the lower one, so
    // both sides of the clamp are seen to lead to 0.
    EXPECT_EQ(checker->MassToRaw(42.0), 0.0);
    EXPECT_EQ(checker->IndexToRaw(7), 0.0);
    EXPECT_EQ(checker->RawToMass(42.0), 0.0) << "converted as raw 0";
    EXPECT_EQ(checker->RawToIndex(-5.0), 0.0);
}

TEST(RawBoundsChecker, ReversedBoundsGiveTheUpperBoundAndNaNPasses) {
    // The result fits a clamp that raises to the lower bound first and cuts to the upper bound
    // last: mass 0 is raw 0, raised to 10, then cut to 5. The opposite order would end at 10.
    // std::clamp cannot stand in here, as its behaviour is undefined when the bounds are reversed.
    const auto checker = MakeChecker(10.0, 5.0);
    for (double mass : {0.0, 14.0, 40.0})
        EXPECT_EQ(checker->MassToRaw(mass), 5.0) << mass;
    // NaN compares false with both bounds, so neither replaces it; std::isnan is needed because
    // NaN does not equal itself.
    EXPECT_TRUE(std::isnan(checker->RawToIndex(std::numeric_limits<double>::quiet_NaN())));
}

TEST(RawBoundsChecker, OverATOFItAnswersAsTheTOFForTheClampedRaw) {
    const auto tof = MakeTOF();
    const auto checker = MakeChecker(1000.0, 2000.0, tof);
    EXPECT_EQ(checker->RawToMass(2500.0), tof->RawToMass(2000.0));
    EXPECT_EQ(checker->RawToIndex(2500.0), tof->RawToIndex(2000.0));
    EXPECT_EQ(checker->RawToNearestIndex(2500.0), tof->RawToNearestIndex(2000.0));
    EXPECT_EQ(checker->RawToMass(10.0), tof->RawToMass(1000.0));
    Doubles masses, expected;
    // Only the middle value lies inside [1000, 2000]: 500 is converted as 1000, 2500 as 2000.
    checker->RawToMass(Doubles{500.0, 1500.0, 2500.0}, masses);
    tof->RawToMass(Doubles{1000.0, 1500.0, 2000.0}, expected);
    EXPECT_EQ(masses, expected);
    Ints nearest, expectedNearest;
    checker->RawToNearestIndex(Doubles{2500.0}, nearest);
    tof->RawToNearestIndex(Doubles{2000.0}, expectedNearest);
    EXPECT_EQ(nearest, expectedNearest);
    // A mass whose raw value lies above the upper bound keeps the TOF's index.
    const double heavy = tof->RawToMass(4000.0);
    EXPECT_EQ(checker->MassToIndex(heavy), tof->MassToIndex(heavy));
    // From mass to raw the clamp applies again: mass 4 lies near raw 4000, so the bound itself
    // comes back, free of rounding.
    EXPECT_EQ(checker->MassToRaw(heavy), 2000.0);
}

TEST(RawBoundsChecker, WritesTheCalibrationOfItsDecoratee) {
    const auto tof = MakeTOF();
    // Since the bounds do not enter the text, a calibration read back from it cannot have them;
    // code that needs the checker after reading has to put it on again.
    EXPECT_EQ(TextOf(MakeChecker(1000.0, 2000.0, tof)), TextOf(tof));
    // Under an HPC layer too: the text is that of the HPC stack, header without bounds.
    const auto hpc = CreateCalibrationTransformatorFactory()->CreateTransformatorTof(
        10.0, 0.5, 0.0, 2000.0, 0.0, Doubles{0.5, 0.25}, 0.0, 0.0, 100.0, 300.0, _Bool(true));
    const std::string text = TextOf(MakeChecker(1000.0, 2000.0, hpc));
    EXPECT_EQ(text, TextOf(hpc));
    // rfind from position 0 can match only at the start, so this is a prefix test. The header
    // carries the two int limits and neither 1000 nor 2000.
    EXPECT_EQ(text.rfind("V3.0CCalibrator 1 1 0 0 -2147483648 2147483647 ", 0), 0u) << text;
    auto checker = CVUKDynPtr<ICalibrationSerializationTransformators>(MakeChecker(1.0, 2.0, tof));
    auto own = CVUKDynPtr<ICalibrationSerializationTransformators>(tof);
    EXPECT_EQ(checker->GetSerializationType(), own->GetSerializationType());
    EXPECT_EQ(checker->GetPrefix(), own->GetPrefix());
}

TEST(RawBoundsChecker, AdditionalParameterMustBePhysicalConstants) {
    const auto decoratee = AffineTransformator::Make(2.0);
    auto checker = CreateCalibrationTransformatorRawBoundsChecker(decoratee, 0.0, 1e9);
    checker->SetDecoratee(decoratee); // share, to look at what the decoratee receives
    const auto* affine = dynamic_cast<AffineTransformator*>(decoratee.Get());
    const auto asTransformator = AsTransformator(CVUKPtr<IObject>(checker));
    // The reference info is a genuine additional parameter without physical constants, so this
    // refusal rests on the object's type and not on the pointer being empty.
    const auto e = QelTest::CatchVukError([&] {
        asTransformator->SetAdditionalParameter(
            CVUKPtr<IAdditionalParameter>(CreateAdditionalParameterReferenceInfo()));
    });
    EXPECT_TRUE(e.thrown);
    // Source, function and the error's line field are compared along with the message, so moving
    // the raising statement within the checker's source makes this test fail until the expected
    // number is adapted.
    EXPECT_EQ(e.source, "CalibrationTransformatorRawBoundsCheckerImpl");
    EXPECT_EQ(e.line, 162);
    EXPECT_EQ(e.function, "Veln::QEL::Transformation::CalibrationTransformatorRawBoundsChecker::"
                          "SetAdditionalParameter");
    EXPECT_EQ(e.message, "additional parameter isn't a physical constant");
    EXPECT_TRUE(QelTest::CatchVukError([&] {
                    asTransformator->SetAdditionalParameter(CVUKPtr<IAdditionalParameter>());
                }).thrown)
        << "an empty parameter is refused too";
    EXPECT_EQ(affine->physicalConstantsSet_, 0) << "nothing reached the decoratee";
    auto* physical = new PhysicalParameter();
    physical->EnableAutoDelete(true);
    asTransformator->SetAdditionalParameter(
        CVUKPtr<IAdditionalParameter>(static_cast<IAdditionalParameter*>(physical)));
    EXPECT_EQ(affine->physicalConstantsSet_, 1);
    // The count of 1 alone would also be reached by forwarding an empty pointer, which is why
    // empty arrivals are counted separately.
    EXPECT_EQ(affine->emptyPhysicalConstantsSet_, 0) << "the decoratee received the constants";
}

TEST(RawBoundsChecker, EqualityComparesDecorateeAndBoundsExactly) {
    const auto a = MakeChecker(10.0, 20.0);
    EXPECT_TRUE(a->IsEqual(MakeChecker(10.0, 20.0)));
    // Doubles near 20 are about 3.6e-15 apart, so 20 + 1e-12 is a different number and a tolerance
    // that wide is ruled out.
    EXPECT_FALSE(a->IsEqual(MakeChecker(10.0, 20.0 + 1e-12)));
    EXPECT_FALSE(a->IsEqual(MakeChecker(10.0, 20.0, AffineTransformator::Make(3.0))));
    EXPECT_FALSE(a->IsEqual(AffineTransformator::Make(2.0)));
    const auto index = AsTransformator(CVUKPtr<IObject>(
        CreateComponentWithArgs<IObject>(GetCalibrationTransformatorIndexBoundsCheckerGuid(),
                                         AffineTransformator::Make(2.0), 10.0, 20.0)));
    EXPECT_FALSE(a->IsEqual(index)) << "an index bounds checker with the same bounds";
    // The comparison is made from both sides because each class decides for itself how to treat an
    // object of another type.
    EXPECT_FALSE(index->IsEqual(a));
}

TEST(RawBoundsChecker, CloneCopiesTheDecorateeAndTheBounds) {
    const auto decoratee = AffineTransformator::Make(2.0);
    auto checker = CreateCalibrationTransformatorRawBoundsChecker(decoratee, 10.0, 20.0);
    // Changing the factor after construction reveals who holds the same object: raw 25 is clamped
    // to 20, so a copy still answers 40 while a shared decoratee answers 60.
    dynamic_cast<AffineTransformator*>(decoratee.Get())->massPerRaw_ = 3.0;
    const auto asTransformator = AsTransformator(CVUKPtr<IObject>(checker));
    EXPECT_EQ(asTransformator->RawToMass(25.0), 40.0) << "constructed with a deep copy";
    checker->SetDecoratee(decoratee);
    EXPECT_EQ(asTransformator->RawToMass(25.0), 60.0) << "SetDecoratee shares";
    // The clone is taken while the factor is 3. After the change to 5 the original would answer
    // 100, but the clone stays at 60.
    const auto clone = AsTransformator(checker->Clone());
    dynamic_cast<AffineTransformator*>(decoratee.Get())->massPerRaw_ = 5.0;
    EXPECT_EQ(clone->RawToMass(25.0), 60.0) << "a clone copies its decoratee and bounds";
    EXPECT_EQ(CVUKDynPtr<ICalibrationTransformatorRawBoundsChecker>(clone)->GetUpperBound(), 20.0);
}

TEST(RawBoundsChecker, MissingDecorateeIsAFrameworkErrorAndLeavesValuesAlone) {
    const auto checker = AsTransformator(CVUKPtr<IObject>(
        CreateComponent<IObject>(GetCalibrationTransformatorRawBoundsCheckerGuid())));
    // Both bounds are 0 by default, so clamping before looking for the decoratee would leave {0,
    // 0}. The unchanged values show that the missing decoratee is noticed first.
    Doubles values{5.0, 7.0};
    const auto e = QelTest::CatchVukError([&] { checker->RawToMass(values); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "decorator holds no decoratee");
    EXPECT_EQ(e.source, "CalibrationTransformatorRawBoundsCheckerImpl");
    EXPECT_EQ(values, (Doubles{5.0, 7.0}));
}
