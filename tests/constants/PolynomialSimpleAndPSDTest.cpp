// The Simple polynomial and the two PSD polynomials: values, effective coefficients, equality,
// copies and text, created through the framework as their users create them.
//
// Hand computations:
//  - Classic: c = {2, 3, 4}, Parameter0 4, PSDValue0 1, PSDValue1 0.5: ratio 4, exponents 1, 0.5,
//  0:
//    e = {4 * 1, 2 * 1.5, 1 * 2} = {4, 3, 2}.
//  - TORV: SPC {1, 2}, OCP {0, 0}, PSDValue1 2, Parameter0 4, SPCOCPValue 1: x = 2,
//    e = {4 * 2 * 1, 2 * 2 * 2} = {8, 8}. With PSDValue1 0.001 (1000 P = 1), OCP {1, 1}, SPC {1,
//    0}, ratio 1: x = 0.001 + 0.001 * 2 = 0.003, e = {0.003, 0}.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Transformation/CalibrationPolynomialPSDClassicImpl.h"
#include "Transformation/CalibrationPolynomialPSDTORVImpl.h"
#include "Transformation/CalibrationPolynomialSimpleImpl.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "registry/TypedCreationHelpers.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

// Builds polynomials of three kinds and checks the coefficients they report, their equality and
// their text. The two PSD kinds derive effective coefficients from stored lists and values and
// keep them in a cache, which is brought up to date when the coefficients are read. Setters may
// therefore leave the object in a state that shows its effect, or its error, at the next read. The
// short helpers fix the argument order for creation, and compare and write objects through their
// common interfaces, so that different kinds can be mixed in one check.
CVUKPtr<ICalibrationPolynomialPSDClassic> Classic(std::vector<double> c, double v0, double v1,
                                                  double p0, double p1 = 0.0, double p2 = 0.0) {
    return CreateCalibrationPolynomialPSDClassic(c, v0, v1, p0, p1, p2);
}

// The two trailing zeros are Parameter1 and Parameter2, which these tests do not vary. Lists of
// different lengths make this call raise.
CVUKPtr<ICalibrationPolynomialPSDTORV> TORV(std::vector<double> spc, std::vector<double> ocp,
                                            double v0, double v1, double p0, double spcOcp) {
    return CreateCalibrationPolynomialPSDTORV(spc, ocp, v0, v1, p0, spcOcp, 0.0, 0.0);
}

// Starts from an empty string because Serialize appends. The object must offer the serialization
// interface, since the queried pointer is used without a check.
std::string Text(const CVUKPtr<IObject>& object) {
    std::string text;
    CVUKDynPtr<ICalibrationSerializationConstants>(object)->Serialize(text);
    return text;
}

// Takes the common polynomial interface, so a Simple, a Classic and a TORV object can be compared
// with each other.
bool Equal(const CVUKPtr<ICalibrationPolynomial>& a, const CVUKPtr<ICalibrationPolynomial>& b) {
    return static_cast<bool>(a->IsEqual(b));
}

} // namespace

TEST(PolynomialSimple, TextCopiesAndCreation) {
    auto simple = CreateCalibrationPolynomialSimple({1.5, -2.0}, 1000.0, 0.25, 8.0);
    ASSERT_TRUE(simple);
    // The list comes first as its length and elements, then the three parameters. The default
    // object writes length 0 and three zeros.
    EXPECT_EQ(Text(simple), "V1.0CCalibPolynomial V1.0VectorDouble 2 1.5 -2 1000 0.25 8 ");
    EXPECT_EQ(Text(CreateComponent<IObject>(GetCalibrationPolynomialSimpleGuid())),
              "V1.0CCalibPolynomial V1.0VectorDouble 0 0 0 0 ");
    auto copy = CVUKPtr<ICalibrationPolynomialSimple>(simple.Clone());
    EXPECT_TRUE(Equal(copy, simple));
    // Shortening the list in the copy would show in the original if the two shared storage.
    copy->SetCoefficients({1.5});
    EXPECT_EQ(simple->GetCoefficients().size(), 2u) << "the copy shares nothing";
    // Argument counts other than 0 and 4 make nothing.
    const auto guid = GetCalibrationPolynomialSimpleGuid();
    // One, three and five values are tried; each gives an empty pointer and raises nothing.
    EXPECT_FALSE(CreateComponentWithArgs<IObject>(guid, 1.0));
    EXPECT_FALSE(CreateComponentWithArgs<IObject>(guid, std::vector<double>{1.0}, 1.0, 2.0));
    EXPECT_FALSE(CreateComponentWithArgs<IObject>(guid, std::vector<double>{}, 1.0, 2.0, 3.0, 4.0));
}

