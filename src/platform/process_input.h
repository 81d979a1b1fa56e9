#pragma once
// A child program that takes a secret on its standard input (never on its command line
// or in its environment) and whose error output is kept for the report of a quick failure.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ChildWithInput
{
    bool started = false;
    // Why it could not be started (errno), when not started.
    int error = 0;
    int pid = -1;
    // The read end of the child's standard error (non-blocking), or -1.
    int errorOutput = -1;
};

// Starts `program` (a path, or a name looked up in PATH) in a session of its own with
// `arguments`, writes `input` to its standard input and closes it; standard output goes to
// the null device. No descriptor beyond the standard three is inherited.
ChildWithInput StartWithInput(const std::string &program, const std::vector<std::string> &arguments,
                              const std::string &input);

// Without blocking: true when the child has ended (collected), with its exit code (a child
// ended by a signal reports 128 + the signal number).
bool ChildEnded(ChildWithInput &child, uint32_t &exitCode);

// Appends what the child has written to its standard error so far.
void ReadErrorOutput(ChildWithInput &child, std::string &text);

// The caller stops watching a child that still runs: a background reaper drains its error
// output and collects it when it ends, so it never lingers as a zombie.
void ReleaseChild(ChildWithInput &child);

} // namespace platform
