// What each stored form does not keep, by design, as a function: from the calibration that is
// written, build the calibration the form restores (a deep copy with each loss applied). The
// round-trip oracle compares the restored calibration with this one, so a loss that goes beyond
// these rules is a fault, and a rule that no longer holds fails too.
//
// The rules (docs/text-format.md and docs/blob-format.md say the same to users):
//  blob  no index bounds checker (the outer ones are dropped), no index offset (0);
//        temperature compensation as the records hold it: a TOF calibration keeps its first
//        temperature (0.0 when it has none) and, in a reference blob, its first correction
//        factor, the compensation mode coded (1 and 3 as 1, 2 as 2, any other as 0); two or more
//        temperatures travel in an extension block, all of them, which the reader applies with
//        SetTemperatures (a normal blob: its mode is what that leaves) or, in a reference blob,
//        with the correction factors and the mode as they were; a normal TOF2 blob keeps every
//        temperature and the mode as it is but no correction factor, a reference TOF2 blob keeps
//        both lists and the coded mode;
//        the class of a TOF2 calibration is chosen again from its constants (a TOF2 linear law
//        with a mass shift comes back with the cubic one);
//  text  the index offset and the outer bounds are whole numbers (as read, since a first restore
//        comes from a text or a blob, nothing changes here); a Tessara calibration and a PSD
//        layer come back with calibration mode -1 (the text holds none that is read); the PSD
//        coefficients are written with 16 significant digits (17 where 16 would read back
//        beyond the largest double), so they come back as those digits read;
//        an HPC polynomial of one coefficient c comes back as c, 0 (the same correction: a
//        text with one coefficient would read as "no HPC layer"); the TOF2 class choice as for
//        blobs.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "Transformation/Utilities/Transformations/NearestIndex.h"
#include "interfaces/QEL/IAdditionalParameter.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTOF.h"
#include "interfaces/QEL/ICalibrationConstantsFunctionalTessara.h"
#include "interfaces/QEL/ICalibrationPolynomialPSD.h"
#include "interfaces/QEL/ICalibrationTransformator.h"
#include "interfaces/QEL/ICalibrationTransformatorDecorator.h"
#include "interfaces/QEL/ICalibrationTransformatorHPC.h"
#include "interfaces/QEL/ICalibrationTransformatorIndexBoundsChecker.h"
#include "interfaces/QEL/ICalibrationTransformatorPSD.h"
#include "interfaces/QEL/ICalibrationTransformatorRawBoundsChecker.h"
#include "registry/TypedCreationHelpers.h"

