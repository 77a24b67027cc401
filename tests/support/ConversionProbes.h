// A fixed set of indices, masses and raw values converted through every conversion form a
// transformator offers (scalar, in-place vector, vector-to-vector, integer and range forms, the
// widths, and the Apply/Invert forms of an HPC or PSD layer in the stack), recorded so that two
// calibrations can be compared result by result. A form that raises is recorded as "threw";
// results are compared bit for bit, every NaN equal to every other NaN, or within a relative
// tolerance where a stored form is known to change the last bits.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "interfaces/QEL/ICalibrationTransformator.h"
#include "interfaces/QEL/ICalibrationTransformatorDecorator.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorPSD.h"

namespace ConversionProbes {

using Veln::QEL::ICalibrationTransformator;
using Veln::VUK::CVUKDynPtr;
using Veln::VUK::CVUKPtr;
using Doubles = std::vector<double>;
using Ints = std::vector<int>;

inline const Doubles& ProbeIndices() {
    static const Doubles indices = {-3.0,
                                    0.0,
                                    1.0,
                                    2.5,
                                    10.0,
                                    99.5,
                                    100.0,
                                    1000.0,
                                    4095.0,
                                    10000.0,
                                    65535.0,
                                    110000.0,
                                    std::numeric_limits<double>::quiet_NaN()};
    return indices;
}

inline const Ints& ProbeIntIndices() {
    static const Ints indices = {-3, 0, 1, 10, 100, 1000, 4095, 10000, 110000};
    return indices;
}

inline const Doubles& ProbeMasses() {
    static const Doubles masses = {-1.0,
                                   0.0,
                                   0.5,
                                   1.0,
                                   10.0,
                                   50.0,
                                   100.0,
                                   112.0,
                                   150.5,
                                   300.0,
                                   500.0,
                                   900.0,
                                   1000.0,
                                   2500.0,
                                   1e4,
                                   1e5,
                                   std::numeric_limits<double>::quiet_NaN()};
    return masses;
}

/// Raw values fixed once for every comparison of one calibration: a few round numbers and the
/// raw values of the probe indices as `reference` converts them (so that each family's own raw
/// scale is probed), the latter left out when that conversion raises.
inline Doubles ProbeRaws(ICalibrationTransformator& reference) {
    Doubles raws = {0.0, 1.0, 1000.0, 7000.0, 1e5, 1e6};
    try {
        Doubles more;
        reference.IndexToRaw(ProbeIndices(), more);
        raws.insert(raws.end(), more.begin(), more.end());
    } catch (...) {
    }
    return raws;
}

/// The result of one conversion form over its inputs, or that it raised.
struct Outcome {
    std::string form;
    bool threw = false;
    Doubles values;
};

using Record = std::vector<Outcome>;

namespace detail {

inline Doubles AsDoubles(const Ints& ints) {
    return Doubles(ints.begin(), ints.end());
}

inline void Note(Record& record, const std::string& form, const std::function<Doubles()>& run) {
    Outcome outcome{form, false, {}};
    try {
        outcome.values = run();
    } catch (...) {
        outcome.threw = true;
    }
    record.push_back(std::move(outcome));
}

template <class In, class Scalar> Doubles EachScalar(const std::vector<In>& inputs, Scalar scalar) {
    Doubles out;
    for (In value : inputs)
        out.push_back(static_cast<double>(scalar(value)));
    return out;
}

/// The first HPC and the first PSD layer on the way down the decorator stack.
template <class Layer> CVUKPtr<Layer> FindLayer(const CVUKPtr<ICalibrationTransformator>& top) {
    CVUKPtr<ICalibrationTransformator> at = top;
    for (int depth = 0; at && depth < 16; ++depth) {
        const CVUKDynPtr<Layer> layer(at);
        if (layer)
            return CVUKPtr<Layer>(layer);
        const CVUKDynPtr<Veln::QEL::ICalibrationTransformatorDecorator> decorator(at);
        if (!decorator)
            break;
        at = decorator->GetDecoratee();
    }
    return {};
}

} // namespace detail

/// Converts the probes through every form of `calibration`; `raws` from ProbeRaws.
inline Record Convert(const CVUKPtr<ICalibrationTransformator>& calibration, const Doubles& raws) {
    using detail::EachScalar;
    using detail::Note;
    ICalibrationTransformator& c = *calibration;
    const Doubles& indices = ProbeIndices();
    const Ints& ints = ProbeIntIndices();
    const Doubles& masses = ProbeMasses();
    Record r;
    // A pair of directions for each of the three value axes: in-place, to a new vector, scalar.
    const auto threeForms =
        [&](const std::string& name, const Doubles& in,
            void (ICalibrationTransformator::*inPlace)(Doubles&),
            void (ICalibrationTransformator::*toVector)(const Doubles&, Doubles&),
            double (ICalibrationTransformator::*scalar)(double)) {
            Note(r, name + " in place", [&] {
                Doubles values = in;
                (c.*inPlace)(values);
                return values;
            });
            Note(r, name + " vector", [&] {
                Doubles out{-42.0};
                (c.*toVector)(in, out);
                return out;
            });
            Note(r, name + " scalar",
                 [&] { return EachScalar(in, [&](double v) { return (c.*scalar)(v); }); });
        };
    using T = ICalibrationTransformator;
    threeForms("MassToRaw", masses, &T::MassToRaw, &T::MassToRaw, &T::MassToRaw);
    threeForms("RawToMass", raws, &T::RawToMass, &T::RawToMass, &T::RawToMass);
    threeForms("MassToIndex", masses, &T::MassToIndex, &T::MassToIndex, &T::MassToIndex);
    threeForms("IndexToMass", indices, &T::IndexToMass, &T::IndexToMass, &T::IndexToMass);
    threeForms("IndexToRaw", indices, &T::IndexToRaw, &T::IndexToRaw, &T::IndexToRaw);
    threeForms("RawToIndex", raws, &T::RawToIndex, &T::RawToIndex, &T::RawToIndex);
    Note(r, "MassToNearestIndex vector", [&] {
        Ints out;
        c.MassToNearestIndex(masses, out);
        return detail::AsDoubles(out);
    });
    Note(r, "MassToNearestIndex scalar",
         [&] { return EachScalar(masses, [&](double m) { return c.MassToNearestIndex(m); }); });
    Note(r, "RawToNearestIndex vector", [&] {
        Ints out;
        c.RawToNearestIndex(raws, out);
        return detail::AsDoubles(out);
    });
    Note(r, "RawToNearestIndex scalar",
         [&] { return EachScalar(raws, [&](double v) { return c.RawToNearestIndex(v); }); });
    Note(r, "IndexToMass ints", [&] {
        Doubles out;
        c.IndexToMass(ints, out);
        return out;
    });
    Note(r, "IndexToMass int scalar",
         [&] { return EachScalar(ints, [&](int i) { return c.IndexToMass(i); }); });
    Note(r, "IndexToMass range", [&] {
        Doubles out;
        c.IndexToMass(-2, 40, out);
        return out;
    });
    Note(r, "IndexToRaw ints", [&] {
        Doubles out;
        c.IndexToRaw(ints, out);
        return out;
    });
    Note(r, "IndexToRaw int scalar",
         [&] { return EachScalar(ints, [&](int i) { return c.IndexToRaw(i); }); });
    Note(r, "GetMassWidth",
         [&] { return EachScalar(masses, [&](double m) { return c.GetMassWidth(m, 1.0); }); });
    Note(r, "GetIndexWidth",
         [&] { return EachScalar(masses, [&](double m) { return c.GetIndexWidth(m, 0.5); }); });

    if (const auto hpc = detail::FindLayer<Veln::QEL::ICalibrationTransformatorHPC>(calibration)) {
        Note(r, "ApplyHPC scalar",
             [&] { return EachScalar(masses, [&](double m) { return hpc->ApplyHPC(m); }); });
        Note(r, "InvertHPC scalar",
             [&] { return EachScalar(masses, [&](double m) { return hpc->InvertHPC(m); }); });
        Note(r, "ApplyHPC vector", [&] {
            Doubles out;
            hpc->ApplyHPC(masses, out);
            return out;
        });
        Note(r, "InvertHPC vector", [&] {
            Doubles out;
            hpc->InvertHPC(masses, out);
            return out;
        });
    }
    if (const auto psd = detail::FindLayer<Veln::QEL::ICalibrationTransformatorPSD>(calibration)) {
        Note(r, "ApplyPSD scalar",
             [&] { return EachScalar(masses, [&](double m) { return psd->ApplyPSD(m); }); });
        Note(r, "InvertPSD scalar",
             [&] { return EachScalar(masses, [&](double m) { return psd->InvertPSD(m); }); });
        Note(r, "ApplyPSD vector", [&] {
            Doubles out;
            psd->ApplyPSD(masses, out);
            return out;
        });
        Note(r, "InvertPSD vector", [&] {
            Doubles out;
            psd->InvertPSD(masses, out);
            return out;
        });
    }
    return r;
}

/// Same bits, or both NaN; with a tolerance, |a - b| <= tolerance * max(|a|, |b|) as well.
inline bool SameValue(double a, double b, double relativeTolerance) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    if (std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b))
        return true;
    if (relativeTolerance == 0.0 || std::isinf(a) || std::isinf(b))
        return false;
    return std::fabs(a - b) <= relativeTolerance * std::fmax(std::fabs(a), std::fabs(b));
}

/// One line per form whose outcome differs; empty when all agree.
inline std::vector<std::string> Differences(const Record& expected, const Record& actual,
                                            double relativeTolerance = 0.0) {
    std::vector<std::string> found;
    if (expected.size() != actual.size()) {
        found.push_back("the two calibrations offer different conversion forms");
        return found;
    }
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const Outcome& e = expected[k];
        const Outcome& a = actual[k];
        std::ostringstream line;
        line.precision(17);
        if (e.threw != a.threw) {
            line << e.form << ": " << (e.threw ? "expected to raise, converts" : "raises");
        } else if (e.values.size() != a.values.size()) {
            line << e.form << ": " << a.values.size() << " results instead of " << e.values.size();
        } else {
            for (std::size_t i = 0; i < e.values.size(); ++i)
                if (!SameValue(e.values[i], a.values[i], relativeTolerance)) {
                    line << e.form << " [" << i << "]: " << a.values[i] << " instead of "
                         << e.values[i];
                    break;
                }
        }
        if (!line.str().empty())
            found.push_back(line.str());
    }
    return found;
}

} // namespace ConversionProbes
