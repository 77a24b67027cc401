// The default constants of the transformator families; see DefaultConstants.h.
#include "Transformation/Utilities/Transformations/DefaultConstants.h"

#include "registry/TypedCreationHelpers.h"

namespace Veln::QEL::Transformation {

namespace {

// Physical constants first, then functional constants: the order the families create them in.
template <class MakePhysical, class MakeFunctional>
DefaultConstants Make(MakePhysical makePhysical, MakeFunctional makeFunctional) {
    // Filled by separate statements because the struct declares functional before physical: a
    // braced initializer would run the creators in that member order and reverse the creation. If
    // makePhysical throws, makeFunctional never runs and no half-filled pair is returned.
    DefaultConstants defaults;
    defaults.physical = CVUKPtr<ICalibrationConstantsPhysical>(makePhysical());
    defaults.functional = CVUKPtr<ICalibrationConstantsFunctional>(makeFunctional());
    return defaults;
}

} // namespace

DefaultConstants DefaultConstants::TOF() {
    // Lambdas delay both creations until Make calls them; passing the created objects directly
    // would leave their order to the compiler, since C++ does not fix the order in which arguments
    // are evaluated.
    return Make([] { return CreateCalibrationConstantsPhysicalTOF(); },
                [] { return CreateCalibrationConstantsFunctionalTOF1(); });
}

DefaultConstants DefaultConstants::TOF2() {
    // Same physical kind as TOF(); only the functional kind differs.
    return Make([] { return CreateCalibrationConstantsPhysicalTOF(); },
                [] { return CreateCalibrationConstantsFunctionalTOF2(); });
}

DefaultConstants DefaultConstants::TessaraLinear() {
    // Differs from TessaraQuadratic() only in the physical kind, which it has in common with
    // Linear().
    return Make([] { return CreateCalibrationConstantsPhysicalLinear(); },
                [] { return CreateCalibrationConstantsFunctionalTessara(); });
}

DefaultConstants DefaultConstants::TessaraQuadratic() {
    return Make([] { return CreateCalibrationConstantsPhysicalTessara(); },
                [] { return CreateCalibrationConstantsFunctionalTessara(); });
}

DefaultConstants DefaultConstants::Linear() {
    return Make([] { return CreateCalibrationConstantsPhysicalLinear(); },
                [] { return CreateCalibrationConstantsFunctionalLinear(); });
}

} // namespace Veln::QEL::Transformation
