// Running the example host as a separate process, the way scripts use it: its exit status and what
// it printed on standard output and standard error.
#pragma once

#include <string>
#include <vector>

namespace HostTest {

struct HostRun {
    int status = -1; // the exit status; -1 when a signal ended the process (std::terminate too)
    int signal = 0;  // that signal
    std::string out;
    std::string err;
};

/// Quotes one argument for the shell.
std::string Quote(const std::string& argument);

/// Runs the host with the arguments and `input` on standard input. `shellPrefix` goes before the
/// command ("ulimit -v 1000000; ").
HostRun RunHost(const std::vector<std::string>& arguments, const std::string& input = "",
                const std::string& host = QEL_EXAMPLE_HOST_PATH,
                const std::string& shellPrefix = "");

} // namespace HostTest
