#pragma once
// Starting programs and opening addresses or files with the desktop's default handler.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Splits a parameter text the way a Windows program splits its command line:
// blanks separate arguments, double quotes group, backslashes before a quote escape it.
std::vector<std::string> SplitParameters(const std::string &parameters);

struct StartResult
{
    bool started = false;
    uint32_t exitCode = 0;
};

// Starts `executable` with `arguments` in `workingFolder` and waits without a time limit.
StartResult RunAndWait(const std::string &executable, const std::vector<std::string> &arguments,
                       const std::string &workingFolder);

// Starts `executable` and does not wait. Returns false when it could not be started.
bool StartDetached(const std::string &executable, const std::vector<std::string> &arguments,
                   const std::string &workingFolder);

// The shell's "open" request: an executable is started with `parameters`, any other
// file or address goes to the desktop's default handler (xdg-open on POSIX; the
// environment variable KVTRIVENOR_OPENER names another handler, used by the tests).
// Returns a value above 32 on success, else 2 (file not found) or 31 (no handler).
uint32_t ShellOpen(const std::string &target, const std::string &parameters, const std::string &workingFolder);

} // namespace platform
