// CalibrationPolynomialHPC; see the header.
#include "Transformation/CalibrationPolynomialHPCImpl.h"

#include "registry/RegisteredTypeRecord.h"

#include <climits>
#include <exception>

#include "Transformation/Utilities/Constants/ToleranceEquality.h"
#include "Transformation/Utilities/Serialization/CalibrationTextNumbers.h"
#include "Transformation/Utilities/Serialization/TransformatorSerializationHelpers.h"
#include "registry/MessageException.h"

namespace Veln::QEL::Transformation {

// Carries the values of a mass correction between the code that sets, compares and writes them; no
// correction is computed here. The constructor or the setters fill the fields, IsEqual reads the
// other object through its interface, and Serialize hands the stored values to a shared block
// writer.
CalibrationPolynomialHPC::CalibrationPolynomialHPC() : Component(_Bool(true)) {}

CalibrationPolynomialHPC::CalibrationPolynomialHPC(const CalibrationPolynomialHPC& other)
    : Component(other), PolynomialFields(other), c0_(other.c0_), c2_(other.c2_),
      minMass_(other.minMass_), maxMass_(other.maxMass_) {}

CalibrationPolynomialHPC::CalibrationPolynomialHPC(const std::vector<double>& coefficients,
                                                   double c0, double c2, double minMass,
                                                   double maxMass)
    : Component(_Bool(false)), PolynomialFields(coefficients, 0.0, 0.0, 0.0), c0_(c0), c2_(c2),
      minMass_(minMass), maxMass_(maxMass) {}

// The order is one less than the number of coefficients: three give 2, and an empty list gives -1.
int CalibrationPolynomialHPC::GetOrder() {
    // An absurdly long list saturates instead of wrapping.
    const std::size_t count = coefficients_.size();
    return count > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count) - 1;
}

void CalibrationPolynomialHPC::SetCoefficients(const std::vector<double>& coefficients) {
    try {
        coefficients_ = coefficients;
    } catch (const std::exception& error) {
        throw MessageException(error.what());
    }
}

_Bool CalibrationPolynomialHPC::IsEqual(CVUKPtr<ICalibrationPolynomial> other) {
    CVUKDynPtr<ICalibrationPolynomialHPC> hpc(other);
    if (!hpc)
        return false;
    // The scalars allow a tolerance and are checked before the other list is fetched, so a
    // mismatch here ends the comparison early.
    if (!(NearlyEqual(GetC0(), hpc->GetC0()) && NearlyEqual(GetC2(), hpc->GetC2()) &&
          NearlyEqual(GetMinMass(), hpc->GetMinMass()) &&
          NearlyEqual(GetMaxMass(), hpc->GetMaxMass()) &&
          NearlyEqual(GetParameter0(), hpc->GetParameter0()) &&
          NearlyEqual(GetParameter1(), hpc->GetParameter1()) &&
          NearlyEqual(GetParameter2(), hpc->GetParameter2())))
        return false;
    if (GetOrder() != hpc->GetOrder())
        return false;
    // Exact element comparison: a NaN never equals.
    const std::vector<double> theirs = hpc->GetCoefficients();
    // Equal orders do not prove equal lengths, since GetOrder saturates at INT_MAX. The loop below
    // indexes both lists with one bound and needs this check.
    if (theirs.size() != coefficients_.size())
        return false;
    for (std::size_t i = 0; i < theirs.size(); ++i)
        if (!(coefficients_[i] == theirs[i]))
            return false;
    return true;
}

void CalibrationPolynomialHPC::Serialize(std::string& text) {
    // c2 goes before c0, as in the text block but the reverse of the constructor; both are
    // doubles, so a swap would compile unnoticed.
    WriteHPCBlock(text, coefficients_, c2_, c0_, minMass_, maxMass_, false);
}

template CVUKPtr<IType> RegisteredTypeRecord<CalibrationPolynomialHPC>();

} // namespace Veln::QEL::Transformation
