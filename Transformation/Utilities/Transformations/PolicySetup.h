// How the RM and RI policies fill their coefficients from the constants objects. A transformator
// calls these whenever its constants are set; conversions then read only the cached numbers.
// Each returns false, changing nothing, when the constants lack the view the policy reads, so the
// transformator can refuse them before it stores anything.
#pragma once

#include <array>

#include "Transformation/Utilities/Transformations/MassRawLaws.h"
#include "interfaces/QEL/ICalibrationConstantsFunctional.h"
#include "interfaces/QEL/ICalibrationConstantsPhysical.h"

namespace Veln::QEL::Transformation {

/// Calls `read(view)` with the constants' `View` and returns true; returns false, calling
/// nothing, when the constants do not offer that view.
template <class View, class Constants, class Read>
bool ReadThroughView(const CVUKPtr<Constants>& constants, Read read) {
    CVUKDynPtr<View> view(constants);
    if (!view)
        return false;
    read(*view);
    return true;
}

/// The first N coefficients of a functional view, read in the order c0, c1, ...
template <int N, class View> std::array<double, N> CoefficientsOf(View& view) {
    static_assert(N >= 2 && N <= 4);
    std::array<double, N> c{};
    c[0] = view.GetCoefficient0();
    c[1] = view.GetCoefficient1();
    if constexpr (N > 2)
        c[2] = view.GetCoefficient2();
    if constexpr (N > 3)
        c[3] = view.GetCoefficient3();
    return c;
}

/// c0, c1 from the linear view.
template <class Root>
bool ReadFunctionalConstants(RMLinear<Root>& law,
                             const CVUKPtr<ICalibrationConstantsFunctional>& constants) {
    return ReadThroughView<ICalibrationConstantsFunctionalComputationLinear>(
        constants, [&law](auto& view) {
            const auto c = CoefficientsOf<2>(view);
            RMLinear<Root> read;
            read.c0 = c[0];
            read.c1 = c[1];
            law = read;
        });
}

/// c0, c1 from the linear view and c2 from the quadratic view (the root flag is not read).
template <class Root>
bool ReadFunctionalConstants(RMQuadratic<Root>& law,
                             const CVUKPtr<ICalibrationConstantsFunctional>& constants) {
    return ReadThroughView<ICalibrationConstantsFunctionalComputationQuadratic>(
        constants, [&law](auto& view) {
            const auto c = CoefficientsOf<3>(view);
            law.SetCoefficients(c[0], c[1], c[2]);
        });
}

/// c0, c1 and c2 from the quadratic view (in this order), then the root flag.
inline bool ReadFunctionalConstants(RMQuadraticTilt<NoSquareRoot>& law,
                                    const CVUKPtr<ICalibrationConstantsFunctional>& constants) {
    return ReadThroughView<ICalibrationConstantsFunctionalComputationQuadratic>(
        constants, [&law](auto& view) {
            const auto c = CoefficientsOf<3>(view);
            const bool rootFlag = view.GetRootFlag();
            law.SetCoefficients(c[0], c[1], c[2], rootFlag);
        });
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
    return ReadThroughView<ICalibrationConstantsFunctionalComputationCubic>(
        constants, [&law](auto& view) {
            const auto c = CoefficientsOf<4>(view);
            law.SetCoefficients(c[0], c[1], c[2], c[3]);
        });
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
    return ReadThroughView<ICalibrationConstantsPhysicalLinear>(constants, [&law](auto& view) {
        const double rawOffset = view.GetA0();
        const double rawStep = view.GetA1();
        law.rawOffset = rawOffset;
        law.rawStep = rawStep;
    });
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
