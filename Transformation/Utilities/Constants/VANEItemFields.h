// VANEItemFields<Interface>: what the VANE2 and VANE3 polynomials hold to pick a calibrated item:
// the collection of Simple polynomials (each for its own reference value, Parameter0), the target
// value Value0 and Polynomial0, with their accessors (slots that both interfaces declare).
//
// The collection and Polynomial0 are shared objects: the getters hand them out, the setters hold
// what they are given; a copy of the fields (the class's Clone) copies them deeply.
#pragma once

#include <utility>

#include "interfaces/QEL/ICalibrationPolynomialVANE.h"

namespace Veln::QEL::Transformation {

template <class Interface> class VANEItemFields : public virtual Interface {
public:
    CVUKPtr<VUK::IObjectCollection> GetPolynomialCollection() override { return collection_; }
    void SetPolynomialCollection(CVUKPtr<VUK::IObjectCollection> collection) override {
        collection_ = collection;
    }
    double GetValue0() override { return value0_; }
    void SetValue0(const double& value) override { value0_ = value; }
    CVUKPtr<ICalibrationPolynomialSimple> GetPolynomial0() override { return polynomial0_; }
    void SetPolynomial0(CVUKPtr<ICalibrationPolynomialSimple> polynomial) override {
        polynomial0_ = polynomial;
    }

protected:
    VANEItemFields(CVUKPtr<VUK::IObjectCollection> collection,
                   CVUKPtr<ICalibrationPolynomialSimple> polynomial0)
        : collection_(std::move(collection)), polynomial0_(std::move(polynomial0)) {}
    VANEItemFields(const VANEItemFields& other)
        : collection_(other.collection_.Clone()), value0_(other.value0_),
          polynomial0_(other.polynomial0_.Clone()) {}
    VANEItemFields& operator=(const VANEItemFields&) = delete;
    ~VANEItemFields() override = default;

    CVUKPtr<VUK::IObjectCollection> collection_;        ///< Simple polynomials, one per value
    double value0_ = 0.0;                               ///< target value V
    CVUKPtr<ICalibrationPolynomialSimple> polynomial0_; ///< see the class's header
};

} // namespace Veln::QEL::Transformation
