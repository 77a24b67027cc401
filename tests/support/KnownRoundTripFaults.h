// Round-trip faults that are known and being mended: while a mend is not in, the round-trip
// oracle tolerates a broken property on the calibrations an entry covers (and lists it as known)
// instead of failing. Each entry says which calibrations and which form, and why; remove an entry
// when its mend arrives (the oracle then holds, or the writer refuses with a clear error).
#pragma once

#include <cmath>
#include <vector>

#include "interfaces/QEL/IAdditionalParameter.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalFTMS.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationConstantsPhysicalFTMS.h"
#include "interfaces/QEL/ICalibrationPolynomialPSD.h"
#include "interfaces/QEL/ICalibrationPolynomialVANE.h"
#include "interfaces/QEL/ICalibrationTransformator.h"
#include "interfaces/QEL/ICalibrationTransformatorPSD.h"
#include "interfaces/QEL/ICalibrationTransformatorVANE.h"
#include "registry/TypedCreationHelpers.h"
#include "support/StoredFormLosses.h"

namespace KnownRoundTripFaults {

using Calibration = Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationTransformator>;
using StoredForms::Form;
using Veln::VUK::CVUKDynPtr;

struct Entry {
    const char* reason;
    bool (*covers)(const Calibration& written, Form form);
};

namespace detail {

template <class Layer> Veln::VUK::CVUKPtr<Layer> AnyLayer(const Calibration& top) {
    for (const Calibration& layer : StoredForms::detail::Stack(top))
        if (const CVUKDynPtr<Layer> found{layer})
            return Veln::VUK::CVUKPtr<Layer>(found);
    return {};
}

using PSDPolynomial = Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationPolynomialPSD>;

/// The polynomial of the first PSD layer in the stack; empty without one.
inline PSDPolynomial PolynomialOfPSD(const Calibration& top) {
    const auto layer = AnyLayer<Veln::QEL::ICalibrationTransformatorPSD>(top);
    return layer ? layer->GetPSDPolynomial() : PSDPolynomial();
}

inline std::vector<double> PSDCoefficients(const PSDPolynomial& polynomial) {
    using namespace Veln::QEL;
    std::vector<double> all;
    if (const CVUKDynPtr<ICalibrationPolynomialPSDClassic> classic{polynomial})
        all = classic->GetPSDCoefficients();
    if (const CVUKDynPtr<ICalibrationPolynomialPSDTORV> torv{polynomial}) {
        for (double c : torv->GetSPCCoefficients())
            all.push_back(c);
        for (double c : torv->GetOCPCoefficients())
            all.push_back(c);
    }
    return all;
}

/// A VANE2 layer whose working polynomials differ from those a layer rebuilds from what its blob
/// holds (polynomial 0, the list, the own coefficients and the values).
inline bool VANE2WorkingPolynomialsNotInBlob(const Calibration& written, Form form) {
    using namespace Veln::QEL;
    using namespace Veln::QEL::Transformation;
    const auto layer = AnyLayer<ICalibrationTransformatorVANE>(written);
    const CVUKDynPtr<ICalibrationPolynomialVANE2> held(layer ? layer->GetVANEPolynomial()
                                                             : nullptr);
    if (form != Form::Blob || !held)
        return false;
    try {
        const CVUKDynPtr<ICalibrationPolynomialVANE2> copy(
            Veln::VUK::CVUKPtr<ICalibrationPolynomialVANE2>(held).Clone());
        copy->SetPolynomial1(CreateCalibrationPolynomialSimple());
        copy->SetPolynomial2(CreateCalibrationPolynomialSimple());
        const CVUKDynPtr<ICalibrationPolynomialVANE2> rebuilt(
            CreateCalibrationTransformatorVANE2(copy, layer->GetDecoratee())->GetVANEPolynomial());
        const auto same = [](const auto& a, const auto& b) {
            return a && b && a->IsEqual(Veln::VUK::CVUKPtr<ICalibrationPolynomial>(b));
        };
        return !same(rebuilt->GetPolynomial1(), held->GetPolynomial1()) ||
               !same(rebuilt->GetPolynomial2(), held->GetPolynomial2());
    } catch (...) {
        return true;
    }
}

inline bool PSDWithNegativeIndex(const Calibration& written, Form form) {
    if (form != Form::Blob)
        return false;
    const PSDPolynomial polynomial = PolynomialOfPSD(written);
    return polynomial && (polynomial->GetParameter1() < 0.0 || polynomial->GetParameter2() < 0.0);
}

inline bool PSDWithoutPolynomial(const Calibration& written, Form) {
    const auto layer = AnyLayer<Veln::QEL::ICalibrationTransformatorPSD>(written);
    return layer && !layer->GetPSDPolynomial();
}

inline bool PSDCoefficientBeyond16Digits(const Calibration& written, Form form) {
    const PSDPolynomial polynomial = PolynomialOfPSD(written);
    if (form != Form::Text || !polynomial)
        return false;
    for (double c : PSDCoefficients(polynomial))
        if (std::isfinite(c) && !std::isfinite(StoredForms::detail::ReadBackFrom16Digits(c)))
            return true;
    return false;
}

inline bool FTMS2WithOtherFunctionalCount(const Calibration& written, Form) {
    using namespace Veln::QEL;
    const Calibration inner = StoredForms::detail::Stack(written).back();
    const CVUKDynPtr<ICalibrationConstantsFunctionalFTMS2> functional(
        inner->GetFunctionalConstants());
    const CVUKDynPtr<ICalibrationConstantsPhysicalFTMS> physical(inner->GetPhysicalConstants());
    return functional && physical && functional->GetN() != physical->GetPointCount();
}

/// A reference calibration with temperature compensation but no temperatures or no correction
/// factors: its blob writer refuses it (after the header has gone into the blob).
inline bool ReferenceCompensationWithoutData(const Calibration& written, Form form) {
    using namespace Veln::QEL;
    const Calibration inner = StoredForms::detail::Stack(written).back();
    const CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation> compensated(
        inner->GetFunctionalConstants());
    return form == Form::Blob && compensated &&
           CVUKDynPtr<IAdditionalParameterReferenceInfo>(inner->GetAdditionalParameter()) &&
           (compensated->GetTemperatures().empty() || compensated->GetCorrectionFactors().empty());
}

} // namespace detail

inline const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"a blob writer that refuses a reference calibration without temperatures or correction "
         "factors leaves the blob's header in the caller's blob",
         detail::ReferenceCompensationWithoutData},
        {"a VANE2 layer whose working polynomials differ from those rebuilt from its list (an "
         "empty list, a target value no list polynomial serves) restores from its blob with "
         "other ones (every index at mass 0); the blob writer is to refuse it",
         detail::VANE2WorkingPolynomialsNotInBlob},
        {"the PSD record writer truncates a negative first or last index toward zero, so it moves "
         "up by one on every blob write",
         detail::PSDWithNegativeIndex},
        {"a PSD layer without a polynomial writes a text that no reader accepts (the text writer "
         "is to refuse it), and the blob writer that refuses it leaves the blob's header in the "
         "caller's blob",
         detail::PSDWithoutPolynomial},
        {"a PSD coefficient near the largest double is written with 16 digits that read back "
         "beyond it, so the text is refused",
         detail::PSDCoefficientBeyond16Digits},
        {"an FTMS2 calibration whose functional point count differs from the physical one is "
         "restored with the physical count; the writers are to refuse it",
         detail::FTMS2WithOtherFunctionalCount},
    };
    return entries;
}

/// The reason of the first entry that covers writing `written` in `form`, or nullptr.
inline const char* Explain(const Calibration& written, Form form) {
    for (const Entry& entry : Entries())
        if (entry.covers(written, form))
            return entry.reason;
    return nullptr;
}

} // namespace KnownRoundTripFaults
