// The round-trip property of the stored forms, checked on any calibration: whatever restores (a
// text or a blob) is written back as text and as blob; each written form must restore, be
// IsEqual to what it was written from, and convert the probes of ConversionProbes.h to the same
// bits. A writer may refuse instead, with std::invalid_argument or a framework error, leaving the
// caller's string or blob as it was.
//
// What a form does not store by design is not ignored: the calibration a form is expected to
// restore is built from the written one by StoredFormLosses.h, and the restored one is compared
// with that. Faults that are known and being mended elsewhere are tolerated by
// KnownRoundTripFaults.h, each with its reason.
//
// Used by the golden-input test (tests/serialization/RoundTripOracleTest.cpp) and the fuzz target
// fuzz/RoundTripOracleFuzzer.cpp.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "interfaces/QEL/IAdditionalParameter.h"
#include "interfaces/QEL/ICalibrationTransformatorFactorySerialization.h"
#include "numerics/CHRVBaseException.h"
#include "support/ConversionProbes.h"
#include "support/KnownRoundTripFaults.h"
#include "support/StoredFormLosses.h"

namespace RoundTripOracle {

using Veln::QEL::ICalibrationTransformator;
using Veln::QEL::ICalibrationTransformatorFactorySerialization;
using Veln::VUK::CVUKDynPtr;
using Veln::VUK::CVUKPtr;
using Veln::VUK::IException;
using Bytes = std::vector<unsigned char>;
using StoredForms::Form;
using Calibration = CVUKPtr<ICalibrationTransformator>;
using Serializer = CVUKPtr<ICalibrationTransformatorFactorySerialization>;

/// What one check found: faults break the property; known ones are tolerated (with their
/// reason); refusals are writers that declined a form with a clear error.
struct Report {
    std::vector<std::string> faults;
    std::vector<std::string> known;
    std::vector<std::string> refusals;
    int restoredInputs = 0;