namespace StoredForms {

using Veln::QEL::ICalibrationTransformator;
using Veln::QEL::ICalibrationTransformatorDecorator;
using Veln::VUK::CVUKDynPtr;
using Veln::VUK::CVUKPtr;
using Calibration = CVUKPtr<ICalibrationTransformator>;

enum class Form { Text, Blob };

/// The calibration a form restores, and how closely its conversions must agree with the
/// restored one (0: the same bits).
struct Expectation {
    Calibration calibration;
    double tolerance = 0.0;
};

namespace detail {

inline bool IsBoundsChecker(const Calibration& c) {
    return CVUKDynPtr<Veln::QEL::ICalibrationTransformatorIndexBoundsChecker>(c) ||
           CVUKDynPtr<Veln::QEL::ICalibrationTransformatorRawBoundsChecker>(c);
}

/// The layers from the top down to the innermost transformator (the last entry).
inline std::vector<Calibration> Stack(const Calibration& top) {
    std::vector<Calibration> layers{top};
    for (int depth = 0; depth < 16; ++depth) {
        const CVUKDynPtr<ICalibrationTransformatorDecorator> decorator(layers.back());
        if (!decorator)
            break;
        Calibration inner = decorator->GetDecoratee();
        if (!inner)
            break;
        layers.push_back(inner);
    }
    return layers;
}

/// The factory's class choice made again on the innermost transformator when it has TOF2
/// constants; every reader of a TOF2 form lets the factory choose.
inline Calibration RechooseTOF2Class(Calibration top) {
    std::vector<Calibration> layers = Stack(top);
    const Calibration& inner = layers.back();
    if (!CVUKDynPtr<Veln::QEL::ICalibrationConstantsFunctionalTOF2>(
            inner->GetFunctionalConstants()))
        return top;
    Calibration chosen =
        Veln::QEL::Transformation::CreateCalibrationTransformatorFactory()->CreateTransformator(
            inner->GetFunctionalConstants(), inner->GetPhysicalConstants());
    chosen->SetIndexOffset(inner->GetIndexOffset());
    if (auto parameter = inner->GetAdditionalParameter())
        chosen->SetAdditionalParameter(parameter);
    if (layers.size() == 1)
        return chosen;
    CVUKDynPtr<ICalibrationTransformatorDecorator>(layers[layers.size() - 2])->SetDecoratee(chosen);
    return top;
}

inline int CodedCompensationMode(int mode) {
    return mode == 1 || mode == 3 ? 1 : mode == 2 ? 2 : 0;
}

/// The temperature-compensated constants of the innermost transformator as a blob restores them.
inline void CompensationDataAsInBlob(const Calibration& top) {
    using namespace Veln::QEL;
    using namespace Veln::QEL::Transformation;
    const Calibration inner = Stack(top).back();
    const CVUKDynPtr<ICalibrationConstantsFunctionalTemperatureCompensation> held(
        inner->GetFunctionalConstants());
    if (!held)
        return;
    const bool reference = static_cast<bool>(
        CVUKDynPtr<IAdditionalParameterReferenceInfo>(inner->GetAdditionalParameter()));
    const std::vector<double> temperatures = held->GetTemperatures();
    const std::vector<double> factors = held->GetCorrectionFactors();
    const int mode = held->GetCompensationMode();
    const int coded = CodedCompensationMode(mode);
    const CVUKDynPtr<ICalibrationConstantsFunctionalTOF1> law(held);
    CVUKPtr<ICalibrationConstantsFunctionalTemperatureCompensation> restored;
    if (const CVUKDynPtr<ICalibrationConstantsFunctionalTOF2> tof2{held}) {
        restored = reference ? CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(
                                   law->GetD0(), law->GetD1(), law->GetD2(), tof2->GetD3(),
                                   tof2->GetShift(), temperatures, factors, coded)
                             : CreateCalibrationConstantsFunctionalTOF2TemperatureCompensation(
                                   law->GetD0(), law->GetD1(), law->GetD2(), tof2->GetD3(),
                                   tof2->GetShift(), temperatures, mode);
    } else {
        const std::vector<double> first{temperatures.empty() ? 0.0 : temperatures.front()};
        restored = reference ? CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(
                                   law->GetD0(), law->GetD1(), law->GetD2(), first,
                                   std::vector<double>(factors.begin(),
                                                       factors.begin() + (factors.empty() ? 0 : 1)),
                                   coded)
                             : CreateCalibrationConstantsFunctionalTOF1TemperatureCompensation(
                                   law->GetD0(), law->GetD1(), law->GetD2(), first, coded);
        if (temperatures.size() >= 2) {
            if (reference)
                restored->SetCorrectionFactors(factors);
            restored->SetTemperatures(temperatures);
            if (reference)
                restored->SetCompensationMode(mode);
        }
    }
    const int calibMode = inner->GetCalibMode();
    inner->SetFunctionalConstants(CVUKPtr<ICalibrationConstantsFunctional>(restored));
    inner->SetCalibMode(calibMode);
}

/// `value` written with 16 significant digits and read back.
inline double ReadBackFrom16Digits(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.16g", value);
    return std::strtod(text, nullptr);
}

/// `value` as the PSD vectors of the text write it and the reader reads it back.
inline double AsWrittenWith16Digits(double value) {
    const double read = ReadBackFrom16Digits(value);
    return std::isfinite(value) && !std::isfinite(read) ? value : read;
}

inline std::vector<double> AsWrittenWith16Digits(std::vector<double> values) {
    for (double& value : values)
        value = AsWrittenWith16Digits(value);
    return values;
}

/// Puts `replacement` where `layers[at]` stands in the stack (the top when at is 0).
inline Calibration Replace(std::vector<Calibration>& layers, std::size_t at,
                           const Calibration& replacement) {
    if (at > 0)
        CVUKDynPtr<ICalibrationTransformatorDecorator>(layers[at - 1])->SetDecoratee(replacement);
    layers[at] = replacement;
    return layers.front();
}

/// Each PSD layer of the stack whose polynomial `asStored` changes (it returns the polynomial as
/// the form holds it, or an empty pointer when the form keeps it as it is), in a new layer built as
/// the reader builds one (a polynomial set on a live layer is not how a stored form comes back):
/// the map over the decoratee without index offset, the offset set afterwards (which derives
/// nothing again).
template <class AsStored> inline Calibration RebuildPSDLayers(Calibration top, AsStored asStored) {
    using namespace Veln::QEL;
    using namespace Veln::QEL::Transformation;
    std::vector<Calibration> layers = Stack(top);
    for (std::size_t at = 0; at < layers.size(); ++at) {
        const CVUKDynPtr<ICalibrationTransformatorPSD> psd(layers[at]);
        const CVUKPtr<ICalibrationPolynomialPSD> polynomial =
            psd ? psd->GetPSDPolynomial() : CVUKPtr<ICalibrationPolynomialPSD>();
        if (!polynomial)
            continue;
        const CVUKPtr<ICalibrationPolynomialPSD> written = asStored(polynomial);
        if (!written)
            continue;
        const double offset = layers[at]->GetIndexOffset();
        const Calibration inner(psd->GetDecoratee().Clone());
        inner->SetIndexOffset(0.0);
        const Calibration rebuilt(CreateCalibrationTransformatorPSD(inner, written));
        rebuilt->SetIndexOffset(offset);
        rebuilt->SetCalibMode(layers[at]->GetCalibMode());
        top = Replace(layers, at, rebuilt);
    }
    return top;
}

/// The PSD polynomial `polynomial` with other coefficients and index range (first, last).
inline Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationPolynomialPSD>
PSDPolynomialWith(const Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationPolynomialPSD>& polynomial,
                  const std::function<std::vector<double>(std::vector<double>)>& coefficients,
                  double first, double last) {
    using namespace Veln::QEL;
    using namespace Veln::QEL::Transformation;
    if (const CVUKDynPtr<ICalibrationPolynomialPSDClassic> classic{polynomial})
        return CVUKPtr<ICalibrationPolynomialPSD>(CreateCalibrationPolynomialPSDClassic(
            coefficients(classic->GetPSDCoefficients()), classic->GetPSDValue0(),
            classic->GetPSDValue1(), classic->GetParameter0(), first, last));
    if (const CVUKDynPtr<ICalibrationPolynomialPSDTORV> torv{polynomial})
        return CVUKPtr<ICalibrationPolynomialPSD>(CreateCalibrationPolynomialPSDTORV(
            coefficients(torv->GetSPCCoefficients()), coefficients(torv->GetOCPCoefficients()),
            torv->GetPSDValue0(), torv->GetPSDValue1(), torv->GetParameter0(),
            torv->GetSPCOCPValue(), first, last));
    return {};
}

/// The PSD polynomials with each coefficient as the text holds it (16 digits).
inline Calibration PSDCoefficientsAsInText(const Calibration& top) {
    return RebuildPSDLayers(
        top, [](const Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationPolynomialPSD>& polynomial) {
            const auto written = PSDPolynomialWith(
                polynomial, [](std::vector<double> c) { return AsWrittenWith16Digits(c); },
                polynomial->GetParameter1(), polynomial->GetParameter2());
            return written && !written->IsEqual(
                                  Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationPolynomial>(polynomial))
                       ? written
                       : Veln::VUK::CVUKPtr<Veln::QEL::ICalibrationPolynomialPSD>();
        });
}

/// The PSD polynomials with their index range as the record holds it: whole numbers, rounded half
/// up for the classic polynomial and truncated for the SPC/OCP one, within the int range.
inline Calibration PSDIndicesAsInBlob(const Calibration& top) {
    using namespace Veln::QEL;
    using namespace Veln::QEL::Transformation;
    return RebuildPSDLayers(top, [](const CVUKPtr<ICalibrationPolynomialPSD>& polynomial) {
        const bool classic =
            static_cast<bool>(CVUKDynPtr<ICalibrationPolynomialPSDClassic>(polynomial));
        const auto stored = [classic](double index) {
            return static_cast<double>(classic ? RoundedHalfUp(index)
                                               : SaturatingTruncation(index));
        };
        const double first = stored(polynomial->GetParameter1());
        const double last = stored(polynomial->GetParameter2());
        if (first == polynomial->GetParameter1() && last == polynomial->GetParameter2())
            return CVUKPtr<ICalibrationPolynomialPSD>();
        return PSDPolynomialWith(
            polynomial, [](std::vector<double> c) { return c; }, first, last);
    });
}

inline void SingleHPCCoefficientAsInText(const Calibration& top) {
    using namespace Veln::QEL;
    for (const Calibration& layer : Stack(top)) {
        const CVUKDynPtr<ICalibrationTransformatorHPC> hpc(layer);
        const CVUKPtr<ICalibrationPolynomialHPC> polynomial =
            hpc ? hpc->GetHPCPolynomial() : CVUKPtr<ICalibrationPolynomialHPC>();
        if (!polynomial || polynomial->GetCoefficients().size() != 1)
            continue;
        hpc->SetHPCPolynomial(Transformation::CreateCalibrationPolynomialHPC(
            {polynomial->GetCoefficients().front(), 0.0}, polynomial->GetC0(), polynomial->GetC2(),
            polynomial->GetMinMass(), polynomial->GetMaxMass()));
    }
}

inline void ForgetUnreadModes(const Calibration& top) {
    for (const Calibration& layer : Stack(top)) {
        if (CVUKDynPtr<Veln::QEL::ICalibrationTransformatorPSD>(layer))
            layer->SetCalibMode(-1);
        else if (CVUKDynPtr<Veln::QEL::ICalibrationConstantsFunctionalTessara>(
                     layer->GetFunctionalConstants()))
            layer->SetCalibMode(-1);
    }
}

} // namespace detail

inline Expectation ExpectedRestore(const Calibration& written, Form form) {
    Calibration expected = written.Clone();
    if (form == Form::Blob) {
        while (detail::IsBoundsChecker(expected))
            expected = CVUKDynPtr<ICalibrationTransformatorDecorator>(expected)->GetDecoratee();
        expected->SetIndexOffset(0.0);
        detail::CompensationDataAsInBlob(expected);
        expected = detail::PSDIndicesAsInBlob(expected);
    } else {
        expected = detail::PSDCoefficientsAsInText(expected);
        detail::ForgetUnreadModes(expected);
        detail::SingleHPCCoefficientAsInText(expected);
    }
    return {detail::RechooseTOF2Class(expected), 0.0};
}

} // namespace StoredForms
