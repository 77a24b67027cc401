// Where the example host finds the module: relative to the host's own executable, so that the
// build tree and an installed (and possibly moved) tree both work without configuration.
#pragma once

#include <string>

namespace ExampleHost {

/// The first of the module paths the build recorded (relative to the host's directory: the
/// installed layout, then the build tree's) that exists; the first of them when none does, so that
/// the error names where the module was expected.
std::string FindModuleBesideHost();

} // namespace ExampleHost
