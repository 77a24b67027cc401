// The shared TOF utilities instance and the two conversions through it; see TOFUtilitiesAccess.h.
#include "Transformation/Utilities/Constants/TOFUtilitiesAccess.h"

#include "Transformation/Utilities/Constants/CachedOnSuccess.h"
#include "VelnVUK.h"
#include "registry/FrameworkErrors.h"
#include "registry/LibraryIdentity.h"

namespace Veln::QEL::Transformation {

namespace {

constexpr const char* kSource = R"(.\CalibrationConstantsFunctionalTOF1Impl)";
constexpr int kUnavailableLine = 1;
constexpr const char* kFunction = "Veln::QEL::Transformation::GetCalibrationTOFUtilities";
constexpr const char* kUnavailableMessage =
    "the TOF utilities component is not available: no ICalibrationTOFUtilities object was created";

CVUKPtr<ICalibrationTOFUtilities> CreateSharedInstance() {
    return CVUKPtr<ICalibrationTOFUtilities>(
        VUK::CreateVUKObject(GetCalibrationTOFUtilitiesGuid(), kLibraryVersion));
}

} // namespace

CVUKPtr<ICalibrationTOFUtilities> RequireTOFUtilities(CVUKPtr<ICalibrationTOFUtilities> utilities) {
    if (!utilities)
        RaiseVukError(kSource, kUnavailableLine, kFunction, kUnavailableMessage);
    return utilities;
}

VUK::VUK_GUID GetCalibrationTOFUtilitiesGuid() {
    static const VUK::VUK_GUID guid = kCalibrationTOFUtilitiesGuid;
    return guid;
}

CVUKPtr<ICalibrationTOFUtilities> GetCalibrationTOFUtilities() {
    // Only a created instance is kept, so a host that registers the component after the first
    // request gets it on the next one. Released when the library unloads.
    static CachedOnSuccess<ICalibrationTOFUtilities> instance;
    return instance.Get(CreateSharedInstance);
}

double ToTOF1Constant(double linearCoefficient) {
    return RequireTOFUtilities(GetCalibrationTOFUtilities())->ToTOF1Constant(linearCoefficient);
}

double FromTOF1Constant(double d1) {
    return RequireTOFUtilities(GetCalibrationTOFUtilities())->FromTOF1Constant(d1);
}

} // namespace Veln::QEL::Transformation
