// The names and the version under which the module's classes are known to the framework.
#pragma once

namespace Veln::QEL {

// Every class creates others with this version; it is the only version compared at run time.
inline constexpr const char* kLibraryVersion = "2.1.73.0";
// Namespace of the type names: "Veln.QEL.Transformation." followed by the class name.
inline constexpr const char* kTypeNamespace = "Veln.QEL.Transformation";
inline constexpr const char* kModuleName = "MVeln.QEL";

} // namespace Veln::QEL
