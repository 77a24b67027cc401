// CalibrationPolynomialVANE2; see the header.
#include "Transformation/CalibrationPolynomialVANE2Impl.h"

#include "registry/RegisteredTypeRecord.h"

#include <cmath>

#include "Transformation/CalibrationPolynomialSimpleImpl.h"
#include "Transformation/Utilities/Constants/ToleranceEquality.h"
#include "Transformation/Utilities/Constants/VANEPolynomialRescaling.h"
#include "registry/FrameworkErrors.h"
#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {
namespace {

// Works out the two derived polynomials of a VANE2 parameter for a target value and compares such
// parameters. The computation rescales the nearest collection item into Polynomial1, overwrites
// its constant term, then may blend in a neighbouring item; Polynomial0 is rescaled into
// Polynomial2 along the way. Setters do not trigger it, so it has to be called after the inputs
// change. The results are written into the held objects, so everyone sharing them sees the change.
constexpr const char* kSource = "CalibrationPolynomialVANE2Impl";
constexpr const char* kCompute =
    "Veln::QEL::Transformation::CalibrationPolynomialVANE2::ComputePolynomialCoefficients";

// Raises the framework error for a null pointer before it is dereferenced. The returned reference
// owns nothing, so the pointer passed in must outlive its use.
ICalibrationPolynomialSimple& Require(const CVUKPtr<ICalibrationPolynomialSimple>& polynomial) {
    if (!polynomial)
        RaiseVukError(kSource, 160, kCompute, "sub-polynomial missing");
    return *polynomial;
}

// Two missing polynomials are equal, one missing is not. Otherwise the left one's own IsEqual
// decides, so its tolerances apply.
bool SubPolynomialsEqual(const CVUKPtr<ICalibrationPolynomialSimple>& a,
                         const CVUKPtr<ICalibrationPolynomialSimple>& b) {
    if (!a || !b)
        return !a && !b;
    return static_cast<bool>(a->IsEqual(CVUKPtr<ICalibrationPolynomial>(b)));
}

// Compares item by item in index order, so the same polynomials in another order are unequal. A
// null collection equals an empty one.
bool CollectionsEqual(const CVUKPtr<VUK::IObjectCollection>& a,
                      const CVUKPtr<VUK::IObjectCollection>& b) {
    const int count = a ? a->GetCount() : 0;
    if (count != (b ? b->GetCount() : 0))
        return false;
    for (int i = 0; i < count; ++i) {
        CVUKDynPtr<ICalibrationPolynomial> own(a->GetItem(i));
        CVUKDynPtr<ICalibrationPolynomial> theirs(b->GetItem(i));
        // An item that is not a calibration polynomial makes the collections unequal.
        if (!own || !own->IsEqual(theirs))
            return false;
    }
    return true;
}

} // namespace

// Each sub-polynomial is a separate object, so writing Polynomial1 or Polynomial2 cannot disturb
// Polynomial0.
CalibrationPolynomialVANE2::CalibrationPolynomialVANE2()
    : Component(_Bool(true)),
      VANEItemFields(CreateObjectCollection(), CreateCalibrationPolynomialSimple()),
      polynomial1_(CreateCalibrationPolynomialSimple()),
      polynomial2_(CreateCalibrationPolynomialSimple()) {}

// The copy keeps the coefficients too: a copied polynomial describes the same functions.
CalibrationPolynomialVANE2::CalibrationPolynomialVANE2(const CalibrationPolynomialVANE2& other)
    : IObject(other), IAdditionalParameter(other), ICalibrationPolynomial(other),
      ICalibrationPolynomialSimple(other), ICalibrationPolynomialVANE(other),
      ICalibrationPolynomialVANE2(other), Component(other), VANEPolynomialFields(other),
      PolynomialFields(other), VANEItemFields(other), intValue0_(other.intValue0_),
      polynomial1_(other.polynomial1_.Clone()), polynomial2_(other.polynomial2_.Clone()),
      constantTerm_(other.constantTerm_) {}

