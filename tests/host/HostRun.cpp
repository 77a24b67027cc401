// Running the example host (see the header).
#include "host/HostRun.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace HostTest {

// Runs a program through the shell and gathers its results: the words of the command are quoted
// one by one, standard input and standard error go through temporary files, and standard output
// comes back over a pipe. Quoting closes the single quotes around an inner one, so it's becomes
// 'it'\''s'.
std::string Quote(const std::string& argument) {
    std::string quoted = "'";
    for (char c : argument) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

HostRun RunHost(const std::vector<std::string>& arguments, const std::string& input,
                const std::string& host, const std::string& shellPrefix) {
    char errTemplate[] = "/tmp/example_host_err_XXXXXX";
    const int errFile = mkstemp(errTemplate);
    close(errFile);
    char inTemplate[] = "/tmp/example_host_in_XXXXXX";
    const int inFile = mkstemp(inTemplate);
    std::ofstream(inTemplate) << input;
    close(inFile);
    // The prefix stays unquoted because the shell must read it as commands of its own.
    std::string command = shellPrefix + Quote(host);
    for (const std::string& argument : arguments)
        command.append(" ").append(Quote(argument));
    // The pipe opened below carries standard output only, so the other two streams need files.
    command.append(" <").append(Quote(inTemplate)).append(" 2>").append(Quote(errTemplate));
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    // An exit status of 134 gives signal 6 below.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The shell reports a child ended by a signal as 128 + the signal.
    if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    else if (run.status > 128)
        run.signal = run.status - 128;
    // Read after pclose, which waits for the command to end.
    std::ifstream errStream(errTemplate);
    std::stringstream err;
    err << errStream.rdbuf();
    run.err = err.str();
    std::remove(errTemplate);
    std::remove(inTemplate);
    return run;
}

} // namespace HostTest
