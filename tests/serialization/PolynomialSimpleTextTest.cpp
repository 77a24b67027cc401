// The simple-polynomial text: "V1.0CCalibPolynomial", the coefficient vector, three parameters.
// A test class stands in for CalibrationPolynomialSimple under its class GUID.
#include <gtest/gtest.h>

#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "registry/ComponentType.h"
#include "support/VukErrorCapture.h"

using namespace Veln::QEL;
using namespace Veln::QEL::Transformation;

namespace {

// Holds the coefficients and the three parameters and hands them back unchanged, with no
// conversion or checking, so whatever the tests read from it is what the text functions stored.
class SimplePolynomialDouble final : public Component<SimplePolynomialDouble>,
                                     public virtual ICalibrationPolynomialSimple {
public:
    // The GUID ties the double to the creation functions: once its type is registered, a request
    // for the simple polynomial's class yields this object.
    static constexpr ClassIdentity kIdentity{"SimplePolynomialDouble",
                                             kCalibrationPolynomialSimpleGuid};
    using CreationForms =
        ConstructorForms<ConstructorForm<std::vector<double>, double, double, double>>;
    SimplePolynomialDouble() : Component(_Bool(true)) {}
    // The signature must agree with the constructor form declared above, a vector and three
    // doubles, since creation with arguments goes through that form.
    SimplePolynomialDouble(std::vector<double> c, double p0, double p1, double p2)
        : Component(_Bool(false)), coefficients_(c), p_{p0, p1, p2} {}

    double GetParameter0() override { return p_[0]; }
    void SetParameter0(const double& v) override { p_[0] = v; }
    double GetParameter1() override { return p_[1]; }
    void SetParameter1(const double& v) override { p_[1] = v; }
    double GetParameter2() override { return p_[2]; }
    void SetParameter2(const double& v) override { p_[2] = v; }
    // Never reports equality, so the tests have to compare the coefficients and the parameters one
    // by one.
    _Bool IsEqual(CVUKPtr<ICalibrationPolynomial>) override { return _Bool(false); }
    std::vector<double> GetCoefficients() override { return coefficients_; }
    void SetCoefficients(const std::vector<double>& c) override { coefficients_ = c; }

private:
    std::vector<double> coefficients_;
    double p_[3] = {0.0, 0.0, 0.0};
};

class PolynomialSimpleText : public ::testing::Test {
protected:
    // As a member of the fixture the registration is made anew for each test and ends with it, so
    // the double does not stay behind for other suites in the same program.
    Veln::VUK::ScopedFactoryRegistration registration{
        Veln::VUK::CreateTypeListFactory({SimplePolynomialDouble::GetStaticType()})};
};

// The stream comes from the same helper family as the output stream, so that numbers are read
// under the settings meant for calibration texts.
CVUKPtr<ICalibrationPolynomialSimple> Read(const std::string& text) {
    std::istringstream in = MakeCalibrationTextInput(text);
    return DeserializePolynomialSimple(in);
}

} // namespace

TEST_F(PolynomialSimpleText, WritesAndReadsBack) {
    auto polynomial = CreateCalibrationPolynomialSimple({1.0, 0.1}, 2.5, -3.0, 1e20);
    // Fails here if the registration did not take effect, before the serializer is given a null
    // polynomial.
    ASSERT_TRUE(polynomial);
    std::ostringstream out = MakeCalibrationTextOutput();
    SerializePolynomialSimple(polynomial, out);
    // The vector carries its own prefix and its count 2, then come the values and the three
    // parameters, each followed by a blank, the last one too. 0.1 takes 18 digits, while -3.0
    // shrinks to -3 and 1e20 is written as 1e+20.
    EXPECT_EQ(out.str(),
              "V1.0CCalibPolynomial V1.0VectorDouble 2 1 0.100000000000000006 2.5 -3 1e+20 ");
    auto back = Read(out.str());
    // Exact comparison is right here, since 18 digits restore 0.1 to the same double.
    EXPECT_EQ(back->GetCoefficients(), (std::vector<double>{1.0, 0.1}));
    EXPECT_EQ(back->GetParameter0(), 2.5);
    EXPECT_EQ(back->GetParameter1(), -3.0);
    EXPECT_EQ(back->GetParameter2(), 1e20);
}

TEST_F(PolynomialSimpleText, MalformedTextsRaiseThePolynomialErrors) {
    // The line tells which step failed: 166 for a wrong or absent prefix, 160 for a parameter that
    // is missing or no number, 205 for the vector. In the third row the first 0 is the vector's
    // count, which leaves two numbers for three parameters. In the last row the count 3 promises
    // more values than the two that follow.
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"V1.0CCalibPolynomia V1.0VectorDouble 0 0 0 0", 166},
        {"", 166},
        {"V1.0CCalibPolynomial V1.0VectorDouble 0 0 0", 160},
        {"V1.0CCalibPolynomial V1.0VectorDouble 0 0 x 0", 160},
        {"V1.0CCalibPolynomial V1.0VectorDouble 3 1 2", 205},
    };
    for (const auto& c : cases) {
        const auto e = QelTest::CatchVukError([&] { Read(c.text); });
        EXPECT_TRUE(e.thrown) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        if (c.line != 205) {
            EXPECT_EQ(e.message,
                      "Invalid polynomial string:  was data written with a newer software?")
                << c.text;
        }
    }
}