TEST(PolynomialSimple, ParametersByToleranceCoefficientsExactly) {
    // The smallest double above 1.0, about 2.2e-16 away: inside the tolerance for a parameter, but
    // a difference for a coefficient.
    const double next = std::nextafter(1.0, 2.0);
    struct Case {
        const char* name;
        std::vector<double> coefficients;
        double parameter0;
        bool equal;
    } cases[] = {
        {"same", {1.0, 2.0}, 1.0, true},
        {"parameter one step apart", {1.0, 2.0}, next, true},
        {"coefficient one step apart", {next, 2.0}, 1.0, false},
        {"prefix of the other", {1.0}, 1.0, false},
        {"longer than the other", {1.0, 2.0, 0.0}, 1.0, false},
        {"NaN coefficient", {std::nan(""), 2.0}, 1.0, false},
    };
    auto reference = CreateCalibrationPolynomialSimple({1.0, 2.0}, 1.0, 3.0, 4.0);
    for (const Case& c : cases) {
        auto other = CreateCalibrationPolynomialSimple(c.coefficients, c.parameter0, 3.0, 4.0);
        // Both directions matter for the rows with unequal lengths. A comparison that walked just
        // its own list would call {1} equal to {1, 2} from one side.
        EXPECT_EQ(Equal(reference, other), c.equal) << c.name;
        EXPECT_EQ(Equal(other, reference), c.equal) << c.name;
    }
    EXPECT_FALSE(Equal(reference, Classic({1.0, 2.0}, 1.0, 1.0, 1.0))) << "not a Simple polynomial";
    EXPECT_FALSE(reference->IsEqual({}));
}

