// An HPC polynomial for HPC-layer tests that do not depend on the library's polynomial class:
// coefficients of the correction p(m) in ascending powers, c0, c2 and the mass range (m/z).
#pragma once

#include <vector>

#include "interfaces/QEL/ICalibrationPolynomial.h"
#include "registry/ComponentType.h"

namespace QelTest {

// Holds the coefficients, c0, c2 and mass range that a test gives it and hands them back
// unchanged; it never evaluates the polynomial. Make fills a new object and returns it through the
// interface, whose setters can later replace each value. Nothing is checked or adjusted, so
// consistent values are up to the test.
class FakeHPCPolynomial final : public Veln::QEL::Transformation::Component<FakeHPCPolynomial>,
                                public virtual Veln::QEL::ICalibrationPolynomialHPC {
public:
    static constexpr Veln::QEL::Transformation::ClassIdentity kIdentity{
        "FakeHPCPolynomial", Veln::VUK::GuidFromText("00000000-0000-4000-8000-0000000af003")};
    using CreationForms = Veln::QEL::Transformation::DefaultCreationOnly;

    FakeHPCPolynomial() : Component(Veln::VUK::_Bool(true)) {}
    FakeHPCPolynomial(const FakeHPCPolynomial&) = default;

    static Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationPolynomialHPC>
    Make(std::vector<double> coefficients, double minMass, double maxMass, double c0 = 0.0,
         double c2 = 0.0) {
        auto* p = new FakeHPCPolynomial();
        // Set field by field because the constructor takes no values; until then the object has no
        // coefficients and a range from 0 to 0.
        p->coefficients_ = coefficients;
        p->minMass_ = minMass;
        p->maxMass_ = maxMass;
        p->c0_ = c0;
        p->c2_ = c2;
        p->EnableAutoDelete(true);
        return Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationPolynomialHPC>(
            static_cast<Veln::QEL::ICalibrationPolynomialHPC*>(p));
    }

    // The three numbered parameters are not linked to coefficients_: they read as 0 whatever was
    // set.
    double GetParameter0() override { return 0.0; }
    void SetParameter0(const double&) override {}
    double GetParameter1() override { return 0.0; }
    void SetParameter1(const double&) override {}
    double GetParameter2() override { return 0.0; }
    void SetParameter2(const double&) override {}
    Veln::VUK::_Bool IsEqual(Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationPolynomial> other) override {
        Veln::VUK::CVUKDynPtr<FakeHPCPolynomial> same(other);
        // Doubles are compared exactly, without tolerance, and vectors of different length are
        // unequal, even if the extra coefficients are 0. Another class or an empty pointer gives
        // false.
        return Veln::VUK::_Bool(same && same->coefficients_ == coefficients_ && same->c0_ == c0_ &&
                                same->c2_ == c2_ && same->minMass_ == minMass_ &&
                                same->maxMass_ == maxMass_);
    }
    std::vector<double> GetCoefficients() override { return coefficients_; }
    // Follows the number of coefficients, zeros included: three give order 2. The cast comes
    // before the subtraction, so an empty vector gives -1 instead of wrapping around as an
    // unsigned size.
    int GetOrder() override { return static_cast<int>(coefficients_.size()) - 1; }
    double GetC0() override { return c0_; }
    void SetC0(const double& v) override { c0_ = v; }
    double GetC2() override { return c2_; }
    void SetC2(const double& v) override { c2_ = v; }
    double GetMinMass() override { return minMass_; }
    void SetMinMass(const double& v) override { minMass_ = v; }
    double GetMaxMass() override { return maxMass_; }
    void SetMaxMass(const double& v) override { maxMass_ = v; }
    // Replaces the whole vector, so GetOrder changes with its length.
    void SetCoefficients(const std::vector<double>& c) override { coefficients_ = c; }

    std::vector<double> coefficients_;
    double c0_ = 0.0, c2_ = 0.0, minMass_ = 0.0, maxMass_ = 0.0;
};

} // namespace QelTest
