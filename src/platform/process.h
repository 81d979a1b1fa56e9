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

// Starts `executable` with `arguments` in `workingFolder` (empty: the current folder),
// passing on no descriptor beyond the standard three, and waits without a time limit.
// A child ended by a signal reports 128 + the signal number.
StartResult RunAndWait(const std::string &executable, const std::vector<std::string> &arguments,
                       const std::string &workingFolder);

// Starts `executable` in a session of its own and does not wait (nor leave a zombie).
// Returns false when it could not be started.
bool StartDetached(const std::string &executable, const std::vector<std::string> &arguments,
                   const std::string &workingFolder);

// The shell's "open" request: an executable is started with `parameters`, any other
// file or address goes to the desktop's default handler (xdg-open on POSIX; the
// environment variable KVTRIVENOR_OPENER names another handler, used by the tests).
// Returns a value above 32 on success, else 2 (file not found), 3 (working folder not
// found), 5 (access denied), 11 (not a program the system can run) or 31 (no handler).
// Addresses with a scheme ("https:", "mailto:") are not checked for existence.
uint32_t ShellOpen(const std::string &target, const std::string &parameters, const std::string &workingFolder);

// The id of this process.
uint32_t CurrentProcessId();
// Whether a process with this id runs now (one of another user counts).
bool ProcessAlive(uint32_t pid);

} // namespace platform
