// Access to the outside TOF utilities component, which converts between the TOF1 constant D1 and
// the law's linear coefficient c1. One shared instance is created by class GUID through the
// framework on first use and kept until the library unloads; until a creation succeeds, every call
// tries again (thread-safe), so a component registered after the first request is still found. When
// the framework cannot supply it, every conversion raises a framework error instead of calling
// through an empty pointer.
#pragma once

#include "interfaces/QEL/FrameworkTypes.h"
#include "interfaces/QEL/ICalibrationTOFUtilities.h"
#include "interfaces/VUK/Guid.h"

namespace Veln::QEL::Transformation {

/// The component's class GUID 835056c9-3ea3-4763-8667-e63888c2d498.
VUK::VUK_GUID GetCalibrationTOFUtilitiesGuid();

/// A new reference to the shared instance; empty when the framework could not supply one.
CVUKPtr<ICalibrationTOFUtilities> GetCalibrationTOFUtilities();

/// `utilities` itself when it holds an instance; otherwise raises the framework error that the
/// component is not available.
CVUKPtr<ICalibrationTOFUtilities> RequireTOFUtilities(CVUKPtr<ICalibrationTOFUtilities> utilities);

/// Linear coefficient c1 -> D1 through the shared instance.
double ToTOF1Constant(double linearCoefficient);

/// D1 -> linear coefficient c1 through the shared instance.
double FromTOF1Constant(double d1);

} // namespace Veln::QEL::Transformation