    bool Holds() const { return faults.empty(); }
    void Add(const Report& other) {
        faults.insert(faults.end(), other.faults.begin(), other.faults.end());
        known.insert(known.end(), other.known.begin(), other.known.end());
        refusals.insert(refusals.end(), other.refusals.begin(), other.refusals.end());
        restoredInputs += other.restoredInputs;
    }
};

namespace detail {

inline std::string Describe(const IException& error) {
    return error.GetMessage() + " (" + error.GetFunction() + ", line " +
           std::to_string(error.GetLine()) + ")";
}

/// The message of whatever `call` raises, or "" when it returns.
template <class Call> std::string RaisedBy(Call&& call) {
    try {
        call();
    } catch (const CVUKPtr<IException>& error) {
        return error ? "framework error: " + Describe(*error) : "empty framework error";
    } catch (const VELN::HRV::CHRVBaseException& error) {
        return "toolbox error " + std::to_string(error.GetCode());
    } catch (const std::exception& error) {
        return std::string("exception: ") + error.what();
    } catch (...) {
        return "unknown exception";
    }
    return "";
}

/// Whether `call` raises an error that counts as a clear refusal to write.
template <class Call> bool Refuses(Call&& call, std::string& why) {
    try {
        call();
        return false;
    } catch (const std::invalid_argument& error) {
        why = error.what();
    } catch (const CVUKPtr<IException>& error) {
        why = error ? Describe(*error) : "framework error";
    }
    return true;
}

/// A stored form in memory: the text, or the blob's bytes.
struct Written {
    std::string text;
    Bytes blob;
};

/// Writes `calibration` in `form`; a calibration that carries reference keys goes to a blob
/// through the reference writer, which is the blob form such a calibration has.
inline void Write(const Serializer& serializer, const Calibration& calibration, Form form,
                  Written& out) {
    if (form == Form::Text) {
        serializer->SerializeToString(calibration, out.text);
        return;
    }
    const CVUKDynPtr<Veln::QEL::IAdditionalParameterReferenceInfo> key(
        calibration->GetAdditionalParameter());
    if (key)
        serializer->SerializeRefToBlob(calibration, out.blob, key->GetKey0(), key->GetKey1(),
                                       key->GetKey2(), key->GetKey3());
    else
        serializer->SerializeToBlob(calibration, out.blob);
}

inline Calibration Restore(const Serializer& serializer, const Written& stored, Form form) {
    if (form == Form::Text)
        return serializer->DeserializeFromString(stored.text);
    return Calibration(
        CVUKDynPtr<ICalibrationTransformator>(serializer->DeserializeFromBlob(stored.blob)));
}

inline const char* Name(Form form) {
    return form == Form::Text ? "text" : "blob";
}

} // namespace detail

/// Checks the property on one calibration for both written forms.
inline Report CheckCalibration(const Serializer& serializer, const Calibration& first,
                               const std::string& origin) {
    Report report;
    const ConversionProbes::Doubles raws = ConversionProbes::ProbeRaws(*first);
    for (Form form : {Form::Text, Form::Blob}) {
        const std::string where = origin + ", written as " + detail::Name(form);
        std::vector<std::string> faults;
        const auto fault = [&](const std::string& what) { faults.push_back(where + ": " + what); };

        detail::Written stored{"text before writing", {0x55}};
        const detail::Written before = stored;
        std::string why;
        std::string unexpected;
        bool refused = false;
        unexpected = detail::RaisedBy([&] {
            refused = detail::Refuses([&] { detail::Write(serializer, first, form, stored); }, why);
        });
        if (!unexpected.empty()) {
            fault("the writer raises " + unexpected);
        } else if (refused) {
            report.refusals.push_back(where + ": refused: " + why);
            if (stored.text != before.text || stored.blob != before.blob)
                fault("a refusing writer changed the caller's " + std::string(detail::Name(form)));
        } else {
            Calibration again;
            const std::string failure =
                detail::RaisedBy([&] { again = detail::Restore(serializer, stored, form); });
            if (!failure.empty())
                fault("the written form does not restore: " + failure);
            else if (!again)
                fault("the written form restores no calibration");
            else {
                StoredForms::Expectation expected;
                const std::string modelFailure =
                    detail::RaisedBy([&] { expected = StoredForms::ExpectedRestore(first, form); });
                if (!modelFailure.empty())
                    fault("the expected restore cannot be built: " + modelFailure);
                else {
                    // IsEqual compares values with ==, so a calibration holding a NaN is equal
                    // to no calibration, not even to its own copy; the check is void then.
                    bool equal = false;
                    const std::string equalFailure = detail::RaisedBy([&] {
                        equal = !expected.calibration->IsEqual(expected.calibration.Clone()) ||
                                (again->IsEqual(expected.calibration) &&
                                 expected.calibration->IsEqual(again));
                    });
                    if (!equalFailure.empty())
                        fault("IsEqual raises " + equalFailure);
                    else if (!equal)
                        fault("the restored calibration is not IsEqual to the written one");
                    for (const std::string& d : ConversionProbes::Differences(
                             ConversionProbes::Convert(expected.calibration, raws),
                             ConversionProbes::Convert(again, raws), expected.tolerance))
                        fault("converts differently: " + d);
                    // Written again, the restored calibration gives the same stored form.
                    detail::Written once, twice;
                    const std::string rewriteFailure = detail::RaisedBy([&] {
                        detail::Write(serializer, expected.calibration, form, once);
                        detail::Write(serializer, again, form, twice);
                    });
                    if (!rewriteFailure.empty())
                        fault("writing the restored calibration again raises " + rewriteFailure);
                    else if (once.text != twice.text || once.blob != twice.blob)
                        fault("written again, the restored calibration gives another " +
                              std::string(detail::Name(form)) +
                              (form == Form::Text ? ": " + twice.text + " instead of " + once.text
                                                  : std::string()));
                }
            }
        }
        if (faults.empty())
            continue;
        // What was written, for whoever reads the fault.
        detail::Written shown;
        if (detail::RaisedBy([&] { detail::Write(serializer, first, Form::Text, shown); }).empty())
            faults.push_back(where + ": the written calibration as text: " + shown.text);
        if (const char* reason = KnownRoundTripFaults::Explain(first, form)) {
            for (const std::string& f : faults)
                report.known.push_back(f + " [known: " + reason + "]");
        } else {
            report.faults.insert(report.faults.end(), faults.begin(), faults.end());
        }
    }
    return report;
}

/// Restores `input` as a text and as a blob; every calibration that restores is checked.
/// Restores that fail are not the oracle's matter (the reader fuzz targets cover them).
inline Report CheckInput(const Serializer& serializer, const std::string& input,
                         const std::string& origin) {
    Report report;
    Calibration fromText;
    if (detail::RaisedBy([&] { fromText = serializer->DeserializeFromString(input); }).empty() &&
        fromText) {
        ++report.restoredInputs;
        report.Add(CheckCalibration(serializer, fromText, origin + " (restored from text)"));
    }
    const Bytes blob(input.begin(), input.end());
    Calibration fromBlob;
    if (detail::RaisedBy([&] {
            fromBlob = CVUKDynPtr<ICalibrationTransformator>(serializer->DeserializeFromBlob(blob));
        }).empty() &&
        fromBlob) {
        ++report.restoredInputs;
        report.Add(CheckCalibration(serializer, fromBlob, origin + " (restored from blob)"));
    }
    return report;
}

} // namespace RoundTripOracle
