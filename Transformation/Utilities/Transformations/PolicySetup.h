// How the RM and RI policies fill their coefficients from the constants objects. A transformator
// calls these whenever its constants are set; conversions then read only the cached numbers.
// Each returns false, changing nothing, when the constants lack the view the policy reads, so the
// transformator can refuse them before it stores anything.
#pragma once

#include "Transformation/Utilities/Transformations/MassRawLaws.h"
#include "interfaces/QEL/ICalibrationConstantsFunctional.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"

namespace Veln::QEL::Transformation {

/// c0, c1 from the linear view.
template <class Root>
bool ReadFunctionalConstants(RMLinear<Root>& law,
                             const CVUKPtr<ICalibrationConstantsFunctional>& constants) {
    CVUKDynPtr<ICalibrationConstantsFunctionalComputationLinear> view(constants);
    if (!view)
        return false;
    RMLinear<Root> read;
    read.c0 = view->GetCoefficient0();
    read.c1 = view->GetCoefficient1();
    law = read;
    return true;
}

/// c0, c1 from the linear view and c2 from the quadratic view (the root flag is not read).
template <class Root>
bool ReadFunctionalConstants(RMQuadratic<Root>& law,
                             const CVUKPtr<ICalibrationConstantsFunctional>& constants) {
    CVUKDynPtr<ICalibrationConstantsFunctionalComputationQuadratic> view(constants);
    if (!view)
        return false;
    const double c0 = view->GetCoefficient0();
    const double c1 = view->GetCoefficient1();
    const double c2 = view->GetCoefficient2();
    law.SetCoefficients(c0, c1, c2);
    return true;
}

/// c0, c1 and c2 from the quadratic view (in this order), then the root flag.
inline bool ReadFunctionalConstants(RMQuadraticTilt<NoSquareRoot>& law,
                                    const CVUKPtr<ICalibrationConstantsFunctional>& constants) {
    CVUKDynPtr<ICalibrationConstantsFunctionalComputationQuadratic> view(constants);
    if (!view)
        return false;
    const double c0 = view->GetCoefficient0();
    const double c1 = view->GetCoefficient1();
    const double c2 = view->GetCoefficient2();
    const bool rootFlag = view->GetRootFlag();
    law.SetCoefficients(c0, c1, c2, rootFlag);
    return true;
}

/// The wrapping laws read what the law they wrap reads.
template <class Law>
bool ReadFunctionalConstants(RMReciprocal<Law>& law,
                             const CVUKPtr<ICalibrationConstantsFunctional>& constants) {
    return ReadFunctionalConstants(law.law, constants);
}
template <class Law>
bool ReadFunctionalConstants(RMInverse<Law>& law,
                             const CVUKPtr<ICalibrationConstantsFunctional>& constants) {
    return ReadFunctionalConstants(law.law, constants);
}

/// c0, c1, c2 and c3 from the cubic view.
inline bool ReadFunctionalConstants(RMCubic<SquareRoot>& law,
                                    const CVUKPtr<ICalibrationConstantsFunctional>& constants) {
    CVUKDynPtr<ICalibrationConstantsFunctionalComputationCubic> view(constants);
    if (!view)
        return false;
    const double c0 = view->GetCoefficient0();
    const double c1 = view->GetCoefficient1();
    const double c2 = view->GetCoefficient2();
    const double c3 = view->GetCoefficient3();
    law.SetCoefficients(c0, c1, c2, c3);
    return true;
}

/// The shift from the shift view (read first), then the inner law; nothing changes unless both
/// views are there.
template <class Inner>
bool ReadFunctionalConstants(RMShift<Inner>& law,
                             const CVUKPtr<ICalibrationConstantsFunctional>& constants) {
    CVUKDynPtr<ICalibrationConstantsFunctionalComputationShift> view(constants);
    if (!view)
        return false;
    RMShift<Inner> read;
    read.shift = view->GetShift();
    if (!ReadFunctionalConstants(read.inner, constants))
        return false;
    law = read;
    return true;
}

/// Whether the constants offer the raw axis RILinear reads; checked before they are stored, without
/// reading values (the ConstantsSetting step may still have to prepare them).
inline bool OffersRawAxis(const RILinear&,
                          const CVUKPtr<ICalibrationConstantsPhysical>& constants) {
    return static_cast<bool>(CVUKDynPtr<ICalibrationConstantsPhysicalLinear>(constants));
}

/// rawOffset := GetA0, then rawStep := GetA1; the index offset is kept.
inline bool ReadPhysicalConstants(RILinear& law,
                                  const CVUKPtr<ICalibrationConstantsPhysical>& constants) {
    CVUKDynPtr<ICalibrationConstantsPhysicalLinear> view(constants);
    if (!view)
        return false;
    const double rawOffset = view->GetA0();
    const double rawStep = view->GetA1();
    law.rawOffset = rawOffset;
    law.rawStep = rawStep;
    return true;
}

/// The ConstantsSetting step of the classes whose constants need no adjustment.
///
/// A ConstantsSetting policy offers Adjust (run whenever constants are set), Accepts<Class>
/// (functional constants the class can work with, checked before they are stored) and
/// kChangesPhysicalConstants (true when Adjust changes what the raw axis is read from, so the
/// transformator reads it again after every Adjust).
struct ConstantsSettingNoAction {
    static constexpr bool kChangesPhysicalConstants = false;
    template <class Class> static bool Accepts(const CVUKPtr<ICalibrationConstantsFunctional>&) {
        return true;
    }
    static void Adjust(const CVUKPtr<ICalibrationConstantsFunctional>&,
                       const CVUKPtr<ICalibrationConstantsPhysical>&) {}
};

} // namespace Veln::QEL::Transformation
