// Typed creation: make an object of another class through the framework, by its class GUID and
// the library version "2.1.73.0", and view it through the interface the caller works with.
//
//   CreateComponent<I>(guid)                  CreateVUKObject, cast to I
//   CreateComponentWithArgs<I>(guid, a, b...) one element per argument, in argument order:
//                                             double -> IReal64, int -> IInt32,
//                                             unsigned char -> IUInt8,
//                                             std::vector<double> -> IReal64Array (a copy),
//                                             CVUKPtr<X> -> the same object as IObject
//                                             (empty stays empty); then
//                                             CreateVUKObjectWithArgs, cast to I
// The result is empty when the framework gives nothing or the object lacks I; framework errors
// pass through. Other argument types do not compile, so a float or a size_t cannot slip into a
// constructor position unnoticed.
//
// Per-class helpers are thin wrappers, e.g.
//   inline CVUKPtr<ICalibrationConstantsFunctionalFTMS1356>
//   CreateCalibrationConstantsFunctionalFTMS1356(double q2, double q0, double q1, int mode) {
//       return CreateComponentWithArgs<ICalibrationConstantsFunctionalFTMS1356>(
//           GetCalibrationConstantsFunctionalFTMS1356Guid(), q2, q0, q1, mode);
//   }
#pragma once

#include "registry/Boxing.h"
#include "registry/ClassGuids.h"
#include "registry/LibraryIdentity.h"

namespace Veln::QEL::Transformation {

using VUK::CVUKPtr;

namespace Detail {
inline CVUKPtr<VUK::IObject> BoxArgument(double v) {
    return CVUKPtr<VUK::IObject>(MakeReal64(v));
}
inline CVUKPtr<VUK::IObject> BoxArgument(int v) {
    return CVUKPtr<VUK::IObject>(MakeInt32(v));
}
inline CVUKPtr<VUK::IObject> BoxArgument(unsigned char v) {
    return CVUKPtr<VUK::IObject>(MakeUInt8(v));
}
inline CVUKPtr<VUK::IObject> BoxArgument(const std::vector<double>& v) {
    return CVUKPtr<VUK::IObject>(MakeReal64Array(v));
}
template <class X> CVUKPtr<VUK::IObject> BoxArgument(const CVUKPtr<X>& object) {
    return CVUKPtr<VUK::IObject>(object);
}
template <class X> CVUKPtr<VUK::IObject> BoxArgument(const VUK::CVUKDynPtr<X>& object) {
    return CVUKPtr<VUK::IObject>(object);
}
// Any other type is a mistake at the call site.
template <class T> CVUKPtr<VUK::IObject> BoxArgument(const T&) = delete;
} // namespace Detail

template <class Interface> CVUKPtr<Interface> CreateComponent(const VUK::VUK_GUID& classGuid) {
    const std::string version(kLibraryVersion);
    return CVUKPtr<Interface>(VUK::CreateVUKObject(classGuid, version));
}

template <class Interface, class... Arguments>
CVUKPtr<Interface> CreateComponentWithArgs(const VUK::VUK_GUID& classGuid,
                                           const Arguments&... arguments) {
    std::vector<CVUKPtr<VUK::IObject>> elements(sizeof...(Arguments));
    std::size_t i = 0;
    ((elements[i++] = Detail::BoxArgument(arguments)), ...);
    const std::string version(kLibraryVersion);
    return CVUKPtr<Interface>(VUK::CreateVUKObjectWithArgs(classGuid, version, elements));
}

} // namespace Veln::QEL::Transformation
