// CalibrationPolynomialSimple; see the header.
#include "Transformation/CalibrationPolynomialSimpleImpl.h"

#include "Transformation/Utilities/Constants/ToleranceEquality.h"
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "registry/RegisteredTypeRecord.h"

namespace Veln::QEL::Transformation {

// Stores a coefficient list and three parameters with no derived values, and compares and writes
// them. The comparison lives in two free functions that take plain values, so it does not need an
// object of this class; the PSD polynomials use CoefficientsEqual for their own lists. IsEqual
// forwards the stored fields to SimplePolynomialValuesEqual.
CalibrationPolynomialSimple::CalibrationPolynomialSimple(const CalibrationPolynomialSimple& other)
    : IObject(other), IAdditionalParameter(other), ICalibrationPolynomial(other),
      ICalibrationPolynomialSimple(other), ICalibrationSerializationConstants(other),
      Component(other), PolynomialFields(other) {}

CalibrationPolynomialSimple::CalibrationPolynomialSimple(std::vector<double> coefficients,
                                                         double parameter0, double parameter1,
                                                         double parameter2)
    : Component(_Bool(false)),
      PolynomialFields(std::move(coefficients), parameter0, parameter1, parameter2) {}

// Exact comparison with no tolerance: two empty lists are equal, and a list holding a NaN differs
// even from itself.
bool CoefficientsEqual(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

bool SimplePolynomialValuesEqual(double parameter0, double parameter1, double parameter2,
                                 const std::vector<double>& coefficients,
                                 const CVUKPtr<ICalibrationPolynomial>& other) {
    // A polynomial without this interface leaves the pointer empty and counts as unequal, whatever
    // its values.
    CVUKDynPtr<ICalibrationPolynomialSimple> simple(other);
    if (!simple)
        return false;
    // The parameters allow a tolerance, the coefficients none. The && chain fetches the other list
    // only once all three parameters agree.
    return NearlyEqual(parameter1, simple->GetParameter1()) &&
           NearlyEqual(parameter2, simple->GetParameter2()) &&
           NearlyEqual(parameter0, simple->GetParameter0()) &&
           CoefficientsEqual(coefficients, simple->GetCoefficients());
}

_Bool CalibrationPolynomialSimple::IsEqual(CVUKPtr<ICalibrationPolynomial> other) {
    return _Bool(
        SimplePolynomialValuesEqual(parameter0_, parameter1_, parameter2_, coefficients_, other));
}

void CalibrationPolynomialSimple::Serialize(std::string& text) {
    // The writer receives the object as its interface, so it reads the values through that and not
    // from the fields.
    SerializePolynomialSimple(
        CVUKPtr<ICalibrationPolynomialSimple>(static_cast<ICalibrationPolynomialSimple*>(this)),
        text);
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationPolynomialSimple>();

} // namespace Veln::QEL::Transformation