// Without items nothing is touched and earlier results stay. The order matters: rescaling rewrites
// Polynomial1, so the constant term and the blend must come after it.
void CalibrationPolynomialVANE2::ComputePolynomialCoefficients() {
    const auto items = SimplePolynomialItems(collection_, kSource, kCompute);
    const std::size_t n = items.size();
    if (n == 0)
        return;
    const double target = value0_;
    const std::size_t k = NearestItem(items, target);
    const double reference = items[k]->GetParameter0();
    ICalibrationPolynomialSimple& first = Require(polynomial1_);
    RescaleSimplePolynomial(*items[k], first, target, true);
    // A missing Polynomial0 or Polynomial2 is noticed only here, when Polynomial1 has already been
    // rescaled.
    RescaleSimplePolynomial(Require(polynomial0_), Require(polynomial2_), target, false);

    // The constant term as a polynomial in sqrt(V).
    const bool hasConstantTerm = !constantTerm_.empty();
    double constant = 0.0;
    if (hasConstantTerm) {
        // For a = {2, 3, 1} and V = 4 the root is 2 and the sum is 2 + 3 * 2 + 1 * 4 = 12.
        const double root = std::sqrt(target);
        double power = 1.0;
        for (double a : constantTerm_) {
            constant = constant + a * power;
            power = power * root;
        }
    }
    // Captures the finished sum by value, so it must be created after the loop. An empty
    // coefficient list first gets one entry to hold the constant.
    const auto setConstantTerm = [&first, constant] {
        std::vector<double> c = first.GetCoefficients();
        if (c.empty())
            c.push_back(0.0);
        c[0] = constant;
        first.SetCoefficients(c);
    };
    if (hasConstantTerm && intValue0_ != 3)
        setConstantTerm();

    // Blend with the neighbouring item on V's side.
    if (intValue0_ != 0 || n < 2)
        return;
    std::size_t neighbour = 0;
    // Taking k + 1 for the higher side relies on the items being in ascending order of Parameter0.
    // A target beyond the last or before the first item has no neighbour, and Polynomial1 stays
    // unblended.
    if (target > reference) {
        if (k == n - 1)
            return;
        neighbour = k + 1;
    } else {
        if (k == 0)
            return;
        neighbour = k - 1;
    }
    // A scratch polynomial receives the neighbour's rescaling, which keeps Polynomial1 intact for
    // the blend.
    CVUKPtr<ICalibrationPolynomialSimple> other = CreateCalibrationPolynomialSimple();
    RescaleSimplePolynomial(*items[neighbour], Require(other), target, true);
    // With P = 100, P' = 200 and V = 130, t is 0.3, giving 0.7 of the nearest item and 0.3 of the
    // neighbour. Below P both differences are negative, so t is still positive.
    const double t = (target - reference) / (items[neighbour]->GetParameter0() - reference);
    std::vector<double> own = first.GetCoefficients();
    const std::vector<double> theirs = other->GetCoefficients();
    // Lists of different length are not blended; Polynomial1 then keeps the nearest item's
    // coefficients.
    if (own.size() == theirs.size()) {
        for (std::size_t i = 0; i < own.size(); ++i)
            own[i] = (1.0 - t) * own[i] + t * theirs[i];
        first.SetCoefficients(own);
    }
    // The blend has also mixed c[0] with the neighbour's own constant term, so the computed value
    // is written again.
    if (hasConstantTerm)
        setConstantTerm();
}

// The derived Polynomial1 and Polynomial2 count too, so two objects with the same inputs can
// differ when only one has been computed.
_Bool CalibrationPolynomialVANE2::IsEqual(CVUKPtr<ICalibrationPolynomial> other) {
    CVUKDynPtr<ICalibrationPolynomialVANE2> vane(other);
    if (!vane)
        return _Bool(false);
    return _Bool(NearlyEqual(parameter0_, vane->GetParameter0()) &&
                 NearlyEqual(parameter1_, vane->GetParameter1()) &&
                 NearlyEqual(parameter2_, vane->GetParameter2()) &&
                 intValue0_ == vane->GetIntValue0() &&
                 SubPolynomialsEqual(polynomial0_, vane->GetPolynomial0()) &&
                 NearlyEqual(value_, vane->GetValue()) && NearlyEqual(offset_, vane->GetOffset()) &&
                 NearlyEqual(value0_, vane->GetValue0()) &&
                 SubPolynomialsEqual(polynomial1_, vane->GetPolynomial1()) &&
                 SubPolynomialsEqual(polynomial2_, vane->GetPolynomial2()) &&
                 firstIndex_ == vane->GetFirstIndex() && lastIndex_ == vane->GetLastIndex() &&
                 extendRange_ == static_cast<bool>(vane->GetExtendRange()) &&
                 CoefficientsEqual(constantTerm_, vane->GetPolynomialCoefficients()) &&
                 CollectionsEqual(collection_, vane->GetPolynomialCollection()));
}

// Emits the registration function for this class in this translation unit.
template CVUKPtr<IType> RegisteredTypeRecord<CalibrationPolynomialVANE2>();

} // namespace Veln::QEL::Transformation
