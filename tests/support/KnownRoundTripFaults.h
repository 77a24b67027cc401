// Round-trip faults that are known and being mended: while a mend is not in, the round-trip
// oracle tolerates a broken property on the calibrations an entry covers (and lists it as known)
// instead of failing. Each entry says which calibrations and which form, and why; remove an entry
// when its mend arrives (the oracle then holds, or the writer refuses with a clear error).
#pragma once

#include <cmath>
#include <vector>

#include "interfaces/QEL/ICalibrationPolynomialPSD.h"
#include "interfaces/QEL/ICalibrationTransformator.h"
#include "interfaces/QEL/ICalibrationTransformatorPSD.h"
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

inline bool PSDWithoutPolynomial(const Calibration& written, Form form) {
    const auto layer = AnyLayer<Veln::QEL::ICalibrationTransformatorPSD>(written);
    return form == Form::Text && layer && !layer->GetPSDPolynomial();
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

} // namespace detail

inline const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"a PSD layer without a polynomial writes a text that no reader accepts; the text writer "
         "is to refuse it",
         detail::PSDWithoutPolynomial},
        {"a PSD coefficient near the largest double is written with 16 digits that read back "
         "beyond it, so the text is refused",
         detail::PSDCoefficientBeyond16Digits},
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
