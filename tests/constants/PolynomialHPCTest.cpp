// The HPC calibration polynomial: values, equality, copies and its own HPC block text.
#include "support/FrameworkEnvironment.h"

#include "Transformation/CalibrationPolynomialHPCImpl.h"
#include "registry/TypedCreation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

// Builds HPC polynomials from a coefficient list, c0, c2 and a mass range, and checks what they
// store, how they compare and what text they write. Creation goes through the class GUID, with or
// without values. Three further parameters are not part of the creation values and are reached
// through setters, so a test that compares two objects has to set them on both. Text goes one way:
// the object writes its own block, while its reading method hands the input back untouched.
CVUKPtr<ICalibrationPolynomialHPC> MakeHPC(std::vector<double> coefficients, double c0, double c2,
                                           double minMass, double maxMass) {
    return CreateComponentWithArgs<ICalibrationPolynomialHPC>(
        GetCalibrationPolynomialHPCGuid(), coefficients, c0, c2, minMass, maxMass);
}

TEST(PolynomialHPC, DefaultAndValueForms) {
    auto hpc = CreateComponent<ICalibrationPolynomialHPC>(GetCalibrationPolynomialHPCGuid());
    ASSERT_TRUE(hpc);
    // The order is the number of coefficients minus one, so an empty list gives -1 and the three
    // coefficients below give 2.
    EXPECT_EQ(hpc->GetOrder(), -1);
    EXPECT_TRUE(hpc->GetCoefficients().empty());
    EXPECT_TRUE(
        hpc->IsEqual(CreateComponent<ICalibrationPolynomial>(GetCalibrationPolynomialHPCGuid())));

    auto made = MakeHPC({1, 2, 3}, 0.5, 0.25, 100, 2000);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetOrder(), 2);
    EXPECT_EQ(made->GetCoefficients(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(made->GetC0(), 0.5);
    EXPECT_EQ(made->GetC2(), 0.25);
    EXPECT_EQ(made->GetMinMass(), 100);
    EXPECT_EQ(made->GetMaxMass(), 2000);
    EXPECT_EQ(made->GetParameter0(), 0.0);
    EXPECT_EQ(made->GetParameter1(), 0.0);
    EXPECT_EQ(made->GetParameter2(), 0.0);
}

TEST(PolynomialHPC, EqualityRules) {
    auto a = MakeHPC({1, 2, 3}, 1.0, 0.25, 100, 2000);
    auto clone = CVUKPtr<ICalibrationPolynomialHPC>(a.Clone());
    // The clone is a separate object, so the value has to be set on both to keep them equal.
    a->SetParameter2(7.0);
    clone->SetParameter2(7.0);
    EXPECT_TRUE(a->IsEqual(clone));
    clone->SetParameter1(1.0);
    EXPECT_FALSE(a->IsEqual(clone));

    // c0 under the tolerance, coefficients exactly.
    auto b = MakeHPC({1, 2, 3}, std::nextafter(1.0, 2.0), 0.25, 100, 2000);
    // Matches the value set on a above, so that c0 is the one difference left for the next check.
    b->SetParameter2(7.0);
    EXPECT_TRUE(a->IsEqual(b));
    // One representable step at 3.0, about 4.4e-16, is enough to make the lists differ, while a
    // step of 2.2e-16 in c0 was accepted.
    b->SetCoefficients({1, 2, std::nextafter(3.0, 4.0)});
    EXPECT_FALSE(a->IsEqual(b));
    b->SetCoefficients({1, 2});
    EXPECT_FALSE(a->IsEqual(b));
    // NaN is unequal to itself, so exact comparison makes two objects built from the same NaN list
    // unequal.
    EXPECT_FALSE(MakeHPC({NAN}, 0, 0, 0, 0)->IsEqual(MakeHPC({NAN}, 0, 0, 0, 0)));
    EXPECT_FALSE(a->IsEqual(CVUKPtr<ICalibrationPolynomial>()));
}

TEST(PolynomialHPC, OwnBlockTextWithUseFlagZero) {
    std::string text = "x";
    CVUKDynPtr<ICalibrationSerializationConstants>(MakeHPC({1, 2, 3}, 0.5, 0.25, 100, 2000))
        ->Serialize(text);
    // The block is appended with a blank in front, and c2 comes before c0, unlike the creation
    // order. The three parameters are not written.
    EXPECT_EQ(text, "x V1.0CHPCData  Order 2 vCoeff V1.0VectorDouble 3 1 2 3  c2 0.25 c0 0.5 "
                    "minMass 100 maxMass 2000 bUse 0 endCHPCData ");
    // An empty list writes the order -1, which the calibration reader can read.
    std::string empty;
    CVUKDynPtr<ICalibrationSerializationConstants>(
        CreateComponent<IObject>(GetCalibrationPolynomialHPCGuid()))
        ->Serialize(empty);
    EXPECT_EQ(empty, " V1.0CHPCData  Order -1 vCoeff V1.0VectorDouble 0  c2 0 c0 0 minMass 0 "
                     "maxMass 0 bUse 0 endCHPCData ");
    auto hpc = MakeHPC({1}, 0, 0, 0, 0);
    // Nothing is consumed, not even the first line: the whole input returns with its line break,
    // and the coefficient {1} stays.
    EXPECT_EQ(CVUKDynPtr<ICalibrationDeserializationConstants>(hpc)->Deserialize("1 2 3\n4"),
              "1 2 3\n4");
    EXPECT_EQ(hpc->GetCoefficients(), (std::vector<double>{1}));
}

} // namespace
