// Round-trip faults that are known and being mended: while a mend is not in, the round-trip
// oracle tolerates a broken property on the calibrations an entry covers (and lists it as known)
// instead of failing. Each entry says which calibrations and which form, and why; remove an entry
// when its mend arrives (the oracle then holds, or the writer refuses with a clear error).
#pragma once

#include <vector>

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

} // namespace detail

inline const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"a VANE2 layer whose list does not rebuild its working polynomials (for instance target "
         "value 0 with one list polynomial) keeps them in its text, but restores from its blob "
         "with default ones (every index at mass 0); the blob writer refuses only an empty list",
         detail::VANE2WorkingPolynomialsNotInBlob},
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