TEST(PolynomialPSDClassic, EffectiveCoefficientsAndTheirCache) {
    auto classic = Classic({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0);
    ASSERT_TRUE(classic);
    EXPECT_EQ(classic->GetCoefficients(), (std::vector<double>{4.0, 3.0, 2.0}));
    EXPECT_EQ(classic->GetPSDMode(), 1);
    // A changed value is seen by the next read, an emptied list too (no stale coefficients).
    classic->SetPSDValue1(1.0);
    // PSDValue1 is a plain factor, so going from 0.5 to 1 doubles each of {4, 3, 2}.
    EXPECT_EQ(classic->GetCoefficients(), (std::vector<double>{8.0, 6.0, 4.0}));
    classic->SetPSDCoefficients({});
    EXPECT_TRUE(classic->GetCoefficients().empty());
    EXPECT_TRUE(
        CreateComponent<ICalibrationPolynomialPSDClassic>(GetCalibrationPolynomialPSDClassicGuid())
            ->GetCoefficients()
            .empty());
}

// The steps act on one object, so each row starts from the range the row before it left.
TEST(PolynomialPSDClassic, IndexSettersKeepTheRangeOrdered) {
    auto classic = Classic({1.0}, 1.0, 1.0, 1.0, 10.0, 20.0);
    // Refused values are dropped silently. Parameter2 must be greater than Parameter1: with 10 in
    // place, 10 and 5 are refused and 11 is taken. Parameter1 refuses -1 but accepts 0.
    struct Step {
        bool first; // SetParameter1, else SetParameter2
        double value;
        double parameter1, parameter2;
    } steps[] = {
        {false, 10.0, 10.0, 20.0}, {false, 5.0, 10.0, 20.0}, {false, 11.0, 10.0, 11.0},
        {true, -1.0, 10.0, 11.0},  {true, 0.0, 0.0, 11.0},
    };
    for (const Step& s : steps) {
        if (s.first)
            classic->SetParameter1(s.value);
        else
            classic->SetParameter2(s.value);
        EXPECT_EQ(classic->GetParameter1(), s.parameter1) << s.value;
        EXPECT_EQ(classic->GetParameter2(), s.parameter2) << s.value;
    }
    // The value form stores what it is given.
    auto reversed = Classic({1.0}, 1.0, 1.0, 1.0, -1.0, -5.0);
    EXPECT_EQ(reversed->GetParameter1(), -1.0);
    EXPECT_EQ(reversed->GetParameter2(), -5.0);
}

TEST(PolynomialPSDClassic, EqualityCopiesAndKinds) {
    auto value = Classic({2.0, 3.0, 4.0}, 1.0, 0.5, 4.0);
    // Filled by setters alone, so no read has computed its effective coefficients when the
    // comparison starts.
    auto set =
        CreateComponent<ICalibrationPolynomialPSDClassic>(GetCalibrationPolynomialPSDClassicGuid());
    set->SetPSDCoefficients({2.0, 3.0, 4.0});
    set->SetPSDValue0(1.0);
    set->SetPSDValue1(0.5);
    set->SetParameter0(4.0);
    // Filled through the setters, never read: equal in both directions all the same.
    EXPECT_TRUE(Equal(set, value));
    // The object with the unread cache stands on the right here and on the left above, so the
    // comparison must bring both sides up to date.
    EXPECT_TRUE(Equal(value, set));
    auto clone = CVUKPtr<ICalibrationPolynomialPSD>(value.Clone());
    EXPECT_TRUE(Equal(clone, value));
    EXPECT_TRUE(Equal(value, clone));
    auto prefix = Classic({2.0, 3.0}, 1.0, 0.5, 4.0);
    EXPECT_FALSE(Equal(prefix, value));
    EXPECT_FALSE(Equal(value, prefix));
    // The stored list and the values repeat those of the Classic object, but the other kind is
    // still unequal from either side.
    auto torv = TORV({2.0, 3.0, 4.0}, {0.0, 0.0, 0.0}, 1.0, 0.5, 4.0, 1.0);
    EXPECT_FALSE(Equal(value, torv));
    EXPECT_FALSE(Equal(torv, value));
}

TEST(PolynomialPSDClassic, TextAndCreationForms) {
    EXPECT_EQ(Text(CreateComponent<IObject>(GetCalibrationPolynomialPSDClassicGuid())),
              "0 0 0 0 0 0 V1.0VectorDouble 0 V1.0VectorDouble 0 V1.0VectorDouble 0 "
              "V1.0VectorDouble 0 ");
    // Doubles with 18 digits, list elements with 16: 0.1 -> 0.100000000000000006 / 0.1.
    EXPECT_EQ(Text(Classic({0.1}, 1.0, 1.0, 1.0, 0.1, 2.0)),
              "1 1 1 0 0.100000000000000006 2 V1.0VectorDouble 1 0.1 V1.0VectorDouble 1 0.1 "
              "V1.0VectorDouble 0 V1.0VectorDouble 0 ");
    const auto guid = GetCalibrationPolynomialPSDClassicGuid();
    const std::vector<double> c{1.0};
    // Four and six values are accepted, five are not: Parameter1 and Parameter2 come together or
    // not at all, and default to 0.
    EXPECT_FALSE(CreateComponentWithArgs<IObject>(guid, c, 1.0, 1.0, 1.0, 1.0));
    auto four = CreateComponentWithArgs<ICalibrationPolynomialPSD>(guid, c, 1.0, 1.0, 1.0);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->GetParameter1(), 0.0);
    EXPECT_EQ(four->GetParameter2(), 0.0);
}

