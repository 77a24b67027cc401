// The policies the four FTMS (ICR) transformators share on the transformator template:
//   IndexCheck<RILinear, FTMSIndexChecker>  the linear index-raw law with every index clamped to
//                                           the spectrum's point count N;
//   ConstantsSettingAdjustForFTMS           copies the calibration mode and the ignore-raw-offset
//                                           flag of the functional constants into the physical
//                                           constants, whose raw axis depends on both.
#pragma once

#include <algorithm>

#include "Transformation/Utilities/Transformations/PolicySetup.h"
#include "interfaces/QEL/ICalibrationConstantsPhysicalFTMS.h"

namespace Veln::QEL::Transformation {

/// Clamps indices to the sampled range [0, N): x >= N becomes N - 1, then x < 0 becomes 0 (so N = 0
/// clamps every index to 0); NaN passes unchanged.
struct FTMSIndexChecker {
    double pointCount = 0.0; ///< N, the point count of the physical constants

    QEL_LAW double Clamp(double index) const {
        if (index >= pointCount)
            index = pointCount - 1.0;
        if (index < 0.0)
            index = 0.0;
        return index;
    }
    /// Clamp without a branch.
    QEL_LAW double ClampLane(double index) const {
        const double capped = Select(index >= pointCount, pointCount - 1.0, index);
        return Select(capped < 0.0, 0.0, capped);
    }
    /// The nearest whole index of a clamped index, never past the last sample: a clamped index in
    /// [N - 0.5, N) would otherwise round to N.
    int Nearest(double clampedIndex) const {
        const int nearest = NearestIndex(clampedIndex);
        if (pointCount >= 1.0 && nearest > pointCount - 1.0)
            return static_cast<int>(pointCount - 1.0);
        return nearest;
    }
};

/// An index-raw law whose incoming and outgoing indices pass a checker.
template <class Law, class Checker> struct IndexCheck : Law, Checker {
    QEL_LAW double IndexToRaw(double index) const { return Law::IndexToRaw(Checker::Clamp(index)); }
    QEL_LAW double RawToIndex(double raw) const { return Checker::Clamp(Law::RawToIndex(raw)); }
    QEL_LAW double IndexToRawLane(double index) const requires IndexToRawLaneOf<Law> {
        return Law::IndexToRawLane(Checker::ClampLane(index));
    }
    QEL_LAW double RawToIndexLane(double raw) const requires RawToIndexLaneOf<Law> {
        return Checker::ClampLane(Law::RawToIndexLane(raw));
    }
    static constexpr double kIndexToRawLaneNanoseconds =
        Law::kIndexToRawLaneNanoseconds + 2 * kLaneArithmeticNanoseconds;
    static constexpr double kRawToIndexLaneNanoseconds =
        Law::kRawToIndexLaneNanoseconds + 2 * kLaneArithmeticNanoseconds;
    int Nearest(double index) const { return Checker::Nearest(index); }
};

using FTMSIndexLaw = IndexCheck<RILinear, FTMSIndexChecker>;

/// FTMS raw axes need both the linear view and the FTMS view of the physical constants.
inline bool OffersRawAxis(const FTMSIndexLaw& law,
                          const CVUKPtr<ICalibrationConstantsPhysical>& constants) {
    return OffersRawAxis(static_cast<const RILinear&>(law), constants) &&
           static_cast<bool>(CVUKDynPtr<ICalibrationConstantsPhysicalFTMS>(constants));
}

/// a := GetA0, b := GetA1, then N := GetPointCount; nothing changes when a read raises.
inline bool ReadPhysicalConstants(FTMSIndexLaw& law,
                                  const CVUKPtr<ICalibrationConstantsPhysical>& constants) {
    CVUKDynPtr<ICalibrationConstantsPhysicalFTMS> ftms(constants);
    FTMSIndexLaw read = law;
    if (!ftms || !ReadPhysicalConstants(static_cast<RILinear&>(read), constants))
        return false;
    read.pointCount = static_cast<double>(ftms->GetPointCount());
    law = read;
    return true;
}

struct ConstantsSettingAdjustForFTMS {
    static constexpr bool kChangesPhysicalConstants = true;

    /// FTMS functional constants in one of the modes the transformator class converts with
    /// (Class::AcceptsMode), so that a stored calibration reads back as the same class.
    template <class Class>
    static bool Accepts(const CVUKPtr<ICalibrationConstantsFunctional>& functional) {
        CVUKDynPtr<ICalibrationConstantsFunctionalFTMS> ftms(functional);
        return ftms && Class::AcceptsMode(ftms->GetCalibMode());
    }

    /// Physical constants := the functional flag, then the functional mode; nothing without
    /// physical constants. Values are not tested here: an unknown mode shows when the raw axis
    /// is read.
    static void Adjust(const CVUKPtr<ICalibrationConstantsFunctional>& functional,
                       const CVUKPtr<ICalibrationConstantsPhysical>& physical) {
        CVUKDynPtr<ICalibrationConstantsPhysicalFTMS> ftmsPhysical(physical);
        CVUKDynPtr<ICalibrationConstantsFunctionalFTMS> ftmsFunctional(functional);
        if (!ftmsPhysical || !ftmsFunctional)
            return;
        ftmsPhysical->SetIgnoreRawOffset(ftmsFunctional->GetIgnoreRawOffset());
        ftmsPhysical->SetIcrMode(ftmsFunctional->GetCalibMode());
    }
};

} // namespace Veln::QEL::Transformation
