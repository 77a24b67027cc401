// The shared VANE polynomial computations; see the header.
#include "Transformation/Utilities/Constants/VANEPolynomialRescaling.h"

#include <cmath>

#include "registry/FrameworkErrors.h"

namespace Veln::QEL::Transformation {

// Turns a polynomial collection into typed items, finds the one whose Parameter0 lies closest to a
// target, and rescales a polynomial to that target. An empty pointer or empty collection yields an
// empty list, which NearestItem must not be given because it reads the first element
// unconditionally. No state is kept between the calls.
std::vector<CVUKPtr<ICalibrationPolynomialSimple>>
SimplePolynomialItems(const CVUKPtr<VUK::IObjectCollection>& collection, const char* source,
                      const char* function) {
    std::vector<CVUKPtr<ICalibrationPolynomialSimple>> items;
    if (!collection)
        return items;
    std::vector<CVUKPtr<IObject>> objects;
    collection->CopyTo(objects);
    items.reserve(objects.size());
    for (const CVUKPtr<IObject>& object : objects) {
        CVUKDynPtr<ICalibrationPolynomialSimple> simple(object);
        if (!simple)
            RaiseVukError(source, 150, function, "polynomial collection holds a foreign item");
        items.push_back(simple);
    }
    return items;
}

std::size_t NearestItem(const std::vector<CVUKPtr<ICalibrationPolynomialSimple>>& items,
                        double target) {
    std::size_t best = 0;
    double bestDistance = std::fabs(items[0]->GetParameter0() - target);
    for (std::size_t i = 1; i < items.size(); ++i) {
        const double distance = std::fabs(items[i]->GetParameter0() - target);
        // The strict comparison keeps the earlier item on a tie: references 100 and 300 with
        // target 200 give index 0.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

bool RescaleSimplePolynomial(ICalibrationPolynomialSimple& from, ICalibrationPolynomialSimple& to,
                             double target, bool squareRoot) {
    const double reference = from.GetParameter0();
    // Written as a negation so that a NaN is refused too; on false, nothing in the destination has
    // changed.
    if (!(reference > 1e-12 && target > 1e-12))
        return false;
    const double ratio = squareRoot ? std::sqrt(target / reference) : target / reference;
    const double step = squareRoot ? std::sqrt(reference / target) : reference / target;
    // Everything needed is read before the first setter runs, so from and to may be the same
    // object.
    const std::vector<double> coefficients = from.GetCoefficients();
    const double parameter1 = from.GetParameter1();
    const double parameter2 = from.GetParameter2();
    std::vector<double> rescaled;
    rescaled.reserve(coefficients.size());
    // Coefficient i is multiplied by ratio to the power 1 - i. Going from 100 to 400 gives factors
    // 4, 1, 0.25, or 2, 1, 0.5 with squareRoot.
    double factor = ratio;
    for (double c : coefficients) {
        rescaled.push_back(factor * c);
        factor = factor * step;
    }
    to.SetParameter1(parameter1 * ratio);
    to.SetParameter2(parameter2 * ratio);
    to.SetParameter0(target);
    to.SetCoefficients(rescaled);
    return true;
}

} // namespace Veln::QEL::Transformation