TEST(PolynomialPSDTORV, EffectiveCoefficients) {
    auto torv = TORV({1.0, 2.0}, {0.0, 0.0}, 0.0, 2.0, 4.0, 1.0);
    ASSERT_TRUE(torv);
    EXPECT_EQ(torv->GetCoefficients(), (std::vector<double>{8.0, 8.0}));
    EXPECT_EQ(torv->GetPSDMode(), 2);
    auto corrected = TORV({1.0, 0.0}, {1.0, 1.0}, 0.0, 0.001, 1.0, 1.0);
    const std::vector<double> e = corrected->GetCoefficients();
    ASSERT_EQ(e.size(), 2u);
    // 0.001 has no exact binary form, so the sum is compared with a margin. The second coefficient
    // is a product with 0 and can be compared exactly.
    EXPECT_NEAR(e[0], 0.003, 1e-17);
    EXPECT_EQ(e[1], 0.0);
    // PSDValue0 takes no part.
    torv->SetPSDValue0(7.0);
    EXPECT_EQ(torv->GetCoefficients(), (std::vector<double>{8.0, 8.0}));
    // The fourth number is the SPCOCPValue 1. The effective list {8, 8} comes first, the list that
    // a Classic object fills stays empty, and the SPC and OCP lists close the text.
    EXPECT_EQ(Text(torv), "7 2 4 1 0 0 V1.0VectorDouble 2 8 8 V1.0VectorDouble 0 "
                          "V1.0VectorDouble 2 1 2 V1.0VectorDouble 2 0 0 ");
}

TEST(PolynomialPSDTORV, ListsOfDifferentLengthsRaiseAndKeepTheCache) {
    auto torv = TORV({1.0, 2.0}, {0.0, 0.0}, 0.0, 2.0, 4.0, 1.0);
    // The setter accepts a third SPC coefficient although there are two OCP ones; the mismatch
    // raises at the next read. This lets the two lists be replaced one after the other.
    torv->SetSPCCoefficients({1.0, 2.0, 3.0});
    const auto e = QelTest::CatchVukError([&] { torv->GetCoefficients(); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.message, "Number of SPC and OCP coefficients differ");
    EXPECT_EQ(e.line, 208);
    std::string text;
    // Serialize writes the cached list without recomputing it, so it does not raise here. It shows
    // {8, 8} from the creation, as no read has succeeded since.
    CVUKDynPtr<ICalibrationSerializationConstants>(torv)->Serialize(text);
    EXPECT_NE(text.find("V1.0VectorDouble 2 8 8 "), std::string::npos) << "cache unchanged";
    torv->SetOCPCoefficients({0.0, 0.0, 0.0});
    // With x = 2 and ratio 4 this is 4 * 2 * 1, 2 * 2 * 2 and 1 * 2 * 3. The first two stay as
    // they were with two coefficients, so the power of the ratio goes by the index from the front.
    EXPECT_EQ(torv->GetCoefficients(), (std::vector<double>{8.0, 8.0, 6.0}));
    // The value form raises too and makes nothing.
    const auto created = QelTest::CatchVukError([&] {
        TORV({1.0, 2.0, 3.0}, {0.0, 0.0}, 0.0, 2.0, 4.0, 1.0);
    });
    EXPECT_TRUE(created.thrown);
    // A wrong number of values gives an empty pointer, whereas lists of different lengths raise.
    EXPECT_FALSE(CreateComponentWithArgs<IObject>(GetCalibrationPolynomialPSDTORVGuid(), 1.0));
}

TEST(PolynomialPSDTORV, EqualityThroughTheEffectiveCoefficients) {
    auto a = TORV({1.0, 2.0}, {0.5, 0.25}, 0.0, 2.0, 4.0, 1.0);
    EXPECT_TRUE(Equal(a, CVUKPtr<ICalibrationPolynomial>(a.Clone())));
    EXPECT_FALSE(Equal(a, TORV({1.0, 2.0}, {0.5, 0.25}, 0.0, 2.0, 4.0, 2.0)))
        << "SPCOCPValue enters through the effective coefficients";
    auto prefix = TORV({1.0}, {0.5}, 0.0, 2.0, 4.0, 1.0);
    EXPECT_FALSE(Equal(a, prefix));
    EXPECT_FALSE(Equal(prefix, a));
}
