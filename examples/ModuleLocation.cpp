// Finding the module from the host's own location (see the header).
#include "ModuleLocation.h"

#include <filesystem>
#include <system_error>

namespace ExampleHost {

std::string FindModuleBesideHost() {
    std::error_code error;
    // On Linux this link names the running executable, so neither the working directory nor
    // argv[0] matters. If it cannot be read, the search starts from the current directory.
    const std::filesystem::path host = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path directory = error ? std::filesystem::path(".") : host.parent_path();
    const std::filesystem::path candidates[] = {directory / QEL_MODULE_FROM_HOST,
                                                directory / QEL_MODULE_FROM_BUILD_HOST};
    for (const std::filesystem::path& candidate : candidates) {
        // This overload does not throw: a candidate that cannot be examined counts as absent.
        if (std::filesystem::exists(candidate, error))
            return candidate.lexically_normal().string();
    }
    return candidates[0].lexically_normal().string();
}

} // namespace ExampleHost
