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

} // namespace detail

inline const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {};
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
