// Which FTMS (ICR) transformator class converts in which calibration mode: the one table that the
// classes' own mode checks, the transformator factory and the calibration text reader read, with
// what each class is built from.
#pragma once

#include <iterator>
#include <optional>

#include "interfaces/QEL/FrameworkTypes.h"
#include "interfaces/QEL/ICalibrationConstantsFunctional.h"
#include "interfaces/QEL/ICalibrationConstantsPhysicalFTMS.h"
#include "interfaces/QEL/ICalibrationTransformator.h"

namespace Veln::QEL::Transformation {

/// The four FTMS transformator classes: FTMS04 (modes 0, 4), FTMS2 (2), FTMS15 (1, 5) and FTMS36
/// (3, 6).
enum class FTMSClass { FTMS04, FTMS2, FTMS15, FTMS36 };

/// The class converting in `mode`; empty for a mode no class converts in (negative ones and any
/// above 6).
constexpr std::optional<FTMSClass> FTMSClassOfMode(int mode) {
    constexpr FTMSClass kClassOfMode[] = {FTMSClass::FTMS04, FTMSClass::FTMS15, FTMSClass::FTMS2,
                                          FTMSClass::FTMS36, FTMSClass::FTMS04, FTMSClass::FTMS15,
                                          FTMSClass::FTMS36};
    if (mode < 0 || mode >= static_cast<int>(std::size(kClassOfMode)))
        return std::nullopt;
    return kClassOfMode[mode];
}

/// Whether `functional` offers the view of the functional constants `kind` is built on (FTMS04,
/// FTMS2, or FTMS1356 for both quadratic classes).
bool OffersFTMSConstantsOf(FTMSClass kind,
                           const CVUKPtr<ICalibrationConstantsFunctional>& functional);

/// New functional constants, in their default state, of the kind `kind` is built on; empty when
/// the framework cannot create them.
CVUKPtr<ICalibrationConstantsFunctional> CreateFTMSConstantsOf(FTMSClass kind);

/// A new transformator of `kind` over copies of the constants; empty when the framework cannot
/// create it (constants without the view of OffersFTMSConstantsOf included).
CVUKPtr<ICalibrationTransformator>
CreateFTMSTransformatorOf(FTMSClass kind,
                          const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                          const CVUKPtr<ICalibrationConstantsPhysicalFTMS>& physical);

} // namespace Veln::QEL::Transformation
