// Functional constants that offer none of the calibration families' interfaces or coefficient
// views: what a transformator or an adaptation must refuse.
#pragma once

#include "interfaces/QEL/ICalibrationConstantsFunctional.h"
#include "registry/ComponentType.h"

namespace QelTest {

// Derives from the general functional interface alone, so a dynamic cast to a more specific
// constants interface comes back empty, which is the case a caller has to handle.
class FunctionalWithoutViews final
    : public Veln::QEL::Transformation::Component<FunctionalWithoutViews>,
      public virtual Veln::QEL::ICalibrationConstantsFunctional {
public:
    using ClassIdentity = Veln::QEL::Transformation::ClassIdentity;
    using DefaultCreationOnly = Veln::QEL::Transformation::DefaultCreationOnly;
    using ICalibrationConstantsFunctional = Veln::QEL::ICalibrationConstantsFunctional;
    template <class T> using CVUKPtr = Veln::VUK::CVUKPtr<T>;

    static constexpr ClassIdentity kIdentity{
        "FunctionalWithoutViews", Veln::VUK::GuidFromText("00000000-0000-4000-8000-0000000e0001")};
    using CreationForms = DefaultCreationOnly;
    // The sole constructor declared takes no arguments, in line with DefaultCreationOnly above.
    FunctionalWithoutViews() : Component(Veln::VUK::_Bool(true)) {}
    // Stays 0 whatever mode was set, because SetCalibMode discards its argument.
    int GetCalibMode() override { return 0; }
    void SetCalibMode(const int&) override {}
    // False for every argument, even the object itself, so no comparison through this side can
    // succeed.
    Veln::VUK::_Bool IsEqual(CVUKPtr<ICalibrationConstantsFunctional>) override { return false; }
    int GetCalibrationStrategy() override { return 99; }
    void AssimilateIndexOffset(double) override {}
};

} // namespace QelTest
